#pragma once
// Reading the play view in a screenshot of the real program.
#include <algorithm>

#include "support/GameProcess.h"

// The HUD's and the markers' green.
inline bool hudGreen(const uint8_t* p) { return p[1] > 200 && p[0] < 90 && p[2] < 90; }

// Docked, the view shows "PRESS ... TO UNDOCK SHIP" in green at the left,
// just above the cockpit's screens (about 0.61 of the height down).
inline bool undockPromptShown(const Screenshot& shot) {
    int green = 0;
    for (int y = shot.height * 56 / 100; y < shot.height * 66 / 100; ++y)
        for (int x = 0; x < std::min(shot.width, 270); ++x)
            if (hudGreen(shot.pixel(x, y))) ++green;
    return green > 40;
}
