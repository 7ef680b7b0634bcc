#pragma once
// Captions of the options screen's value buttons, and the cycles that a
// click on them steps through.
#include <cstdint>

// 0 "Rookie", 1 "Veteran", 2 "Ace"; anything else reads as the nearest.
const char* difficultyLabel(int32_t difficulty);
// 0 -> 1 -> 2 -> 0.
constexpr int32_t nextDifficulty(int32_t difficulty) { return difficulty == 0 ? 1 : (difficulty == 1 ? 2 : 0); }

// Steering styles 1 "A", 2 "B", 3 "C".
const char* mouseTypeLabel(int32_t mouseType);
// 1 -> 2 -> 3 -> 1.
constexpr int32_t nextMouseType(int32_t mouseType) { return mouseType == 1 ? 2 : (mouseType == 2 ? 3 : 1); }

constexpr const char* onOffLabel(bool on) { return on ? "On" : "Off"; }

// The slider positions of settings, and back. FOV runs 45..60 degrees over
// the slider; the mouse sensitivity 0..2.
float sliderPosition(float value);  // clamped to 0..1 (a bad value reads as 0)
float fovToSlider(float fovDegrees);
constexpr float sliderToFov(float v) { return 45.0f + 15.0f * v; }
constexpr float sliderToMouseSensitivity(float v) { return 2.0f * v; }
