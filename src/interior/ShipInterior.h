#pragma once
// The walkable interior of the ship the player is in.

class ShipInterior {
public:
    // One tick of the interior and its enemies.
    void update(bool editorActive);
    // True once after the editor selection changed.
    bool selectionChanged();
};
