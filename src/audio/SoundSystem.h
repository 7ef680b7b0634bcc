#pragma once
// The game's sound output. Volumes are kept here even before an audio
// device exists, so the settings can be applied at any time.

class SoundSystem {
public:
    float musicLevel = 0.5f;  // 0..1
    float sfxLevel = 0.5f;    // 0..1

    void setMusicVolume(float level) { musicLevel = level; }
    void setEffectsVolume(float level) { sfxLevel = level; }

    // Plays sound-bank effect `index` (0..18); out-of-range indices are ignored.
    void playSound(int index);
    // Once per tick: fades, ducking and finished sources.
    void update();
};
