/*
 * Converts positions given in view space at fixed depths into window pixels, using the vertical
 * field of view. This keeps the prompts and the cross-hair in the same place in the view when the
 * fov changes. The bars are scaled against a frame 650 pixels high.
 */
#include "interior/OnFootHudLayout.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPromptDepth = 10.0f;
constexpr float kPromptStartX = -2.2f;  // at the prompts' depth
constexpr float kCrossHalf = 0.015f;    // at depth 1
constexpr float kMargin = 6.0f;         // pixels under the lowest row

float halfHeightAt(float depth, float fovDegrees) {
    // The half height visible at that depth: depth times tan(fov / 2). At fov 90 and depth 10 this
    // gives 10.
    return depth * std::tan(fovDegrees * 3.14159265f / 360.0f);
}

PixelBox bar(int height, float fraction, float left, float right, float foot, float fullTop) {
    const float k = static_cast<float>(height) / kBarFrameHeight;
    const float f = std::clamp(fraction, 0.0f, 1.0f);
    // Height 650 gives k = 1. A health fraction of 0.5 then tops out at 10 + 190 × 0.5 = 105
    // pixels.
    return {left * k, foot * k, right * k, (foot + (fullTop - foot) * f) * k};
}

}  // namespace

PixelBox healthBarBox(int height, float fraction) { return bar(height, fraction, 10.0f, 75.0f, 10.0f, 200.0f); }

PixelBox shieldBarBox(int height, float fraction) { return bar(height, fraction, 50.0f, 115.0f, 15.0f, 195.0f); }

float promptRowY(int height, float fovDegrees, float rowAtDepth10, float textHeight) {
    const float h = static_cast<float>(height);
    const float share = rowAtDepth10 / halfHeightAt(kPromptDepth, fovDegrees);  // -1 .. 1
    // Share -1 is the bottom of the window. For row -3.1 at fov 45, the half height is about 4.14,
    // so share is about -0.75, and at height 600 the foot lies near 75.6.
    const float lineFoot = h * 0.5f * (1.0f + share);
    // The foot is held at least kMargin pixels up, and the pen is placed textHeight above it.
    return std::max(lineFoot, kMargin) + textHeight;
}

float promptX(int width, int height, float fovDegrees) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // The window's aspect ratio widens the half height into a half width; std::max keeps a zero
    // height from dividing by zero.
    const float halfWidth = halfHeightAt(kPromptDepth, fovDegrees) * w / std::max(h, 1.0f);
    return w * 0.5f * (1.0f + kPromptStartX / halfWidth);
}

float crossHairHalfSize(int height, float fovDegrees) {
    // The arms span kCrossHalf at depth 1, turned into a share of the half height and then into
    // pixels.
    return static_cast<float>(height) * 0.5f * kCrossHalf / halfHeightAt(1.0f, fovDegrees);
}
