#pragma once
// The per-tick gain arithmetic of the music cross-fade and the ducking under
// mission voices, kept free of OpenAL so it can be checked on its own.

namespace sound {

inline constexpr float kFadeRate = 1.1f;          // approach factor: 1/11 of the gap per tick
inline constexpr float kDuckedLevel = 0.6f;       // music and effects under a mission voice
inline constexpr float kDuckSettled = 0.01f;      // closer than this to the target counts as there
inline constexpr float kDuckRecovered = 0.95f;    // below this the duck is still released gradually
inline constexpr float kVoiceGainFactor = 1.3f;   // voice channels play this much above the effects

struct SlotGains {
    float slot0 = 0.0f;
    float slot1 = 0.0f;
};

// Gains of the two music slots at music level `level`: crossfade 0 is only
// slot 0, 1 only slot 1.
SlotGains musicSlotGains(float level, float crossfade);

// What one tick asks of the sources.
struct MixTick {
    bool ducking = false;  // true: the engine loop takes `engineGain`
    SlotGains music;
    float engineGain = 0.0f;
};

struct MixState {
    float crossfade = 1.0f;   // 0 = only slot 0 audible, 1 = only slot 1
    float duck = 1.0f;        // factor on music and effects
    float duckTarget = 1.0f;  // kDuckedLevel while a mission voice plays

    // One tick. `currentMusicSlot` is -1 before any track plays, which leaves
    // the cross-fade where it is; `missionChannelFree` releases the duck.
    MixTick advance(int currentMusicSlot, bool missionChannelFree, float musicVolume, float effectsVolume);
};

}  // namespace sound
