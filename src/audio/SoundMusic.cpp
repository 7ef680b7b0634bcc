// The two music slots, the volumes and the per-tick fades.
#include "audio/SoundSystem.h"
#include "audio/SourceGain.h"

// The new track takes the slot the current one is not using: with currentMusicSlot -1 or 1 it goes
// to slot 0, and with 0 it goes to slot 1.
void SoundSystem::playMusic(const std::string& path) {
    musicName = path;
    if (!ready()) return;
    // The new track takes the slot the current one is not using; the other
    // keeps looping and fades out through the cross-fade.
    const int s = currentMusicSlot == 0 ? 1 : 0;
    releaseBuffer(musicBuffers[s]);
    // loadOggBuffer leaves an existing slot source on its old binding, so the fresh buffer is
    // attached here explicitly.
    if (loadOggBuffer(musicBuffers[s], musicSources[s], path)) {
        alSourcei(musicSources[s], AL_BUFFER, static_cast<ALint>(musicBuffers[s]));
        alSourcei(musicSources[s], AL_LOOPING, AL_TRUE);
    }
    // Reapplies both slot gains from the stored volume and the current crossfade before the new
    // source starts.
    setMusicVolume(musicVolume, true);
    if (musicSources[s] != 0) alSourcePlay(musicSources[s]);  // without a buffer: silence
    currentMusicSlot = s;
}

void SoundSystem::stopMusic() {
    if (!ready()) return;
    for (ALuint source : musicSources)
        if (source != 0) alSourceStop(source);
}

// Any slot other than 0 or 1 gives 0.
ALuint SoundSystem::musicSource(int slot) const { return slot == 0 || slot == 1 ? musicSources[slot] : 0; }

void SoundSystem::setMusicVolume(float v, bool remember) {
    if (remember) musicVolume = v;
    if (!ready()) return;
    const sound::SlotGains g = sound::musicSlotGains(v, crossfade);
    sound::setSourceGain(musicSources[0], g.slot0);
    sound::setSourceGain(musicSources[1], g.slot1);
}

void SoundSystem::setEffectsVolume(float v, bool remember) {
    if (remember) effectsVolume = v;
    if (!ready()) return;
    // Only the engine loop's gain is set at once; the other effect sources take the volume each
    // time they are played.
    sound::setSourceGain(effectSources[sound::kEngineLoop], v);
    // Voices follow the effects level scaled by kVoiceGainFactor, but only when the value is
    // remembered.
    if (remember) setVoiceVolume(v * sound::kVoiceGainFactor);
}

void SoundSystem::update() {
    // The mix state advances and is written back even without a device, so fades and duck keep
    // progressing; only applying gains needs the context.
    sound::MixState mix{crossfade, duck, duckTarget};
    const sound::MixTick t = mix.advance(currentMusicSlot, voiceChannelFree(), musicVolume, effectsVolume);
    crossfade = mix.crossfade;
    duck = mix.duck;
    duckTarget = mix.duckTarget;
    if (!ready()) return;
    sound::setSourceGain(musicSources[0], t.music.slot0);
    sound::setSourceGain(musicSources[1], t.music.slot1);
    // The engine loop's gain is overridden only while ducking; otherwise it keeps what
    // setEffectsVolume or playEffect gave it.
    if (t.ducking) sound::setSourceGain(effectSources[sound::kEngineLoop], t.engineGain);
}
