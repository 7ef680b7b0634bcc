// A ship's own sound sources: its lasers' fire, and their bolts' impact.
#include "audio/SoundSystem.h"
#include "space/Ship.h"
#include "space/SolarSystem.h"

namespace {

constexpr int kFireEntry = 3;       // "Sounds/Plinq Ship laser Blue 2.ogg"
constexpr int kAlienFireEntry = 5;  // "Sounds/Plinq Valkor Cannon Yellow.ogg"
constexpr int kImpactEntry = 6;     // "Sounds/laser_explosion.ogg"
constexpr float kWeaponSetPitch = 0.4f;

}  // namespace

void Ship::attachSounds() {
    releaseSounds();
    if (level == nullptr || level->soundBank == nullptr || guns.empty()) return;
    SoundSystem& sound = *level->soundBank;
    const bool alien = sourceFile.find("alien") != std::string::npos;
    if (sound.attachEffectSource(fireSource, alien ? kAlienFireEntry : kFireEntry) != AL_NO_ERROR) fireSource = 0;
    if (weaponSetCount > 0) sound.setSourcePitch(fireSource, kWeaponSetPitch);
    if (sound.attachEffectSource(impactSource, kImpactEntry) != AL_NO_ERROR) impactSource = 0;
}

void Ship::releaseSounds() {
    if (level == nullptr || level->soundBank == nullptr) {
        fireSource = impactSource = 0;
        return;
    }
    level->soundBank->releaseSource(fireSource);
    level->soundBank->releaseSource(impactSource);
}
