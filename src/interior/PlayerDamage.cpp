#include "interior/PlayerDamage.h"

#include "interior/Body.h"
#include "interior/PlayerHandWeapons.h"
#include "math/Random.h"

namespace {

constexpr int kFirstDeathVoice = 47;  // four death cries
constexpr int kFirstPainVoice = 55;   // six pain cries
constexpr int kPainRest = 15;         // ticks between pain cries

}  // namespace

DamageEvents damagePlayer(Body& body, int amount, int* deathCountdown) {
    DamageEvents events;
    body.ticksSinceDamage = 0;
    if (body.shield > 0) {
        body.shield -= amount / 2;
        return events;
    }
    // Only hits that reach the body itself flash red.
    body.damageFlashTicks = kDamageFlashTicks;
    const bool wasAlive = !body.dead();
    body.health -= amount;
    if (body.dead()) {
        // Only the hit that kills cries out and starts the end; the body
        // lies still through any later ones.
        if (!wasAlive) return events;
        events.died = true;
        if (deathCountdown != nullptr && *deathCountdown <= 0) *deathCountdown = kDeathCountdown;
        body.handWeapons[static_cast<size_t>(body.currentWeapon)].viewOffsetTarget = kWeaponLowered;
        events.voice = kFirstDeathVoice + gameRandom() % 4;
    } else if (body.painCooldown <= 0) {
        events.voice = kFirstPainVoice + gameRandom() % 6;
        body.painCooldown = kPainRest;
    }
    return events;
}

void harmTick(Body& body) {
    if (body.painCooldown > 0) --body.painCooldown;
    if (body.damageFlashTicks > 0) --body.damageFlashTicks;
}

void reviveBody(Body& body) {
    body.health = 100;
    body.damageFlashTicks = 0;
    body.painCooldown = 0;
    HandWeapon& inHand = body.handWeapons[static_cast<size_t>(body.currentWeapon)];
    if (body.switchingTo < 0) inHand.viewOffsetTarget = {};
}
