// The attack mode: the aim leads the target by a skill that grows while the
// target stays in front and collapses when it turns or changes speed; the
// guns fire in bursts of ten ticks with a pause that grows with distance.
#include <algorithm>
#include <cmath>

#include "space/Laser.h"
#include "space/Ship.h"
#include "space/ShipAi.h"
#include "space/ShipAiModes.h"

namespace {

constexpr float kSkillCone = 0.6f;   // target this near the nose: the aim improves
constexpr float kFireCone = 0.8f;
constexpr float kVeteranGain = 0.0055f;
constexpr float kAceGain = 0.022f;
constexpr float kSkillLoss = 0.033f;
constexpr float kAceWariness = 3.0f;  // how much turns and speed changes spoil the aim
constexpr float kWariness = 10.0f;
constexpr float kMovingTarget = 0.1f;
constexpr int kBurstLength = 10;
constexpr float kPauseTicks = 10.0f;  // pause after a burst at kPauseDistance
constexpr float kPauseDistance = 1000.0f;
constexpr float kTurretPauseDistance = 2000.0f;

// Used fraction of the charge of the first laser the current set fires.
float chargeUsed(Ship& ship) {
    std::vector<LaserWeapon>& lasers = lasersOf(ship);
    if (lasers.empty() || ship.currentWeaponSet < 0 || ship.currentWeaponSet >= ship.weaponSetCount) return 0.0f;
    const int first = ship.weaponSets[static_cast<size_t>(ship.currentWeaponSet)].firstGun;
    if (first < 0 || first >= static_cast<int>(lasers.size())) return 0.0f;
    const LaserWeapon& w = lasers[static_cast<size_t>(first)];
    // A gun without a charge limit never counts as drained.
    return w.maxCharge > 0.0f ? 1.0f - w.charge / w.maxCharge : 0.0f;
}

void updateAimSkill(Ship& ship, const Ship& target, const Vector3& towards, int difficulty) {
    if (dot(towards, ship.forward) > kSkillCone) {
        if (difficulty == AiVeteran) ship.aimSkill += kVeteranGain;
        else if (difficulty == AiAce) ship.aimSkill += kAceGain;
        ship.aimSkill = std::min(ship.aimSkill, 1.0f);
    } else {
        ship.aimSkill = std::max(ship.aimSkill - kSkillLoss, 0.0f);
    }
    // A target that turns or changes speed spoils the lead.
    float turn = (1.0f - dot(ship.lastTargetForward, target.forward)) / 2.0f;
    const float speed = length(target.velocity);
    float speedChange = speed > kMovingTarget ? std::fabs(1.0f - length(ship.lastTargetVelocity) / speed) : 0.0f;
    const float k = difficulty == AiAce ? kAceWariness : kWariness;
    turn = std::min(1.0f, turn * k);
    speedChange = std::min(1.0f, speedChange * k);
    ship.aimSkill = (1.0f - speedChange) * (1.0f - turn) * ship.aimSkill;
    ship.lastTargetForward = target.forward;
    ship.lastTargetVelocity = target.velocity;
}

void burst(Ship& ship, float distance, int difficulty) {
    if (ship.burstTicks > 0) {
        --ship.burstTicks;
        // Better pilots hold fire rather than drain the guns with a poor aim.
        const bool husband = difficulty != AiRookie && ship.weaponSetCount > 0;
        if (!husband || chargeUsed(ship) < 3.0f * ship.aimSkill) fireLasers(ship);
        if (ship.burstTicks == 0)
            ship.burstPause =
                static_cast<int>(distance * kPauseTicks / (ship.isTurret ? kTurretPauseDistance : kPauseDistance));
    } else {
        --ship.burstPause;
        if (ship.burstPause < 1) ship.burstTicks = kBurstLength;
    }
}

}  // namespace

Vector3 attackLeadPoint(const Ship& ship, const Ship& target, float skill) {
    const float distance = length(target.position - ship.position);
    const float boltSpeed = ship.laserSpeed * LaserWeapon::kBoltStep;
    const float flightTime = boltSpeed > 0.0f ? distance / boltSpeed : 0.0f;
    return target.position + target.velocity * (flightTime * skill);
}

void aiAttack(Ship& ship) {
    Ship* target = ship.target;
    if (target == nullptr) {
        ship.aiMode = AiWander;
        return;
    }
    const int difficulty = aiDifficulty(ship);
    // Set 0 is the shield laser, set 1 the hull laser.
    if (ship.weaponSetCount > 1) ship.currentWeaponSet = target->shield <= 0 ? 1 : 0;
    const Vector3 to = target->position - ship.position;
    const float distance = length(to);
    const Vector3 towards = distance > 0.0f ? to / distance : ship.forward;
    updateAimSkill(ship, *target, towards, difficulty);
    ship.desiredDirection = attackLeadPoint(ship, *target, ship.aimSkill) - ship.position;
    ship.thrustForward();
    normalise(ship.desiredDirection);
    if (dot(ship.desiredDirection, ship.forward) > kFireCone) burst(ship, distance, difficulty);
}
