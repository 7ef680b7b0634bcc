#pragma once
// The space level: also the campaign map and the galaxy's current system.

class SolarSystem {
public:
    float nebulaeDetail = 0.6f;  // 0..1, nebula density

    // One tick of ships, AI, weapons, triggers and targeting.
    void update(bool editorActive);
    // True once after the editor selection changed.
    bool selectionChanged();
};
