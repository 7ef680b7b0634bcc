/*
 * Turns mission and message state into the overlay's strings, colours and heights; nothing here
 * draws.
 */
#include "game/OverlayText.h"

#include <cstdio>

namespace {
constexpr int kFramesPerSecond = 30;
constexpr int kFadeTicks = 30;
}  // namespace

std::string formatTimeLeft(int missionEndCountdown) {
    // Negating the countdown turns the frames still to go into seconds: -3600 frames gives 120,
    // printed as "2: 0".
    const int seconds = -missionEndCountdown / kFramesPerSecond;
    char text[48];
    std::snprintf(text, sizeof text, "Time Left: %d:%2d", seconds / 60, seconds % 60);
    return text;
}

std::string versionLine(float version) {
    char text[64];
    std::snprintf(text, sizeof text, "v%1.3f  an original space game", static_cast<double>(version));
    return text;
}

Vector3 messageColour(int index, bool highlighted, int timer) {
    if (index == 0 && timer < kFadeTicks) {
        const float t = static_cast<float>(timer) / kFadeTicks;
        return highlighted ? Vector3(0, 0, t) : Vector3(0, t, 0);
    }
    return highlighted ? Vector3(0.6f, 0.6f, 1.0f) : Vector3(0.6f, 1.0f, 0.6f);
}

float messageY(int index, int viewHeight, int cameraMode) {
    // Camera modes 1 and 2 start the list two thirds of the way up: a 600-pixel view puts message
    // 2 at 400 - 20 = 380.
    const float top = (cameraMode == 1 || cameraMode == 2) ? 2.0f * viewHeight / 3.0f : static_cast<float>(viewHeight);
    return top - 10.0f * index;
}
