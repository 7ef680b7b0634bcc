#pragma once
// The fixed sound bank: which file each effect entry and voice line loads,
// how effect entries are played, and which channel a voice line uses.
// Paths are relative to the game folder (the working directory).

namespace sound {

inline constexpr int kEffectCount = 19;      // effect entries 0..18
inline constexpr int kVoiceLineCount = 61;   // built-in voice lines 0..60
inline constexpr int kChannelCount = 5;      // voice channels 0..4
inline constexpr int kMissionChannel = 4;    // commander and trigger voices
inline constexpr int kFirstMissionLine = 61; // line 61 is mission slot 0
inline constexpr int kEngineLoop = 2;        // effect entry whose pitch follows the throttle

struct EffectEntry {
    const char* file;    // nullptr: the entry has no sound
    bool ownSource;      // false: buffer only, played through sources that ships own
    bool looping;
    float gain;          // source gain right after loading
    float pitch;
};

// Entry i of the table is effect entry i.
extern const EffectEntry kEffects[kEffectCount];

// File name under "Sounds/" of built-in voice line i, or nullptr for a silent line.
extern const char* const kVoiceFiles[kVoiceLineCount];

// Channel of a voice line: 0..5 -> 0, 6..8 -> 1, 9..46 -> 2, 47..60 -> 3,
// every line above 60 -> 4. Negative lines have no channel (-1).
constexpr int voiceChannel(int line) {
    if (line < 0) return -1;
    if (line <= 5) return 0;
    if (line <= 8) return 1;
    if (line <= 46) return 2;
    if (line <= 60) return 3;
    return kMissionChannel;
}

// Music tracks of the game flow.
inline constexpr const char* kStartupMusic = "Music/Space Journey.ogg";
inline constexpr const char* kMapMusic = "Music/overworld.ogg";
inline constexpr const char* kMissionMusic[] = {
    "Music/Soar Among The Stars.ogg",  "Music/Interstellar Conflict.ogg", "Music/Safeguard to Liberty.ogg",
    "Music/Space Station.ogg",         "Music/The Odyssey.ogg",
};

}  // namespace sound
