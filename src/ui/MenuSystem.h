#pragma once
// The in-game menu: the widgets of the current screen, drawn over the title
// scene, the play view or the mission map.

class MenuSystem {
public:
    // Id of the pressed slider and its value 0..1, if one is being dragged.
    bool pressedSlider(int& itemId, float& value) const;
};
