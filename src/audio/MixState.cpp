#include "audio/MixState.h"

#include <algorithm>
#include <cmath>

#include "math/Vector3.h"

namespace sound {

SlotGains musicSlotGains(float level, float crossfade) {
    const float cf = std::clamp(crossfade, 0.0f, 1.0f);
    const float v = std::max(level, 0.0f);
    return {v * (1.0f - cf), v * cf};
}

MixTick MixState::advance(int currentMusicSlot, bool missionChannelFree, float musicVolume, float effectsVolume) {
    if (duckTarget < 1.0f && missionChannelFree) duckTarget = 1.0f;
    // Before the first track there is no slot to fade towards; approaching
    // -1 would push the cross-fade out of 0..1 and the gains with it.
    if (currentMusicSlot == 0 || currentMusicSlot == 1)
        crossfade = approach(crossfade, static_cast<float>(currentMusicSlot), kFadeRate);

    MixTick out;
    if (std::fabs(duck - duckTarget) > kDuckSettled || duck < kDuckRecovered) {
        duck = approach(duck, duckTarget, kFadeRate);
        out.ducking = true;
        out.music = musicSlotGains(duck * musicVolume, crossfade);
        out.engineGain = effectsVolume * duck;
    } else {
        out.music = musicSlotGains(musicVolume, crossfade);
    }
    return out;
}

}  // namespace sound
