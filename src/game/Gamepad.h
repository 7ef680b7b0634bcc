#pragma once
// A snapshot of the gamepad as the platform reads it: raw axis values with
// their ranges, the ten buttons and the point-of-view hat.
#include <cstdint>

enum GamepadButton : uint32_t {
    PadA = 1u << 0,
    PadB = 1u << 1,
    PadX = 1u << 2,
    PadY = 1u << 3,
    PadLB = 1u << 4,
    PadRB = 1u << 5,
    PadBack = 1u << 6,
    PadStart = 1u << 7,
    PadL3 = 1u << 8,
    PadR3 = 1u << 9,
};

// Hat values in hundredths of a degree, 0 = up.
inline constexpr int kHatUp = 0, kHatRight = 9000, kHatDown = 18000, kHatLeft = 27000;
inline constexpr int kHatCentred = -1;

struct GamepadAxis {
    int value = 0;
    int min = 0;
    int max = 65535;
};

struct GamepadState {
    bool present = false;
    uint32_t buttons = 0;
    GamepadAxis x, y, z, r, u;  // left stick X/Y, shared triggers, right stick Y (R) and X (U)
    int pov = kHatCentred;
};

// -1..1; a zero range reads as centred rather than dividing by zero.
inline float normaliseAxis(const GamepadAxis& axis) {
    if (axis.max == axis.min) return 0.0f;
    return 2.0f * (static_cast<float>(axis.value - axis.min) / static_cast<float>(axis.max - axis.min) - 0.5f);
}
