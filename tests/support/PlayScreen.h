#pragma once
// Reading the play view in a screenshot of the real program.
#include <algorithm>
#include <cstdlib>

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

// Share of the pixels sampled every `step` pixels from row `firstRow` down
// that differ clearly between two shots; shots of different sizes differ wholly.
inline double shotDifference(const Screenshot& a, const Screenshot& b, int firstRow, int step) {
    if (a.width != b.width || a.height != b.height) return 1.0;
    int differing = 0, total = 0;
    for (int y = firstRow; y < a.height; y += step)
        for (int x = 0; x < a.width; x += step) {
            const uint8_t* p = a.pixel(x, y);
            const uint8_t* q = b.pixel(x, y);
            if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60) ++differing;
            ++total;
        }
    return total > 0 ? static_cast<double>(differing) / total : 0.0;
}
