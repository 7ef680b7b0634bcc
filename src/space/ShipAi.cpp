// The AI's tick: target choice, the modes other than attack, the routine
// rules that start and end fights, the end of each phase, the escort rule
// and the turn law.
#include "space/ShipAi.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "math/Random.h"
#include "space/Missile.h"
#include "space/Ship.h"
#include "space/ShipAiModes.h"
#include "space/SolarSystem.h"

namespace {

constexpr float kSearchStart = 99999.0f;  // nothing farther is ever chosen
constexpr float kEscortSearch = 9999.0f;
constexpr float kEscortFloor = 0.2f;    // fraction of the station's height an escort stays above
constexpr float kEscortHover = 300.0f;  // above the station's top
constexpr float kPointReached = 100.0f;
constexpr float kAligned = 0.99f;
constexpr float kSteerFull = 0.05f;  // off-axis component that gives a full turn
constexpr float kStraightBehind = 1e-3f;
constexpr float kDampRange = 0.2f;
constexpr float kDamp = 0.6f;
constexpr float kTurnCap = 0.8f;  // AI ships turn a little slower than they could
constexpr float kHardRoll = 0.6f;
constexpr float kDrift = 0.15f;
constexpr float kShortDirection = 0.1f;

bool isMissile(const Ship& ship) { return ship.aiMode == AiMissile; }

// Ships a search may offer at all: not neutral, not of the searcher's side,
// still in the fight and in play.
bool opposes(const Ship& ship, const Ship& other) {
    return &other != &ship && other.allegiance >= 0 && other.allegiance != ship.allegiance &&
           other.deathTimer == 0 && other.flightState != Dormant && !other.pendingRemoval;
}

// A ship left in a carrier's berth with nobody aboard and no AI of its own
// is part of the carrier's load, not a fighter out in the fight: raiders
// that chase it only dive into the carrier's bay.
bool parkedAndEmpty(const Ship& other) {
    const bool manned = other.level != nullptr && other.level->playerShip == &other;
    return other.flightState == Attached && other.carrier != nullptr && !other.isTurret && other.aiControlled == 0 &&
           other.isRemote == 0 && !manned;
}

Ship* nearest(Ship& ship, bool fightersOnly) {
    Ship* best = nullptr;
    float bestDistance = kSearchStart;
    for (const auto& other : ship.level->ships) {
        if (!opposes(ship, *other)) continue;
        if (fightersOnly && (other->isStation() || other->isTurret || other->flightState == Detonating ||
                             parkedAndEmpty(*other)))
            continue;
        const float d = length(other->position - ship.position);
        if (d < bestDistance) {
            bestDistance = d;
            best = other.get();
        }
    }
    return best;
}

int newTimer(int base) { return base + aiRandom(base); }

bool chance(int n) { return aiRandom(n) == 0; }

float distanceTo(const Ship& ship, const Ship& other) { return length(other.position - ship.position); }

void rollBy(Ship& ship, float amount) {
    if (ship.rollDirection == 0) ship.rollLeft(amount);
    else ship.rollRight(amount);
}

void wander(Ship& ship) {
    ship.thrustForward();
    if (ship.rollTicks > 0) {
        rollBy(ship, kHardRoll);
        if (--ship.rollTicks == 0) ship.rollDirection = aiRandom(2);
        return;
    }
    rollBy(ship, kDrift);
    ship.pitchDown(kDrift);
    if (chance(50)) ship.rollTicks = 10 + aiRandom(70);
}

void actByMode(Ship& ship) {
    switch (ship.aiMode) {
        case AiAttack: aiAttack(ship); break;
        case AiAlign:
            ship.thrustForward();
            if (dot(ship.forward, ship.desiredDirection) > kAligned) ship.aiMode = AiWander;
            break;
        case AiWander: wander(ship); break;
        case AiPatrolOut:
            ship.desiredDirection = ship.position - ship.homePosition;
            ship.thrustForward();
            break;
        case AiReturnHome:
            ship.desiredDirection = ship.homePosition - ship.position;
            ship.thrustForward();
            break;
        case AiGoToPoint:
            ship.desiredDirection = ship.targetPosition - ship.position;
            ship.thrustForward();
            if (length(ship.desiredDirection) < kPointReached) chooseMode(ship);
            break;
        case AiMissile: missileGuidance(ship); break;
        default: break;
    }
}

// Routine 4: keep above the "icarus" station nearby.
void escort(Ship& ship) {
    if (chance(10)) {
        Ship* found = nullptr;
        float bestDistance = kEscortSearch;
        for (const auto& other : ship.level->ships) {
            if (other.get() == &ship || !other->isStation() || other->pendingRemoval) continue;
            if (other->modelPath.find("icarus") == std::string::npos) continue;
            const float d = distanceTo(ship, *other);
            if (d < bestDistance) {
                bestDistance = d;
                found = other.get();
            }
        }
        ship.escortShip = found;
    }
    const Ship* e = ship.escortShip;
    if (e == nullptr) return;
    const Vector3 top = e->position + e->up * (e->boundsMax.y * kEscortFloor);
    if (dot(ship.position - top, e->up) < 0.0f) {
        ship.targetPosition = e->position + e->up * e->boundsMax.y + e->up * kEscortHover;
        ship.aiMode = AiGoToPoint;
    }
}

void routineSwitches(Ship& ship) {
    const Ship* target = ship.target;
    if (target == nullptr || isMissile(ship)) return;
    const int routine = ship.aiRoutine;
    if (ship.aiMode == AiPatrolOut || ship.aiMode == AiReturnHome) {
        if (routine >= 0 && routine <= 2) {
            if (distanceTo(ship, *target) < kAiEngageRange) chooseMode(ship);
        } else if (routine == 3) {
            if (chance(10) && distanceTo(ship, *target) < kAiAmbushRange) chooseMode(ship);
        }
        return;
    }
    if (routine == 3) {
        if (chance(10) && distanceTo(ship, *target) > kAiAmbushRange) {
            ship.aiMode = AiPatrolOut;
            ship.aiTimer = newTimer(200);
        }
    } else if (routine == 4 && ship.level != nullptr) {
        escort(ship);
    }
}

void phaseEnd(Ship& ship) {
    switch (ship.aiMode) {
        case AiAttack: {
            if (ship.target == nullptr) {
                chooseMode(ship);
                break;
            }
            int routine = ship.aiRoutine;
            if (routine == 2) routine = aiDifficulty(ship) == AiAce ? 3 : 0;
            if (routine == 0 || routine == 1 || routine == 4) {
                ship.aiMode = AiWander;
                ship.aiTimer = newTimer(200);
            } else if (routine == 3) {
                chooseMode(ship);
                ship.aiTimer = newTimer(200);
            } else {
                ship.aiTimer = newTimer(200);  // relentless: the attack goes on
            }
            break;
        }
        case AiWander:
            chooseMode(ship);
            ship.aiTimer = newTimer(400);
            break;
        case AiPatrolOut:
            ship.aiMode = AiReturnHome;
            ship.aiTimer = newTimer(200);
            break;
        case AiReturnHome:
            ship.aiMode = AiPatrolOut;
            ship.aiTimer = newTimer(100);
            break;
        default: ship.aiTimer = 200; break;
    }
}

// Jump-out flight: face the stored direction, then leave at full jump speed.
void jumpOut(Ship& ship) {
    if (length(ship.desiredDirection) < kShortDirection) ship.desiredDirection = {0.0f, 0.0f, 1.0f};
    normalise(ship.desiredDirection);
    steerTowards(ship);
    ship.thrustForward();
    if (dot(ship.desiredDirection, ship.forward) > kAligned) ship.velocity = ship.forward * kAiJumpSpeed;
}

// The level notes, for the player and for every ship under attack, the
// nearest ship attacking it.
void noteEngagement(Ship& ship) {
    auto forgetStale = [](Ship& attacked) {
        if (attacked.engagedBy != nullptr && !aiEngages(*attacked.engagedBy, attacked)) attacked.engagedBy = nullptr;
    };
    if (ship.level != nullptr && ship.level->playerShip != nullptr) forgetStale(*ship.level->playerShip);
    Ship* target = ship.target;
    if (target == nullptr) return;
    forgetStale(*target);
    if (!aiEngages(ship, *target)) return;
    const Ship* noted = target->engagedBy;
    if (noted == nullptr || distanceTo(ship, *target) < distanceTo(*noted, *target)) target->engagedBy = &ship;
}

}  // namespace

int aiDifficulty(const Ship& ship) { return ship.level != nullptr ? ship.level->difficulty : AiVeteran; }

int aiRandom(int n) { return n > 0 ? gameRandom() % n : 0; }

bool aiEngages(const Ship& attacker, const Ship& target) {
    return attacker.aiControlled && attacker.aiMode == AiAttack && attacker.target == &target &&
           attacker.deathTimer == 0 && attacker.flightState != Dormant;
}

void selectTarget(Ship& ship) {
    SolarSystem* level = ship.level;
    if (level == nullptr) {
        ship.target = nullptr;
        return;
    }
    if (ship.aiRoutine == 4) {
        ship.target = level->playerShip != &ship ? level->playerShip : nullptr;
        return;
    }
    Ship* found = nearest(ship, true);
    ship.target = found != nullptr ? found : nearest(ship, false);
}

void chooseMode(Ship& ship) {
    selectTarget(ship);
    if (ship.target != nullptr) ship.aiMode = AiAttack;
    else ship.aiMode = ship.aiMode == AiReturnHome ? AiPatrolOut : AiReturnHome;
    ship.aiTimer = newTimer(200);
}

void steerTowards(Ship& ship) {
    const Vector3& d = ship.desiredDirection;
    const float a = dot(d, ship.up);
    const float b = dot(d, ship.side);
    float p = std::clamp(a / kSteerFull, -1.0f, 1.0f);
    float q = std::clamp(b / kSteerFull, -1.0f, 1.0f);
    // Straight behind there is nothing off-axis to turn by, and a ship sent
    // back along its own track would fly on for ever: it pulls up instead.
    if (dot(d, ship.forward) < 0.0f && std::fabs(a) < kStraightBehind && std::fabs(b) < kStraightBehind) p = 1.0f;
    if (!isMissile(ship)) {
        p = std::min(p, kTurnCap);
        q = std::min(q, kTurnCap);
    }
    const float dampA = (1.0f - std::min(1.0f, std::fabs(a) / kDampRange)) * kDamp;
    const float dampB = (1.0f - std::min(1.0f, std::fabs(b) / kDampRange)) * kDamp;
    ship.angularThrust.y = -ship.rotationSpeed * q - ship.angularVelocity.y * dampB;
    ship.angularThrust.x = ship.rotationSpeed * p - ship.angularVelocity.x * dampA;
}

void aiTick(Ship& ship) {
    if (ship.target == nullptr && !isMissile(ship) && aiRandom(20) != 0) selectTarget(ship);
    if (ship.aiRoutine < 0) {
        jumpOut(ship);
        return;
    }
    actByMode(ship);
    routineSwitches(ship);
    noteEngagement(ship);
    if (length(ship.desiredDirection) < kShortDirection) ship.desiredDirection = {0.0f, 0.0f, 1.0f};
    normalise(ship.desiredDirection);
    if (--ship.aiTimer < 0) phaseEnd(ship);
    if (ship.aiMode != AiWander) steerTowards(ship);
}
