#pragma once
// OpenAL refuses a negative or non-finite gain and keeps the old one, so a
// bad value would leave a sound at full level: it becomes silence instead.
#include <AL/al.h>

#include <cmath>

namespace sound {

inline void setSourceGain(ALuint source, float gain) {
    if (source == 0) return;
    alSourcef(source, AL_GAIN, std::isfinite(gain) && gain > 0.0f ? gain : 0.0f);
}

}  // namespace sound
