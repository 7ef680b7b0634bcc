#pragma once
// The game's sound output on one OpenAL device: effect entries, voice lines
// on five channels, mission voices that duck the music and effects, and two
// looping music slots that cross-fade. Every sound is decoded whole when it
// is loaded. Without a device every call is a silent no-op; the volumes are
// kept all the same, so the settings can be applied before the device opens.
#include <AL/al.h>
#include <AL/alc.h>

#include <functional>
#include <string>
#include <vector>

#include "audio/MixState.h"
#include "audio/SoundCatalogue.h"

// Shows the one failure notice (a message box in the window shell).
using AudioProblemReporter = std::function<void(const std::string& caption, const std::string& text)>;
// Opens the device openAudio plays on; nullptr when there is none.
using AudioDeviceOpener = std::function<ALCdevice*()>;

class SoundSystem {
public:
    static constexpr const char* kProblemCaption = "Problem";
    static constexpr const char* kProblemText = "Problem loading open al...";

    SoundSystem() = default;
    ~SoundSystem();
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    // Called with the caption and text when no device can be opened. Without
    // a reporter the notice goes to the standard error stream.
    void setAudioProblemReporter(AudioProblemReporter reporter) { problemReporter_ = std::move(reporter); }

    // Where the next openAudio plays: the device `opener` gives, with a
    // context made from `contextAttributes` (alcCreateContext's key/value
    // pairs; the closing 0 may be left out). The system closes that device as
    // its own. Without a call, or with an empty opener and no attributes, it
    // is the default device with default attributes. Tests render on demand
    // this way instead of in real time.
    void setAudioOutput(AudioDeviceOpener opener, std::vector<ALCint> contextAttributes = {});

    // Opens the device and loads the effect entries and voice lines.
    // Runs once; later calls do nothing until closeAudio.
    void openAudio();
    // Deletes every source, then every buffer, then the context and device.
    void closeAudio();

    // Decodes `path` into `buffer`; when `source` is 0 makes one for it with
    // pitch 1, gain 1, no looping and attaches the buffer. Nothing is made
    // when the file cannot be decoded. Returns true when the buffer was filled.
    bool loadOggBuffer(ALuint& buffer, ALuint& source, const std::string& path);

    // --- effect entries 0..18 ---
    void playEffect(int entry, float gain);  // gain effectsVolume * gain * duck, restarts
    void playEffect(int entry) { playEffect(entry, 1.0f); }
    void stopEffect(int entry);
    void setEffectPitch(int entry, float pitch);
    ALuint effectBuffer(int entry) const;  // 0 for entries without a sound
    // Makes a caller-owned source holding the entry's buffer; returns the
    // OpenAL error code (AL_NO_ERROR on success).
    ALenum attachEffectSource(ALuint& source, int entry);
    void rebindSource(ALuint source, int entry);  // stops it and gives it the entry's buffer
    // A caller-owned source, played as an effect: gain effectsVolume * gain * duck, restarts.
    void playSource(ALuint source, float gain);
    void setSourcePitch(ALuint source, float pitch);
    // Stops and deletes a source; the name becomes 0.
    void releaseSource(ALuint& source);

    // --- voice lines (0..60 built in, 61.. the mission's) ---
    void playVoice(int line);
    void stopVoice(int line);  // a negative line stops only the current voice
    void loadVoice(const std::string& path, int line);
    void resetVoices(int count, bool missionTable);
    bool voiceChannelFree() const;  // the mission channel is quiet

    // --- music ---
    void playMusic(const std::string& path);
    // Both music slots fall silent (the credits, entering the map).
    void stopMusic();

    // --- volumes ---
    void setMusicVolume(float v, bool remember = true);
    void setEffectsVolume(float v, bool remember = true);
    void setVoiceVolume(float v);

    // Once per game tick: duck release, cross-fade and duck steps.
    void update();

    bool isInitialised() const { return initialised; }

    // The state below is read by the settings code and by tests.
    int currentMusicSlot = -1;   // slot of the current track, -1 before any
    std::string musicName;       // file of the current track
    int currentVoice = -1;       // last voice line started
    float musicVolume = 0.5f;    // musicLevel of the settings, 0..1
    float effectsVolume = 0.5f;  // sfxLevel of the settings, 0..1
    float crossfade = 1.0f;      // 0 = only slot 0 audible, 1 = only slot 1
    float duck = 1.0f;           // factor on music and effects
    float duckTarget = 1.0f;     // 0.6 while a mission voice plays

    // Source of a voice channel (0 until a line for it was loaded); for tests.
    ALuint channelSource(int channel) const;
    ALuint musicSource(int slot) const;
    ALuint effectSource(int entry) const;
    int missionLineCount() const { return static_cast<int>(missionBuffers.size()); }

private:
    bool ready() const { return context != nullptr; }
    void reportProblem();
    void loadEffects();
    void loadVoiceTable();
    // Decodes `path` into a new buffer that replaces `buffer`.
    bool fillBuffer(ALuint& buffer, const std::string& path);
    // The buffer slot of a voice line, or nullptr when the line is outside
    // both tables.
    ALuint* voiceSlot(int line);
    void releaseBuffer(ALuint& buffer);
    void detachIfBound(ALuint source, ALuint buffer);

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool initialised = false;
    bool openAttempted = false;  // openAudio runs once, and reports a failure once

    ALuint musicBuffers[2] = {0, 0};
    ALuint musicSources[2] = {0, 0};
    std::vector<ALuint> voiceBuffers;             // lines 0..60 (or as resetVoices made it)
    ALuint voiceSources[sound::kChannelCount] = {};
    std::vector<ALuint> missionBuffers;           // lines 61.. of the current mission
    ALuint effectBuffers[sound::kEffectCount] = {};
    ALuint effectSources[sound::kEffectCount] = {};

    AudioProblemReporter problemReporter_;
    AudioDeviceOpener deviceOpener_;
    std::vector<ALCint> contextAttributes_;  // empty, or ending in 0
};
