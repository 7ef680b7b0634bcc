// Voice lines: five channels, a new line on a channel cuts the one before,
// and mission voices on channel 4 duck the music and effects.
#include <algorithm>
#include <string>

#include "audio/SoundSystem.h"
#include "audio/SourceGain.h"

namespace {
// More lines than any mission could name; a wild count must not exhaust memory.
constexpr int kMaxTableLines = 1 << 16;
}  // namespace

void SoundSystem::loadVoiceTable() {
    // The built-in table is sized to 61 zeros. Lines with a nullptr file stay 0 and play silence.
    voiceBuffers.assign(sound::kVoiceLineCount, 0);
    for (int line = 0; line < sound::kVoiceLineCount; ++line) {
        if (sound::kVoiceFiles[line] != nullptr) loadVoice(std::string("Sounds/") + sound::kVoiceFiles[line], line);
    }
}

ALuint* SoundSystem::voiceSlot(int line) {
    if (line < 0) return nullptr;
    if (line < sound::kFirstMissionLine) {
        return static_cast<size_t>(line) < voiceBuffers.size() ? &voiceBuffers[static_cast<size_t>(line)] : nullptr;
    }
    const size_t k = static_cast<size_t>(line - sound::kFirstMissionLine);
    return k < missionBuffers.size() ? &missionBuffers[k] : nullptr;
}

void SoundSystem::loadVoice(const std::string& path, int line) {
    if (!ready()) return;
    ALuint* slot = voiceSlot(line);
    if (slot == nullptr) return;
    // The first line loaded for a channel creates that channel's source, and later lines only fill
    // buffers.
    loadOggBuffer(*slot, voiceSources[sound::voiceChannel(line)], path);
    // loadOggBuffer gives a new source gain 1, so every channel is brought back to the current
    // voice level.
    setVoiceVolume(effectsVolume * sound::kVoiceGainFactor);
}

void SoundSystem::resetVoices(int count, bool missionTable) {
    // A negative count becomes 0, and the count is capped at 65536 lines.
    count = std::clamp(count, 0, kMaxTableLines);
    stopVoice(-1);
    if (missionTable) {
        // The mission table keeps the channel sources. releaseBuffer unbinds each buffer from them
        // before deleting it.
        for (ALuint& b : missionBuffers) releaseBuffer(b);
        missionBuffers.assign(static_cast<size_t>(count), 0);
    } else {
        // The built-in table drops its sources too, so the next loadVoice on each channel makes a
        // fresh one.
        for (ALuint& s : voiceSources) releaseSource(s);
        for (ALuint& b : voiceBuffers) releaseBuffer(b);
        voiceBuffers.assign(static_cast<size_t>(count), 0);
    }
}

void SoundSystem::stopVoice(int line) {
    if (!ready()) return;
    if (line >= 0) {
        // A line ≥ 0 always maps to channels 0..4, so the index is in range.
        const ALuint s = voiceSources[sound::voiceChannel(line)];
        if (s != 0) alSourceStop(s);
    }
    if (currentVoice >= 0 && (line < 0 || line >= sound::kFirstMissionLine + 1)) {
        const ALuint s = voiceSources[sound::voiceChannel(currentVoice)];
        if (s != 0) alSourceStop(s);
        currentVoice = -1;
    }
}

void SoundSystem::playVoice(int line) {
    if (!ready()) return;
    const ALuint* slot = voiceSlot(line);
    if (slot == nullptr) return;  // outside both tables: nothing to play
    // Stopping the channel cuts the line before it and allows the AL_BUFFER change below.
    stopVoice(line);
    const int channel = sound::voiceChannel(line);
    const ALuint source = voiceSources[channel];
    if (source == 0) return;  // no line of this channel could be loaded
    alSourcei(source, AL_BUFFER, static_cast<ALint>(*slot));  // 0: a line never loaded plays silence
    alSourcePlay(source);
    currentVoice = line;
    // While a mission voice plays, update pulls duck toward this target.
    if (channel == sound::kMissionChannel) duckTarget = sound::kDuckedLevel;
}

bool SoundSystem::voiceChannelFree() const {
    // With no device, or no mission source yet, the channel counts as free.
    if (!initialised) return true;
    const ALuint s = voiceSources[sound::kMissionChannel];
    if (s == 0) return true;
    ALint state = AL_STOPPED;
    alGetSourcei(s, AL_SOURCE_STATE, &state);
    return state != AL_PLAYING;
}

void SoundSystem::setVoiceVolume(float v) {
    if (!ready()) return;
    // All five channels share one gain, and channels still at 0 are skipped by setSourceGain.
    for (ALuint s : voiceSources) sound::setSourceGain(s, v);
}

ALuint SoundSystem::channelSource(int channel) const {
    return channel >= 0 && channel < sound::kChannelCount ? voiceSources[channel] : 0;
}
