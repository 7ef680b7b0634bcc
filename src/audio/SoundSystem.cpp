// Device, decoding into buffers, effect entries and teardown.
#include "audio/SoundSystem.h"

#include <cmath>
#include <cstdio>

#include "audio/OggDecoder.h"
#include "audio/SourceGain.h"

// closeAudio releases every source, buffer, context and device.
SoundSystem::~SoundSystem() { closeAudio(); }

void SoundSystem::reportProblem() {
    // With no reporter set, the notice falls back to standard error.
    if (problemReporter_) problemReporter_(kProblemCaption, kProblemText);
    else std::fprintf(stderr, "%s: %s\n", kProblemCaption, kProblemText);
}

void SoundSystem::setAudioOutput(AudioDeviceOpener opener, std::vector<ALCint> contextAttributes) {
    deviceOpener_ = std::move(opener);
    // Pairs and their terminator make an odd count.
    if (contextAttributes.size() % 2 == 0 && !contextAttributes.empty()) contextAttributes.push_back(0);
    contextAttributes_ = std::move(contextAttributes);
}

void SoundSystem::openAudio() {
    // The guard also keeps a failed open from reporting twice; closeAudio clears it.
    if (openAttempted) return;
    openAttempted = true;

    device = deviceOpener_ ? deviceOpener_() : alcOpenDevice(nullptr);
    if (device != nullptr) {
        context = alcCreateContext(device, contextAttributes_.empty() ? nullptr : contextAttributes_.data());
        // A context that cannot be made current is destroyed, which sends the open down the
        // failure path below.
        if (context != nullptr && alcMakeContextCurrent(context) != ALC_TRUE) {
            alcDestroyContext(context);
            context = nullptr;
        }
    }
    // Any pending ALC or AL error also counts as failure. The context is made not current before
    // it is destroyed, and ready() stays false afterwards.
    if (context == nullptr || alcGetError(device) != ALC_NO_ERROR || alGetError() != AL_NO_ERROR) {
        if (context != nullptr) {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
            context = nullptr;
        }
        if (device != nullptr) alcCloseDevice(device);
        device = nullptr;
        // The game carries on without sound: every later call is a no-op.
        reportProblem();
        return;
    }

    musicBuffers[0] = musicBuffers[1] = 0;
    musicSources[0] = musicSources[1] = 0;
    // Both loaders run while ready() is already true but initialised is still false, so
    // setEffectPitch and voiceChannelFree stay inert until the listener below is set up.
    loadEffects();
    loadVoiceTable();

    // The first three values are the "at" vector and the last three the "up" vector.
    const ALfloat orientation[6] = {0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f};  // facing -z, up +y
    alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
    alListener3f(AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    alListenerfv(AL_ORIENTATION, orientation);
    initialised = true;
}

// Entries with ownSource get a source configured from the table. For example, engine entry 2 loops
// at gain 0.7 and pitch 0.3. Entries with a null file are skipped, and their buffer stays 0.
void SoundSystem::loadEffects() {
    for (int i = 0; i < sound::kEffectCount; ++i) {
        const sound::EffectEntry& e = sound::kEffects[i];
        if (e.file == nullptr) continue;
        if (!e.ownSource) {
            fillBuffer(effectBuffers[i], e.file);  // ships play these through sources of their own
            continue;
        }
        if (!loadOggBuffer(effectBuffers[i], effectSources[i], e.file)) continue;
        sound::setSourceGain(effectSources[i], e.gain);
        if (e.looping) alSourcei(effectSources[i], AL_LOOPING, AL_TRUE);
        alSourcef(effectSources[i], AL_PITCH, e.pitch);
    }
}

void SoundSystem::closeAudio() {
    if (context != nullptr) {
        // The AL calls below act on the current context, so this context is made current again.
        // Sources go first because a buffer still attached cannot be deleted.
        alcMakeContextCurrent(context);
        for (ALuint& s : musicSources) releaseSource(s);
        for (ALuint& s : voiceSources) releaseSource(s);
        for (ALuint& s : effectSources) releaseSource(s);
        for (ALuint& b : musicBuffers) releaseBuffer(b);
        for (ALuint& b : voiceBuffers) releaseBuffer(b);
        for (ALuint& b : missionBuffers) releaseBuffer(b);
        for (ALuint& b : effectBuffers) releaseBuffer(b);
        // The deletions above depend on ready(), so the context is cleared only after they run.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        context = nullptr;
    }
    if (device != nullptr) alcCloseDevice(device);
    device = nullptr;

    // This resets the state so openAudio can run again. musicVolume and effectsVolume are kept.
    voiceBuffers.clear();
    missionBuffers.clear();
    initialised = false;
    openAttempted = false;
    currentMusicSlot = -1;
    musicName.clear();
    currentVoice = -1;
    crossfade = duck = duckTarget = 1.0f;
}

bool SoundSystem::fillBuffer(ALuint& buffer, const std::string& path) {
    if (!ready()) return false;
    // Decoding comes first, so a file that fails to decode leaves the old buffer in place.
    const std::optional<PcmSound> pcm = decodeOggFile(path);
    if (!pcm) return false;

    // From here on the old buffer is gone. If the upload fails, the slot is left at 0.
    releaseBuffer(buffer);
    // This clears any stale error so the check below only sees alGenBuffers.
    alGetError();
    ALuint made = 0;
    alGenBuffers(1, &made);
    if (alGetError() != AL_NO_ERROR || made == 0) return false;
    // The decoder only yields 1 or 2 channels of signed 16-bit samples, so these two formats cover
    // every result.
    const ALenum format = pcm->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    alBufferData(made, format, pcm->data.data(), static_cast<ALsizei>(pcm->data.size()),
                 static_cast<ALsizei>(pcm->sampleRate));
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &made);
        return false;
    }
    buffer = made;
    return true;
}

bool SoundSystem::loadOggBuffer(ALuint& buffer, ALuint& source, const std::string& path) {
    if (!fillBuffer(buffer, path)) return false;
    // Callers that reuse a source attach the new buffer themselves.
    if (source != 0) return true;  // an existing source keeps its buffer
    ALuint s = 0;
    alGenSources(1, &s);
    // The return stays true because the buffer was filled, and the source remains 0.
    if (alGetError() != AL_NO_ERROR || s == 0) return true;  // the buffer stays unattached
    alSourcef(s, AL_PITCH, 1.0f);
    alSourcef(s, AL_GAIN, 1.0f);
    alSourcei(s, AL_LOOPING, AL_FALSE);
    alSource3f(s, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSource3f(s, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
    source = s;
    return true;
}

// A buffer still attached to a source cannot be deleted, so every source of
// the system lets go of it first.
void SoundSystem::releaseBuffer(ALuint& buffer) {
    // Without a context the name is only zeroed, since there is nothing left to delete.
    if (buffer == 0) return;
    if (ready()) {
        auto detach = [&](ALuint s) { detachIfBound(s, buffer); };
        for (ALuint s : musicSources) detach(s);
        for (ALuint s : voiceSources) detach(s);
        for (ALuint s : effectSources) detach(s);
        alDeleteBuffers(1, &buffer);
        // This swallows any delete error so it cannot surface in a later check.
        alGetError();
    }
    buffer = 0;
}

void SoundSystem::detachIfBound(ALuint source, ALuint buffer) {
    if (source == 0) return;
    ALint bound = 0;
    alGetSourcei(source, AL_BUFFER, &bound);
    if (static_cast<ALuint>(bound) != buffer) return;
    // OpenAL refuses AL_BUFFER on a playing or paused source, so the source is stopped first.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
}

void SoundSystem::releaseSource(ALuint& source) {
    if (source == 0) return;
    if (ready()) {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        alDeleteSources(1, &source);
        alGetError();
    }
    source = 0;
}

// --- effect entries ---

namespace {
// Valid entries are 0..18; all effect accessors use this check.
bool validEntry(int entry) { return entry >= 0 && entry < sound::kEffectCount; }
}  // namespace

void SoundSystem::playEffect(int entry, float gain) {
    if (!ready() || !validEntry(entry) || effectSources[entry] == 0) return;
    // The gain is recomputed on every play. For example, effectsVolume 0.5, gain 1 and duck 0.6
    // give 0.3.
    sound::setSourceGain(effectSources[entry], effectsVolume * gain * duck);
    alSourcePlay(effectSources[entry]);  // restarts a playing source
}

void SoundSystem::stopEffect(int entry) {
    if (!ready() || !validEntry(entry) || effectSources[entry] == 0) return;
    alSourceStop(effectSources[entry]);
}

void SoundSystem::setEffectPitch(int entry, float pitch) {
    if (!initialised || !validEntry(entry) || effectSources[entry] == 0) return;
    // A non-finite or non-positive pitch is ignored, and the current pitch is kept.
    if (!std::isfinite(pitch) || pitch <= 0.0f) return;
    alSourcef(effectSources[entry], AL_PITCH, pitch);
}

ALuint SoundSystem::effectBuffer(int entry) const { return validEntry(entry) ? effectBuffers[entry] : 0; }
ALuint SoundSystem::effectSource(int entry) const { return validEntry(entry) ? effectSources[entry] : 0; }

ALenum SoundSystem::attachEffectSource(ALuint& source, int entry) {
    if (!ready()) return AL_INVALID_OPERATION;
    alGetError();
    ALuint s = 0;
    alGenSources(1, &s);
    const ALenum error = alGetError();
    // On a generation error the caller's source is left untouched.
    if (error != AL_NO_ERROR) return error;
    alSourcef(s, AL_PITCH, 1.0f);
    alSourcef(s, AL_GAIN, 1.0f);
    alSourcei(s, AL_LOOPING, AL_FALSE);
    alSource3f(s, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSource3f(s, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    // An out-of-range entry yields buffer 0 through effectBuffer.
    alSourcei(s, AL_BUFFER, static_cast<ALint>(effectBuffer(entry)));  // none: a silent source
    source = s;
    // This reports any error from configuring or attaching, while the new source is already stored
    // in `source`.
    return alGetError();
}

void SoundSystem::rebindSource(ALuint source, int entry) {
    if (!ready() || source == 0 || !validEntry(entry)) return;
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(effectBuffers[entry]));
    // Stopping first allows the AL_BUFFER change on a source that was playing.
    alGetError();  // a foreign name must not leave an error for the next check
}

void SoundSystem::playSource(ALuint source, float gain) {
    if (!ready() || source == 0) return;
    // This uses the same gain formula as playEffect, so ship-owned sources follow the volume and
    // duck too.
    sound::setSourceGain(source, effectsVolume * gain * duck);
    alSourcePlay(source);
    alGetError();
}

void SoundSystem::setSourcePitch(ALuint source, float pitch) {
    if (!ready() || source == 0 || !std::isfinite(pitch) || pitch <= 0.0f) return;
    alSourcef(source, AL_PITCH, pitch);
    alGetError();
}
