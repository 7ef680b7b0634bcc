/*
 * Advances the player's body one tick: harmTick runs first, a dead body only sinks its camera, and
 * a living one falls, moves, collides with the platforms and has its contacts applied before
 * friction. Camera easing, hand weapons, sway, shake, shield recovery and head bob follow in a
 * fixed order; the seated tick keeps only the camera, weapon and shield parts.
 */
#include "interior/BodyTick.h"

#include <cmath>

#include "interior/Body.h"
#include "interior/PlayerDamage.h"
#include "interior/PlayerHandWeapons.h"
#include "math/Random.h"

namespace {

constexpr float kEyeEase = 1.2f;
constexpr float kTurnOffsetEase = 1.1f;
constexpr float kDeadEyeDrop = -2.2f;  // the camera sinks toward the floor
constexpr float kBigStepEase = 1.4f;
constexpr float kStepLag = 0.5f;       // steps up beyond this leave the camera behind
constexpr float kFrictionSideways = 1.44f;
constexpr float kFrictionVertical = 1.212f;
constexpr int kShieldRestDelay = 100;  // ticks without damage before the shield recovers
constexpr float kShakeRetarget = 0.1f;

Vector3 easeVector(const Vector3& a, const Vector3& b, float k) {
    return {approach(a.x, b.x, k), approach(a.y, b.y, k), approach(a.z, b.z, k)};
}

void easeEye(Body& body) { body.eyePosition = easeVector(body.eyePosition, body.position + body.eyeOffset, kEyeEase); }

// The move of this tick. While climbing the body leans into the ladder for
// the collision only, so it keeps touching it.
void moveAndCollide(Body& body, const PlatformList& platforms) {
    if (!body.climbing) body.acceleration.y -= Body::kGravity;
    body.velocity += body.acceleration;
    // previousPosition is saved before the move because the collision casts from it.
    body.previousPosition = body.position;
    body.position += body.velocity;
    const Vector3 lean = body.climbing ? body.facing() * body.walkSpeed : Vector3{};
    body.velocity += lean;
    collideBody(body, platforms);
    // The lean is taken off again, so the push toward the ladder never stays in the velocity.
    body.velocity -= lean;
}

void easeCamera(Body& body) {
    if (body.recoilCounter > 0) {
        // From recoilCounter 3 the weapon offset goes (0, 0.6, 1.0), (0, 0.3, 0.5), then (0, 0,
        // 0).
        const float c = static_cast<float>(--body.recoilCounter);
        body.weaponMotion.offset = {0.0f, 0.3f * c, 0.5f * c};
    }
    body.eyeOffset.y = std::sin(body.bobPhase * 0.5f) * 0.25f;
    easeEye(body);
    body.yawOffset = approach(body.yawOffset, body.yawOffsetTarget, kTurnOffsetEase);
    body.pitchOffset = approach(body.pitchOffset, body.pitchOffsetTarget, kTurnOffsetEase);
}

void applyContacts(Body& body) {
    if (body.hitFloor) {
        // step is how far the found ground lies above the body; only an upward step counts as
        // standing on ground.
        const float step = body.groundHeight - body.position.y;
        if (step > 0.0f) {
            // The body snaps up a step; the camera catches up over the next ticks.
            if (step > kStepLag) body.eyeOffset.y = -step;
            if (step > 1.0f) body.eyePosition.y = approach(body.eyePosition.y, body.groundHeight, kBigStepEase);
            body.onGround = 1;
        }
        // Any floor or ceiling contact sets the height and stops vertical motion, including rising
        // into a ceiling.
        body.position.y = body.groundHeight;
        body.velocity.y = 0.0f;
    }
    if (body.hitX) {
        body.position.x = body.wallX;
        body.velocity.x = 0.0f;
    }
    if (body.hitZ) {
        body.position.z = body.wallZ;
        body.velocity.z = 0.0f;
    }
}

void applyFriction(Body& body) {
    body.velocity.x /= kFrictionSideways;
    body.velocity.y /= kFrictionVertical;
    body.velocity.z /= kFrictionSideways;
    // Acceleration lasts one tick; controls and gravity rebuild it next tick.
    body.acceleration = {};
}

void settleWeaponSway(Body& body) {
    if (body.lookTimer > 0) --body.lookTimer;
    if (body.lookTimer == 0) body.weaponMotion.swayX = body.weaponMotion.swayY = 0.0f;
}

// Example: a draw of 75 with amount 2 gives 25 / 50 * 2 = 1.
float shakeDraw(float amount) { return static_cast<float>(gameRandom() % 100 - 50) / 50.0f * amount; }

void shakeWeapon(Body& body) {
    if (body.weaponShake <= 0.0f) return;
    body.shake = easeVector(body.shake, body.shakeTarget, 2.0f);
    // A new target is drawn only once the shake has come within 0.1 of the last one.
    if (length(body.shakeTarget - body.shake) >= kShakeRetarget) return;
    // Drawn one axis at a time, in order, from the game's one sequence.
    const float x = shakeDraw(body.weaponShake);
    const float y = shakeDraw(body.weaponShake);
    const float z = shakeDraw(body.weaponShake);
    body.shakeTarget = {x, y, z};
}

void recoverShield(Body& body) {
    // Once the count passes 100 the shield regains 1 per tick, up to maxShield.
    if (++body.ticksSinceDamage > kShieldRestDelay && body.shield < body.maxShield) ++body.shield;
}

void advanceBob(Body& body) {
    // Small input stops the bob at phase 0; otherwise the phase moves by the input, backward when
    // walking back.
    body.bobPhase = std::fabs(body.bobInput) < 0.1f ? 0.0f : body.bobPhase + body.bobInput;
    body.bobInput = 0.0f;
}

}  // namespace

void bodyTick(Body& body, const PlatformList& platforms) {
    harmTick(body);
    if (body.dead()) {
        body.eyeOffset.y = kDeadEyeDrop;
        easeEye(body);
        animateHandWeapons(body);
        return;
    }
    body.groundHeight = kNoGround;
    body.onGround = 0;
    moveAndCollide(body, platforms);
    easeCamera(body);
    applyContacts(body);
    applyFriction(body);
    animateHandWeapons(body);
    settleWeaponSway(body);
    shakeWeapon(body);
    recoverShield(body);
    advanceBob(body);
}

void seatedBodyTick(Body& body) {
    body.velocity = {};
    body.acceleration = {};
    body.eyeOffset = {};
    easeEye(body);
    body.yawOffset = approach(body.yawOffset, body.yawOffsetTarget, kTurnOffsetEase);
    body.pitchOffset = approach(body.pitchOffset, body.pitchOffsetTarget, kTurnOffsetEase);
    // Shots still in flight finish it, and a switch begun on foot completes.
    animateHandWeapons(body);
    settleWeaponSway(body);
    recoverShield(body);
}
