/*
 * Keeps the level's target candidates and the player's target in step with what the camera sees.
 * scanTargets runs once per frame and passes each level ship to scanShip, which either marks it
 * through markCandidate or drops it through removeCandidate, and may voice a threat. The flags it
 * builds in level.targeting are compared with a copy taken before the scan, so a line is said only
 * when its flag turns on. automaticTargetStep and lockToneAndCooldownStep run every tick: the
 * first picks the head of the candidate list once both its counters pass 45, and the second paces
 * the lock tone and counts the voice cooldowns down.
 */
#include "space/Targeting.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundSystem.h"
#include "math/Random.h"
#include "space/SolarSystem.h"
#include "space/TargetView.h"

namespace {

constexpr int kAutoTargetTicks = 45;  // both counters past this: the first candidate is chosen
constexpr int kLockToneEffect = 16;
constexpr int kCallOutCooldown = 300;
constexpr int kThreatRange = 2000, kCloseThreat = 1000;
constexpr int kThreatBehindFar = 34, kThreatBehindClose = 35;
constexpr int kThreatLeftFirst = 36, kThreatLeftLines = 4;
constexpr int kThreatRightFirst = 40, kThreatRightLines = 3;
constexpr int kHostileInRangeVoice = 6;
constexpr int kHostileInViewFirst = 25, kHostileInViewLines = 5;

bool inCandidates(const SolarSystem& level, const Ship* ship) {
    return std::find(level.targetCandidates.begin(), level.targetCandidates.end(), ship) !=
           level.targetCandidates.end();
}

void sayLine(SolarSystem& level, int line) {
    if (level.soundBank != nullptr) level.soundBank->playVoice(line);
}

// One threat flag: the line is said when the flag was clear in the last
// scan and no call-out is cooling down.
void callOut(SolarSystem& level, bool previous, bool& flag, int line) {
    // The cooldown counts down every tick in lockToneAndCooldownStep and can go below zero, hence
    // the test against 1. The flag is set even when nothing is said, so a threat still present in
    // the next scan stays silent.
    if (level.voiceCooldown < 1 && !previous) {
        sayLine(level, line);
        level.voiceCooldown = kCallOutCooldown;
    }
    flag = true;
}

void threatCallOut(SolarSystem& level, const Ship& player, const Ship& ship, const Vector3& toShip,
                   const Vector3& viewDirection, const TargetingState& previous) {
    if (ship.aiMode != 0 || (ship.allegiance != 0 && ship.allegiance != 1) || ship.playerDistance >= kThreatRange ||
        ship.isStation())
        return;
    // playerDistance holds the truncated length, so the float length is taken again for the unit
    // vector; a ship exactly at the eye gives no direction and is skipped.
    const float distance = length(toShip);
    if (distance <= 0.0f) return;
    const Vector3 u = toShip / distance;
    // With unit vectors, 0.6 is a cone of about 53 degrees around the line from the eye to the
    // ship.
    if (dot(ship.forward, u) <= 0.6f) return;  // not coming at the player
    TargetingState& now = level.targeting;
    if (dot(viewDirection, u) < -0.35f) {
        callOut(level, previous.threatBehind, now.threatBehind,
                ship.playerDistance < kCloseThreat ? kThreatBehindClose : kThreatBehindFar);
    } else if (dot(player.side, u) < -0.3f) {
        callOut(level, previous.threatLeft, now.threatLeft, kThreatLeftFirst + gameRandom() % kThreatLeftLines);
    } else if (dot(player.side, u) > 0.3f) {
        callOut(level, previous.threatRight, now.threatRight, kThreatRightFirst + gameRandom() % kThreatRightLines);
    }
}

// A visible ship ahead: joins the candidates (the first one of an empty
// list becomes the target at once) and takes its marker.
void markCandidate(SolarSystem& level, Ship& player, Ship& ship, const Vector3& window) {
    // A marker row above kNoMarker means the ship was marked in an earlier scan, so only new
    // candidates are added, and the list check keeps repeats out.
    if (ship.markerY <= kNoMarker && !inCandidates(level, &ship)) {
        if (level.targetCandidates.empty()) {
            player.target = &ship;
            player.lockCounter = 0;
        }
        level.targetCandidates.push_back(&ship);
        // The new ship is at the front only when the list was empty, so candidateTicks restarts
        // only with a new first candidate, the count automaticTargetStep compares with 45.
        if (level.targetCandidates.front() == &ship) level.targeting.candidateTicks = 0;
    }
    ship.markerX = static_cast<int>(window.x);
    ship.markerY = static_cast<int>(window.y);
    ship.markerDepth = window.z;
}

// Step 2 of the scan for one ship: it becomes or stays a candidate, or is
// dropped (a threat behind or beside may be called out first).
void scanShip(SolarSystem& level, Ship& player, Ship& ship, const Vector3& eye, const Vector3& viewDirection,
              const TargetView& view, const TargetingState& previous) {
    // The player, ships it carries, ships of negative allegiance and dying ships are never
    // candidates.
    if (&ship == &player || ship.carrier == &player || ship.allegiance < 0 || ship.deathTimer != 0) {
        removeCandidate(level, ship);
        return;
    }
    const Vector3 toShip = ship.position - eye;
    // Stored on the ship so threatCallOut can compare it with 1000 and 2000.
    ship.playerDistance = static_cast<int>(length(toShip));
    if (ship.playerDistance > ship.detectionRange) {
        removeCandidate(level, ship);
        return;
    }
    const bool hostile = ship.allegiance != player.allegiance;
    if (hostile) level.targeting.hostileInRange = true;
    if (dot(viewDirection, toShip) > 0.5f) {
        Vector3 window;
        const bool onScreen = view.project(ship.position + ship.rotatedCentre, window) && window.x > 0 &&
                              window.x < static_cast<float>(view.width()) && window.y > 0 &&
                              window.y < static_cast<float>(view.height());
        // The current target, once its lock counter passes 1, skips the visibility test, so the
        // lock holds while the ship is hidden as long as it projects inside the window.
        const bool lockedOn = player.lockCounter > 1 && player.target == &ship;
        if (!onScreen || ship.flightState == Dormant || !(lockedOn || view.shipVisible(ship, window))) {
            removeCandidate(level, ship);
            return;
        }
        if (hostile) level.targeting.hostileInView = true;
        markCandidate(level, player, ship, window);
        return;
    }
    threatCallOut(level, player, ship, toShip, viewDirection, previous);
    removeCandidate(level, ship);
}

}  // namespace

void removeCandidate(SolarSystem& level, Ship& ship) {
    // Only marked ships are searched for; kDroppedMarker lies below kNoMarker, so removing the
    // same ship again skips the search.
    if (ship.markerY > kNoMarker) std::erase(level.targetCandidates, &ship);
    ship.markerY = kDroppedMarker;
}

void scanTargets(SolarSystem& level, const Vector3& eye, const Vector3& viewDirection, const TargetView& view) {
    Ship* player = level.playerShip;
    if (player == nullptr) return;
    // Copied before the flags are cleared: the call-outs compare this copy with the flags the scan
    // sets.
    const TargetingState previous = level.targeting;
    TargetingState& now = level.targeting;
    now.hostileInRange = now.hostileInView = now.threatBehind = now.threatLeft = now.threatRight = false;
    // By index: a voice line cannot add ships, but the list is the level's.
    for (size_t i = 0; i < level.ships.size(); ++i)
        scanShip(level, *player, *level.ships[i], eye, viewDirection, view, previous);
    // The target's marker is shown this frame.
    if (player->target != nullptr && player->target->markerY > kNoMarker) now.targetUnseenTicks = 0;
    if (now.hostileInRange && !previous.hostileInRange)
        sayLine(level, now.hostileInView && !previous.hostileInView
                           ? kHostileInViewFirst + gameRandom() % kHostileInViewLines
                           : kHostileInRangeVoice);
}

void automaticTargetStep(SolarSystem& level) {
    TargetingState& t = level.targeting;
    Ship* player = level.playerShip;
    // Nothing here resets the counters, so past tick 45 the choice repeats every tick until a scan
    // sees the target or a new first candidate restarts candidateTicks. A first candidate no
    // longer in the level clears the target.
    t.targetUnseenTicks += 1;
    t.candidateTicks += 1;
    if (player != nullptr && t.targetUnseenTicks > kAutoTargetTicks && t.candidateTicks > kAutoTargetTicks &&
        !level.targetCandidates.empty()) {
        Ship* first = level.targetCandidates.front();
        player->target = level.containsShip(first) ? first : nullptr;
        player->lockCounter = 0;
    }
}

void lockToneAndCooldownStep(SolarSystem& level) {
    TargetingState& t = level.targeting;
    Ship* player = level.playerShip;
    if (player != nullptr && player->lockCounter > 0) {
        if (t.lockToneCountdown == 0) {
            if (level.soundBank != nullptr) level.soundBank->playEffect(kLockToneEffect);
            // The gap shrinks as the lock builds: lockCounter 9 gives 15*36/45 = 12 ticks, and a
            // full lock of 45 gives 0, raised to 4.
            t.lockToneCountdown = std::max(4, 15 * (kLockFull - player->lockCounter) / kLockFull);
        }
        t.lockToneCountdown -= 1;
    }
    // Both count down every tick with no floor; callOut treats anything below 1 as ready.
    level.voiceCooldown -= 1;
    t.inRangeCooldown -= 1;
}
