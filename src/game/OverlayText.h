#pragma once
// What the overlay writes and where: pure layout rules, drawn elsewhere.
#include <string>

#include "math/Vector3.h"

// "Time Left: M:SS" for a running time limit; the countdown counts frames
// up towards 0 from a negative start, 30 frames to the second, and the
// seconds are padded with a blank ("Time Left: 1: 5").
std::string formatTimeLeft(int missionEndCountdown);

// The title screen's version line: "v0.350" and a short notice.
std::string versionLine(float version);

// Colour of on-screen message i (0 = oldest): green, or blue when
// highlighted; the oldest fades out over the last 30 ticks of the timer.
Vector3 messageColour(int index, bool highlighted, int timer);

// Baseline of message i for a view of the given height.
float messageY(int index, int viewHeight, int cameraMode);
