/*
 * Applies a mission's rules while it is flown, through the level's triggers, its ships and the
 * missionEndCountdown pointer. Each tick, triggerStep walks the triggers in list order. An unfired
 * trigger whose sphere holds the player's ship is tested by conditionHolds and, if it asks, by
 * voice silence, then plays its voice, applies its action and is marked fired. Ending actions,
 * destroyed ships and an expired time limit all end in the countdown becoming kEvaluate.
 * timeLimitStep counts a negative countdown up to that point. restartLevel unfires every trigger
 * and sets the countdown back to kRunning. With a null countdown pointer, writes are dropped and
 * reads give kRunning.
 */
#include "space/MissionRuntime.h"

#include <string>

#include "audio/SoundSystem.h"
#include "math/Random.h"
#include "space/Laser.h"
#include "space/Ship.h"
#include "space/ShipAi.h"
#include "space/SolarSystem.h"

namespace {

// The interaction value that condition 5 waits for.
constexpr int kBombPlaced = 2;
constexpr float kMovingSpeed = 0.1f;  // condition 4: an "icarus" counts only while moving

// Strictly inside: a point exactly at the radius is outside, the same rule triggerStep uses for
// the player's ship.
bool insideSphere(const Vector3& point, const Trigger& trigger) {
    return length(point - trigger.position) < trigger.radiusValue();
}

bool contains(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

// Condition 3: dormant hostiles count, only detonating ones do not.
bool sphereClear(const SolarSystem& level, const Trigger& trigger) {
    for (const auto& ship : level.ships)
        if (isHostile(*ship) && ship->flightState != Detonating && insideSphere(ship->position, trigger)) return false;
    return true;
}

bool playerShipDocked(const SolarSystem& level) {
    const Ship* ship = level.playerShip;
    if (ship == nullptr) return false;
    // Substring tests on the model path: any path containing "dock" counts, and an "icarus" counts
    // only at a speed of at least kMovingSpeed.
    return contains(ship->modelPath, "dock") ||
           (contains(ship->modelPath, "icarus") && length(ship->velocity) >= kMovingSpeed);
}

void wakeFromDormancy(Ship& ship) {
    // Ships that are not dormant are left as they are.
    if (ship.flightState != Dormant) return;
    // A carried ship (a turret) goes back onto its carrier, not loose into space.
    ship.flightState = ship.carrier != nullptr || ship.isTurret ? Attached : FreeFlight;
}

void setCountdown(SolarSystem& level, int value) {
    if (level.missionEndCountdown != nullptr) *level.missionEndCountdown = value;
}

int countdownOf(const SolarSystem& level) {
    return level.missionEndCountdown != nullptr ? *level.missionEndCountdown : mission::kRunning;
}

}  // namespace

bool isHostile(const Ship& ship) { return ship.aiControlled != 0 && (ship.allegiance == 0 || ship.allegiance == 1); }

bool isActive(const Ship& ship) { return ship.flightState != Detonating && ship.flightState != Dormant; }

bool anyActiveHostile(const SolarSystem& level) {
    for (const auto& ship : level.ships)
        if (isHostile(*ship) && isActive(*ship)) return true;
    return false;
}

// interaction matters only for conditions 1 and 5. Condition 0 and unknown codes always hold, so
// such a trigger fires on entry.
bool conditionHolds(const SolarSystem& level, const Trigger& trigger, uint8_t interaction) {
    using namespace mission;
    switch (trigger.condition) {
        case kConditionInteraction1: return interaction == 1;
        case kConditionNoActiveHostile: return !anyActiveHostile(level);
        case kConditionSphereClear: return sphereClear(level, trigger);
        case kConditionDockedShip: return playerShipDocked(level);
        case kConditionBombPlaced: return interaction == kBombPlaced;
        default: return true;
    }
}

void wakeShip(Ship& ship) {
    // chooseMode runs while the ship may still be dormant, and only then does wakeFromDormancy
    // change its flight state.
    chooseMode(ship);
    wakeFromDormancy(ship);
}

void applyTriggerAction(SolarSystem& level, const Trigger& trigger) {
    using namespace mission;
    switch (trigger.action) {
        case kActionEndMission: requestMissionEnd(level); break;
        case kActionWakeInSphere:
            // Every AI ship whose home lies in the sphere gets chooseMode, even one that has flown
            // far away or was never dormant.
            for (size_t i = 0; i < level.ships.size(); ++i) {
                Ship& ship = *level.ships[i];
                if (ship.aiControlled && insideSphere(ship.homePosition, trigger)) wakeShip(ship);
            }
            break;
        case kActionAllWander:
            for (const auto& ship : level.ships)
                if (ship->aiControlled) ship->aiMode = kWanderMode;
            break;
        case kActionWakeDormant:
            for (size_t i = 0; i < level.ships.size(); ++i) {
                Ship& ship = *level.ships[i];
                // Each dormant ship wakes, then a coin flip either sends it wandering or lets
                // chooseMode pick its mode.
                if (ship.flightState != Dormant) continue;
                wakeFromDormancy(ship);
                if (gameRandom() % 2 == 0) ship.aiMode = kWanderMode;
                else wakeShip(ship);
            }
            break;
        case kActionTimeLimit:
            // Only a running mission starts the limit, so a second action 5 does not restart a
            // limit already counting or an end already under way.
            if (countdownOf(level) == kRunning) setCountdown(level, -kTimeLimitFrames);
            break;
        default: break;
    }
}

void triggerStep(SolarSystem& level, const MissionSenses& senses) {
    // Without a player ship no trigger can be entered, so nothing fires.
    if (level.playerShip == nullptr) return;
    // By index: an action may wake ships but never adds triggers.
    for (size_t i = 0; i < level.triggers.size(); ++i) {
        Trigger& trigger = *level.triggers[i];
        if (trigger.fired) continue;
        const float d = length(level.playerShip->position - trigger.position);
        // Written as a negated test, so a NaN distance also counts as outside.
        if (!(trigger.radiusValue() > d)) continue;
        // A trigger that asks for silence still needs its condition: it
        // waits for both.
        bool ok = conditionHolds(level, trigger, senses.interaction);
        if (trigger.requireSilence != 0) ok = ok && senses.voiceChannelFree;
        if (!ok) continue;  // tried again next tick
        // Without a loaded line for the slot the trigger fires silently.
        if (trigger.soundIndex >= 0 && level.soundBank != nullptr)
            level.soundBank->playVoice(mission::kFirstTriggerVoice + trigger.soundIndex);
        applyTriggerAction(level, trigger);
        // The trigger is marked fired after its action, so it fires once until restartLevel clears
        // the flag.
        trigger.fired = 1;
        if (level.playerShip == nullptr) return;
    }
}

void requestMissionEnd(SolarSystem& level) {
    // The end screen, once running, is not started again: a won mission
    // stays won when the player dies during "Mission Accomplished".
    if (countdownOf(level) <= 0) setCountdown(level, mission::kEvaluate);
}

void missionShipDestroyed(SolarSystem& level, const Ship& ship) {
    // With objective 0, only the player's death ends the mission.
    if (level.missionObjective == mission::kObjectiveDestroyHostiles && !anyActiveHostile(level))
        requestMissionEnd(level);
    if (&ship == level.playerShip) requestMissionEnd(level);
}

void timeLimitStep(SolarSystem& level, int& countdown) {
    // Zero and positive values belong to a running mission or the end screen, not to a time limit.
    if (countdown >= 0) return;
    // From -1900, 1899 calls bring the countdown to -1, and the next call expires it. Its
    // increment to 0 is then overwritten with kEvaluate.
    const bool expired = countdown == -1;
    ++countdown;
    // Without a trigger there is no zone: the limit only ends the mission.
    const Trigger* zone = level.triggers.empty() ? nullptr : level.triggers.front().get();
    if (expired) {
        countdown = mission::kEvaluate;
        if (zone == nullptr) return;
        for (size_t i = 0; i < level.ships.size(); ++i) {
            Ship& ship = *level.ships[i];
            // At expiry, every ship in the first trigger's sphere whose deathTimer is 0 is
            // destroyed.
            if (ship.deathTimer == 0 && insideSphere(ship.position, *zone)) shipDestroyed(level, ship);
        }
        return;
    }
    for (size_t i = 0; i < level.ships.size(); ++i) {
        Ship& ship = *level.ships[i];
        // Before expiry, only neutral ships without berths are candidates, and each is lost only
        // when gameRandom() returns 0.
        if (ship.allegiance >= 0 || !ship.berths.empty()) continue;
        if (gameRandom() != 0) continue;
        if (zone != nullptr && ship.deathTimer == 0 && insideSphere(ship.position, *zone)) shipDestroyed(level, ship);
    }
}

void restartLevel(SolarSystem& level) {
    for (const auto& owned : level.ships) {
        Ship& ship = *owned;
        ship.target = nullptr;
        ship.missileTarget = nullptr;
        ship.velocity.zero();
        ship.thrust.zero();
        ship.angularVelocity.zero();
        ship.angularThrust.zero();
        ship.aiTimer = 0;
        // A free ship is placed back at its home position.
        if (ship.carrier == nullptr) {
            ship.placeAt(ship.homePosition, nullptr);
            continue;
        }
        // A ship on a carrier stays on it: reset would let it loose.
        Ship* carrier = ship.carrier;
        ship.reset();
        if (ship.flightState != Dormant) ship.flightState = Attached;
        ship.carrier = carrier;
    }
    // Cleared together with every ship's target, so no list still points at targets from before
    // the restart.
    level.targetCandidates.clear();
    for (const auto& trigger : level.triggers) trigger->fired = 0;
    setCountdown(level, mission::kRunning);
}
