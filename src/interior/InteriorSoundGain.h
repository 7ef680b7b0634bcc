#pragma once
// Sounds inside an interior fade with distance from the listener and are
// silent 150 units away; within one unit they play at full gain.
#include <algorithm>

#include "math/Vector3.h"

inline float interiorSoundGain(const Vector3& listener, const Vector3& where) {
    constexpr float kSilentAt = 150.0f;
    const float d = length(where - listener);
    if (d < 1.0f) return 1.0f;
    return std::max(0.0f, (kSilentAt - d) / kSilentAt);
}
