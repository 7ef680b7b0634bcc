// Missile launchers: the idle state, launching, and the missiles' flight,
// fuel and smoke trail each tick.
#include "space/Missile.h"

#include <algorithm>

#include "math/Random.h"
#include "space/Laser.h"
#include "space/Ship.h"
#include "space/ShipAi.h"
#include "space/SolarSystem.h"

namespace {

constexpr int kLaunchEntry = 17;  // "Sounds/missile_launch.ogg"
constexpr float kTrailFade = 0.01f;

// Uniform in [0, 1) in steps of 0.02.
float step50() { return static_cast<float>(gameRandom() % 50) * 0.02f; }

void writeTrailPoint(Ship& m) {
    Ship::TrailPoint& p = m.trail[static_cast<size_t>(m.trailIndex)];
    const float r1 = step50() * 2.0f - 1.0f;
    const float r2 = step50() * 2.0f - 1.0f;
    p.position = m.position + m.up * r1 + m.side * r2;
    p.alpha = 1.0f;
    p.size = 0.5f + 1.5f * step50();
    m.trailIndex = (m.trailIndex + 1) % Ship::kTrailLength;
}

void oneMissileTick(Ship& m) {
    m.update();  // its AI is the guidance
    // A contact seen by the collision query that did not set the dying
    // timeline off still ends in an explosion.
    if (m.flightState == Detonating && m.deathTimer == 0) explode(m);
    for (Ship::TrailPoint& p : m.trail) p.alpha = std::max(0.0f, p.alpha - kTrailFade);
    if (m.flightState == Detonating) return;  // the explosion plays out; fuel is for flying
    if (--m.fuel < 0) {
        makeMissileIdle(m);  // burnt out: gone without an explosion
        return;
    }
    writeTrailPoint(m);
}

}  // namespace

void makeMissileIdle(Ship& missile) {
    missile.flightState = Detonating;
    missile.deathTimer = kMissileIdleTimer;
    missile.allegiance = -1;  // 255: no side
    missile.target = nullptr;
}

bool missileIdle(const Ship& m) { return m.flightState == Detonating && m.deathTimer >= kMissileSlotFree; }

bool missileSlotFree(const Ship& m) { return missileIdle(m); }

bool nextMissileSlotFree(const Ship& ship) {
    const int count = static_cast<int>(ship.missiles.size());
    if (count == 0 || ship.missileSlot < 0 || ship.missileSlot >= count) return false;
    return missileSlotFree(*ship.missiles[static_cast<size_t>(ship.missileSlot)]);
}

bool fireMissile(Ship& ship) {
    const int count = static_cast<int>(ship.missiles.size());
    if (count == 0 || ship.missilesLeft <= 0 || ship.flightState == Detonating) return false;
    if (ship.missileSlot < 0 || ship.missileSlot >= count) ship.missileSlot = 0;
    if (!nextMissileSlotFree(ship)) return false;
    Ship& m = *ship.missiles[static_cast<size_t>(ship.missileSlot)];

    Vector3 launchPoint = ship.position;
    for (size_t g = 0; g < ship.guns.size(); ++g) {
        if (g < ship.laserOfGun.size() && ship.laserOfGun[g] >= 0) continue;
        LevelMarker& launcher = ship.guns[g];
        launcher.position = ship.localToWorld(launcher.offset);
        launchPoint = launcher.position;  // the last launcher's
    }

    m.reset();
    m.position = launchPoint;
    m.fuel = kMissileFuel;
    m.isTurret = 1;
    m.collisionRadius = (m.boundsMax.x + m.boundsMax.y + m.boundsMax.z) / 2.0f;
    m.flightState = FreeFlight;
    m.carrier = &ship;
    m.forward = ship.forward;
    m.up = ship.up;
    m.side = ship.side;
    m.thrust = ship.thrust;
    m.velocity = ship.velocity;
    Ship* target = ship.lockCounter >= kMissileLockComplete ? ship.target : nullptr;
    // A turret on a neutral hulk: the hulk is what the missile goes for.
    if (target != nullptr && target->isTurret && target->carrier != nullptr && target->carrier->allegiance < 0)
        target = target->carrier;
    m.target = target;
    m.primaryThrust = ship.primaryThrust * 2.0f;
    const int difficulty = ship.level != nullptr ? ship.level->difficulty : 1;
    m.rotationSpeed = ship.rotationSpeed * (difficulty == AiAce ? 0.6f : 0.7f);
    m.aiControlled = 1;
    m.aiMode = kMissileAiMode;
    m.angularVelocity.zero();
    m.angularThrust.zero();
    m.rotatedCentre = m.modelToWorld(m.boxCentre);
    // Smoke of an earlier flight (or the untouched trail at the origin)
    // does not belong to this one.
    for (Ship::TrailPoint& p : m.trail) p.alpha = 0.0f;
    m.trailIndex = 0;

    ship.missileSlot = (ship.missileSlot + 1) % count;
    --ship.missilesLeft;
    if (ship.level != nullptr) playSoundAt(*ship.level, kLaunchEntry, 1.0f, ship.position);
    return true;
}

void missilesTick(Ship& ship) {
    for (const auto& missile : ship.missiles)
        if (!missileIdle(*missile)) oneMissileTick(*missile);
}

void missileStruck(Ship& missile, Ship& other) {
    explode(missile);
    missile.velocity = other.velocity;
    takeDamage(other, &missile, -1, 0, 1.0f);
}
