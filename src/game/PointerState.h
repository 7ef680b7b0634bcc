#pragma once
// Where the pointer is and what it does: the mouse mode, the gamepad's
// virtual cursor, the last position given to the menu, and the held zoom.
#include <cstdint>

#include "config/Controls.h"

struct VirtualCursorPosition {
    int32_t x = 0;  // pixels, origin bottom-left
    int32_t y = 0;
};

struct PointerState {
    uint8_t MouseMode = MouseLook;
    int32_t MouseType = 1;  // 1 look mode, 2 follow mode off, 3 follow mode on
    VirtualCursorPosition VirtualCursor;
    int32_t GamepadIdle = 2;             // nonzero until the gamepad is used
    int32_t pointerX = 0, pointerY = 0;  // last pointer position given to the menu
    bool zoomHeld = false;
    bool analogSteering = false;  // the mouse steers the ship until a turn key is used
};
