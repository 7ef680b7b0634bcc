#pragma once
// Small maths the geometry and picture generators share.
#include <algorithm>
#include <cstdint>

inline constexpr float kPi = 3.14159265f;

inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// A 0..1 channel as an 8-bit value, rounded.
inline uint8_t toByte(float v) { return uint8_t(clamp01(v) * 255.0f + 0.5f); }
