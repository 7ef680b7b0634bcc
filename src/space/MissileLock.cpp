// The player's missile lock: a counter that builds while the target stays
// in range and ahead, the wingman's in-range call, and the launch hint.
#include <algorithm>
#include <cmath>

#include "audio/SoundSystem.h"
#include "math/Random.h"
#include "space/Missile.h"
#include "space/Ship.h"
#include "space/SolarSystem.h"

namespace {

constexpr float kCallRange = 300.0f;
constexpr float kCallCone = 0.9f;
constexpr int kCallDelay = 60;  // ticks the target must stay in view
constexpr int kCallCooldown = 800;
constexpr int kFirstInRangeVoice = 32;  // "Sounds/inrange1.ogg", "Sounds/inrange2.ogg"
// facing is the cosine between the ship's forward axis and the direction to the target. A lock
// needs the target within 1500 and a cosine above 0.65, while the in-range call needs 300 and 0.9.
constexpr float kLockRange = 1500.0f;
constexpr float kLockCone = 0.65f;
constexpr int kHintLock = 200;
constexpr int kHintTicks = 60;
constexpr int kHintStock = 5;

bool isCandidate(const SolarSystem* level, const Ship* target) {
    if (level == nullptr) return false;
    const auto& list = level->targetCandidates;
    return std::find(list.begin(), list.end(), target) != list.end();
}

// Leaving the 300 radius clears the announced flag, so the next approach can bring the call again.
// Inside it, any failing condition restarts the count from zero.
void inRangeCall(Ship& ship, const Ship& target, float distance, float facing, MissileLockState& state) {
    if (distance >= kCallRange) {
        state.inRangeAnnounced = false;
        state.inRangeTicks = 0;
        return;
    }
    if (state.inRangeAnnounced || target.isStation() || facing <= kCallCone || state.inRangeCooldown >= 1) {
        state.inRangeTicks = 0;
        return;
    }
    // The count reaches 61 on the 61st tick in a row with the conditions held, and the call plays
    // then. The cooldown of 800 ticks then keeps it back.
    if (++state.inRangeTicks <= kCallDelay) return;
    state.inRangeTicks = 0;
    if (ship.level != nullptr && ship.level->soundBank != nullptr)
        ship.level->soundBank->playVoice(kFirstInRangeVoice + gameRandom() % 2);
    state.inRangeAnnounced = true;
    state.inRangeCooldown = kCallCooldown;
}

}  // namespace

bool missileLockStep(Ship& ship, MissileLockState& state, const MissileLockInput& input) {
    // The cooldown counts down every tick, even with no target. It stops at -1, so it never runs
    // down without bound over a long game.
    state.inRangeCooldown = std::max(state.inRangeCooldown - 1, -1);  // only "below 1" matters
    Ship* target = ship.target;
    if (target == nullptr || !input.piloting || target->allegiance == ship.allegiance) {
        ship.lockCounter = 0;
        return false;
    }
    const Vector3 to = target->position - ship.position;
    const float distance = length(to);
    // A target at exactly the ship's position counts as dead ahead.
    const float facing = distance > 0.0f ? dot(ship.forward, to / distance) : 1.0f;
    inRangeCall(ship, *target, distance, facing, state);

    // When missiles are not armed or none are left, the counter is neither reset nor advanced.
    if (input.missilesArmed && ship.missilesLeft > 0) {
        if (distance >= kLockRange || facing <= kLockCone) {
            ship.lockCounter = 0;
        } else if (ship.lockCounter == 0) {
            // A ship already destroyed (or out of the candidates) cannot be locked.
            if (isCandidate(ship.level, target) && target->deathTimer == 0 && nextMissileSlotFree(ship))
                ship.lockCounter = 1;
        } else {
            ++ship.lockCounter;
        }
    }

    // The hint needs a lock held for more than 200 ticks, a HUD notice unchanged for at least 60
    // ticks, and at least 5 missiles in stock. Every missile must also be idle, so it never shows
    // while one is flying or exploding.
    if (!input.hintMission || ship.lockCounter <= kHintLock || input.hintTicks < kHintTicks ||
        ship.missilesLeft < kHintStock)
        return false;
    return std::all_of(ship.missiles.begin(), ship.missiles.end(), [](const auto& m) { return missileIdle(*m); });
}
