/*
 * Runs one enemy for one tick as a state machine over Idle, Walking, Attacking and HeadingHome.
 * For a living enemy, enemyTick acts on its state (aiming and firing, walking thrust, aiming home,
 * or the idle lookout) and then, unless it is idle, settles the aim, counts down to the next
 * state, steers, turns or moves, and renormalises the frame. A dead enemy only counts deathTicks;
 * weapons tick on every call, dead or alive. takeDamage wakes an idle enemy and drains shield
 * before hull; fireEnemyGuns pairs each gun marker with the weapon at the same index and reports
 * each shot as a sound in events.
 */
#include "interior/EnemyTick.h"

#include <algorithm>

#include "interior/Enemy.h"
#include "interior/EnemyMotion.h"
#include "interior/InteriorSight.h"
#include "math/Random.h"

namespace {

// The length of the ray from each muzzle along forward that finds where the shots stop.
constexpr float kEnemySightRange = 400.0f;  // how far a gun measures its line of fire
constexpr float kEnemyTurnDamping = 1.1f;
constexpr float kEnemyWalkThrust = 0.1f;
constexpr float kEnemyDeathGain = 2.0f;

bool seesTarget(const Enemy& e, const PlatformList& platforms) {
    return e.target != nullptr && lineOfSight(platforms, e.position, e.target->position);
}

// Step one of the tick: what the current state asks for.
void actOnState(Enemy& e, const PlatformList& platforms, EnemyEvents& events) {
    switch (e.state) {
        case Enemy::Attacking:
            if (e.target != nullptr) {
                // The aim follows the target each tick; the guns fire only while forward lies
                // within kEnemyFireCosine of it.
                e.aim = normalised(e.target->position - e.position);
                if (dot(e.aim, e.forward) > kEnemyFireCosine) fireEnemyGuns(e, platforms, events);
            }
            break;
        case Enemy::Walking: e.acceleration += e.forward * kEnemyWalkThrust; break;
        case Enemy::HeadingHome:
            // HeadingHome lasts one tick: the aim points home, unnormalised until settleAim, and
            // the enemy walks with a timer of 0..99.
            e.aim = e.homePosition - e.position;
            e.state = Enemy::Walking;
            e.stateTimer = gameRandom() % 100;
            break;
        case Enemy::Idle:
            // Looks out for the player only now and then: sight tests are dear.
            if (e.stateTimer < 1) {
                // The next look comes 3 to 29 ticks later; on sighting, the state is checked again
                // after this step, so the timer goes 0, then -1 below, and nextState moves it out
                // of Walking in this same tick.
                e.stateTimer = 3 + gameRandom() % 27;
                if (seesTarget(e, platforms)) {
                    e.state = Enemy::Walking;
                    e.stateTimer = 0;
                }
            }
            e.stateTimer -= 1;
            break;
        default: break;
    }
}

void settleAim(Enemy& e) {
    // An aim shorter than 0.1, such as home reached, becomes +z, so normalise is never handed a
    // near-zero vector.
    if (length(e.aim) < 0.1f) e.aim = {0.0f, 0.0f, 1.0f};
    if (!e.floater) e.aim.y = 0.0f;  // a walker never pitches towards the player
    normalise(e.aim);
}

void nextState(Enemy& e, const PlatformList& platforms) {
    // Pre-decrement: a timer of 1 changes state now. Idle and HeadingHome are left to actOnState.
    if (--e.stateTimer >= 1) return;
    if (e.state == Enemy::Attacking) {
        if (e.isTurret) {
            e.state = Enemy::Walking;
            e.stateTimer = gameRandom() % 100;
        } else {
            e.state = Enemy::HeadingHome;
        }
        if (!seesTarget(e, platforms)) e.state = Enemy::Idle;
    } else if (e.state == Enemy::Walking) {
        // A turret never heads home: from Walking it always attacks, for 100 to 199 ticks.
        if (!e.isTurret && gameRandom() % 2 == 0) {
            e.state = Enemy::HeadingHome;
        } else {
            e.state = Enemy::Attacking;
            e.stateTimer = 100 + gameRandom() % 100;
        }
    }
}

void settleFrame(Enemy& e) {
    normalise(e.up);
    normalise(e.side);
    normalise(e.forward);
    // Angular velocity loses 1/11 of itself each tick; thrust is cleared for the next steerEnemy.
    e.angularVelocity /= kEnemyTurnDamping;
    e.angularThrust = {};
    if (e.maxShield <= 0) return;
    e.ticksSinceHit += 1;
    e.bubbleTicks += 1;
    // Past the rest delay the shield regrows by 1 per tick, up to maxShield.
    if (e.ticksSinceHit > kEnemyShieldRestDelay && e.shield < e.maxShield) e.shield += 1;
}

void tickWeapons(Enemy& e) {
    for (HandWeapon& w : e.weapons) weaponTick(w);
}

}  // namespace

void fireEnemyGuns(Enemy& e, const PlatformList& platforms, EnemyEvents& events) {
    // Only indices that both lists hold are fired.
    const size_t count = std::min(e.guns.size(), e.weapons.size());
    for (size_t i = 0; i < count; ++i) {
        HandWeapon& weapon = e.weapons[i];
        // Only a weapon with a negative cooldown fires; the gun marker's position is updated only
        // when it does.
        if (weapon.cooldown >= 0) continue;
        LevelMarker& gun = *e.guns[i];
        const Vector3 muzzle = e.position + e.toWorld(gun.offset);
        gun.position = muzzle;
        const WallHit wall = wallDistance(platforms, muzzle, muzzle + e.forward * kEnemySightRange);
        // A sound is queued only when fireFrom reports a shot.
        if (fireFrom(weapon, muzzle, e.forward, wall.distance, wall.impactPoint))
            events.sounds.push_back({kEnemyFireSound, e.position, 1.0f});
    }
}

void enemyTick(Enemy& e, const PlatformList& platforms, EnemyEvents& events) {
    if (!e.alive()) {
        e.deathTicks += 1;
        tickWeapons(e);
        return;
    }
    actOnState(e, platforms, events);
    // An idle enemy neither turns, moves, falls nor regains its shield.
    if (e.state != Enemy::Idle) {
        settleAim(e);
        nextState(e, platforms);
        steerEnemy(e);
        if (e.isTurret) turnTurret(e);
        else moveEnemy(e, platforms);
        settleFrame(e);
    }
    tickWeapons(e);
}

void takeDamage(Enemy& e, int amount, EnemyEvents& events) {
    // Any hit wakes an idle enemy, with a timer of 0 so it changes state on its next tick.
    if (e.state == Enemy::Idle) {
        e.state = Enemy::Walking;
        e.stateTimer = 0;
    }
    if (e.shield > 0) {
        // The shield takes the whole hit: shield 5 hit for 20 becomes -15 and the hull is
        // untouched.
        e.shield -= amount;
    } else {
        e.hull -= amount;
        if (e.hull < 0) {
            events.sounds.push_back({kEnemyDeathSound, e.position, kEnemyDeathGain});
            // The death sound plays on every hit that leaves hull below zero, but deathTicks
            // starts at 1 only once.
            if (e.deathTicks == 0) e.deathTicks = 1;
        }
    }
    // Resets the shield's regrowth delay and shows the bubble again.
    e.ticksSinceHit = 0;
}
