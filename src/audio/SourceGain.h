#pragma once
// Gains reach OpenAL only when they are usable: a negative or non-finite
// value would be refused with an error that lingers until the next check.
#include <AL/al.h>

#include <cmath>

namespace sound {

inline void setSourceGain(ALuint source, float gain) {
    if (source == 0 || !std::isfinite(gain)) return;
    alSourcef(source, AL_GAIN, gain < 0.0f ? 0.0f : gain);
}

}  // namespace sound
