#include "audio/SoundSystem.h"

// Sound output arrives with the audio device support; until then every call
// is a silent no-op, which is also the behaviour without an audio device.
void SoundSystem::playSound(int /*index*/) {}
void SoundSystem::update() {}
