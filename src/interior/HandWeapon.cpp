/*
 * Runs the hand weapons' projectiles. fireFrom fills the next slot of the ring, and weaponTick
 * moves every active projectile, counts down the cooldown and regrows ammo. hitActor, called
 * between ticks, bursts the first projectile whose move this tick crosses the actor. In flight no
 * wall is tested: a projectile snaps to its impact point once it has travelled its range.
 */
#include "interior/HandWeapon.h"

#include <algorithm>
#include <cmath>

#include "math/Random.h"
#include "world/PlayerBase.h"

namespace {

constexpr float kViewEasing = 1.2f;
constexpr int kBurstTicks = 30;
constexpr float kFlickerStep = 0.4f;
// The cooldown keeps falling below 0 after it is ready. With fireInterval 3, regrowth starts 64
// ticks after the last shot, then adds 0.2 per tick, so an empty weapon holding 100 refills in 500
// ticks.
constexpr int kRegenerationDelay = -60;
constexpr float kRegenerationPerTick = 0.2f;

void easeTowards(Vector3& value, const Vector3& target) {
    value = {approach(value.x, target.x, kViewEasing), approach(value.y, target.y, kViewEasing),
             approach(value.z, target.z, kViewEasing)};
}

// The brightness bounces between 0 and 1 in clamped steps: 0, 0.4, 0.8, 1, 0.6, 0.2, 0, and so on.
void advanceFlicker(Projectile& p) {
    if (p.flickerRising) {
        p.flicker += kFlickerStep;
        if (p.flicker >= 1.0f) {
            p.flicker = 1.0f;
            p.flickerRising = false;
        }
    } else {
        p.flicker -= kFlickerStep;
        if (p.flicker <= 0.0f) {
            p.flicker = 0.0f;
            p.flickerRising = true;
        }
    }
}

void flyProjectile(Projectile& p) {
    if (p.exploded) {
        // The timer grows by 2 per tick, so a burst ends on its 16th tick, when it reaches 32.
        p.explodeTimer += 2;
        if (p.explodeTimer > kBurstTicks) p.active = false;
        return;
    }
    p.position += p.velocity;
    p.travelled += length(p.velocity);
    // The range is checked after the move, so a projectile can pass the wall by up to one step
    // before it is put back on the impact point.
    if (p.travelled > p.range) {
        p.position = p.impactPoint;
        p.exploded = true;
    }
    advanceFlicker(p);
}

}  // namespace

bool fireFrom(HandWeapon& weapon, const Vector3& position, const Vector3& dir, float range,
              const Vector3& impactPoint) {
    weapon.cooldown = weapon.fireInterval;
    if (weapon.ammo <= 0.0f) return false;
    // The count is clamped to 1..20, and the index is pulled into it, so a lowered count cannot
    // read past it. The oldest slot is reused even while it is still in flight.
    const int count = std::clamp(weapon.projectileCount, 1, HandWeapon::kProjectiles);
    weapon.nextProjectile = std::clamp(weapon.nextProjectile, 0, count - 1);
    Projectile& p = weapon.projectiles[static_cast<size_t>(weapon.nextProjectile)];
    // Leaves from below and beside the eye, where the hand holds the weapon.
    p.position = position + Vector3{0.0f, -0.4f, 0.0f} + Vector3{-dir.z, 0.0f, dir.x} * 0.3f;
    p.velocity = dir * weapon.projectileSpeed;
    p.active = true;
    // A random starting phase between 0 and 0.99 keeps bolts fired together from pulsing in step.
    p.flicker = static_cast<float>(gameRandom() % 100) * 0.01f;
    p.flickerRising = p.flicker < 0.5f;
    p.exploded = false;
    p.explodeTimer = 0;
    p.travelled = 0.0f;
    p.range = range;
    p.impactPoint = impactPoint;
    weapon.nextProjectile = (weapon.nextProjectile + 1) % count;
    // weaponTick lowers this by one each tick, so the flash lasts one tick.
    weapon.flashTimer = 2;
    weapon.flashPosition = position - dir * 0.5f;
    weapon.ammo -= 1.0f;
    return true;
}

void weaponTick(HandWeapon& weapon) {
    easeTowards(weapon.viewOffset, weapon.viewOffsetTarget);
    weapon.flashTimer -= 1;
    for (Projectile& p : weapon.projectiles)
        if (p.active) flyProjectile(p);
    weapon.cooldown -= 1;
    if (weapon.regenerates && weapon.cooldown < kRegenerationDelay)
        weapon.ammo = std::min(weapon.ammo + kRegenerationPerTick, static_cast<float>(weapon.maxAmmo));
}

bool hitActor(HandWeapon& weapon, playerBase& actor) {
    for (Projectile& p : weapon.projectiles) {
        if (!p.active || p.exploded) continue;
        const float step = length(p.velocity);
        // A projectile that does not move has no segment to test.
        if (step <= 0.0f) continue;
        const float h = actor.segmentHit(p.position, p.position + p.velocity);
        if (h > 0.0f && h < step) {
            // h is compared with the step length, so it is treated as a distance along this tick's
            // move. The burst sits at 70% of that distance, short of the surface.
            p.position += p.velocity * (h * 0.7f / step);
            p.exploded = true;
            return true;
        }
    }
    return false;
}

void addAmmo(HandWeapon& weapon, float amount) {
    weapon.ammo = std::min(weapon.ammo + amount, static_cast<float>(weapon.maxAmmo));
}
