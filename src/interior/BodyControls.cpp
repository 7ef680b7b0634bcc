/*
 * Turns one tick's held control slots and mouse motion into changes on the body: walking and
 * strafing add to acceleration, keys and the mouse turn yaw and pitch with pitch clamped, and both
 * set the hand weapon's walking flag and sway. The jump fires only on the press, through jumpHeld,
 * and the result hands the jump voice and the gun trigger to the caller.
 */
#include "interior/BodyControls.h"

#include <algorithm>
#include <cmath>

#include "interior/Body.h"
#include "math/Random.h"

namespace {

constexpr float kKeyTurn = 0.1f;       // radians per tick
constexpr float kKeySway = 0.1f;
constexpr float kClimbShare = 0.5f;    // of walkSpeed, upward on a ladder
constexpr int kFirstJumpVoice = 51;    // four jump voices, 51..54
constexpr float kLookSwayGain = 2.57f;
constexpr float kLookSwayLimit = 0.2f;
constexpr int kLookSwayTicks = 2;

void walk(Body& body, float sign, float bob) {
    // On a ladder, forward climbs and backward descends at half the walk speed, instead of moving
    // along the facing.
    if (body.climbing && sign > 0.0f) {
        body.acceleration.y += kClimbShare * body.walkSpeed;
    } else if (body.climbing) {
        body.acceleration.y -= kClimbShare * body.walkSpeed;
    } else {
        body.acceleration += body.facing() * (sign * body.walkSpeed);
    }
    body.bobInput = bob;
    body.weaponMotion.walking = true;
}

void strafe(Body& body, float sign, float bob) {
    // Adding kStrafeAngle to yaw points sideways; at yaw 0 sign +1 moves toward +x, since sin
    // 1.579 is about 1.
    const float angle = body.yaw + Body::kStrafeAngle;
    body.acceleration += Vector3{std::sin(angle), 0.0f, std::cos(angle)} * (sign * body.walkSpeed);
    body.bobInput = bob;
    body.weaponMotion.walking = true;
}

void pitchBy(Body& body, float amount, float sway) {
    body.pitch = std::clamp(body.pitch + amount, -Body::kPitchLimit, Body::kPitchLimit);
    body.weaponMotion.swayY = sway;
}

void yawBy(Body& body, float amount, float sway) {
    body.yaw += amount;
    body.weaponMotion.swayX = sway;
}

// Off a ladder the jump only lets go; on the floor it lifts the body.
int jump(Body& body) {
    if (body.climbing) {
        body.climbing = 0;
        return 0;
    }
    if (!body.onGround) return 0;
    body.acceleration.y = Body::kJumpImpulse;
    return kFirstJumpVoice + gameRandom() % 4;
}

// The new sway replaces the current one only when it swings further.
void swayFromLook(float& sway, float turn) {
    // Example: turn 0.05 gives 0.1285; turn 0.1 gives 0.257, held to 0.2.
    const float candidate = std::clamp(kLookSwayGain * turn, -kLookSwayLimit, kLookSwayLimit);
    if (std::fabs(candidate) > std::fabs(sway)) sway = candidate;
}

}  // namespace

BodyControlResult applyBodyControls(Body& body, const ControlFlags& controls) {
    BodyControlResult result;
    // Cleared each tick, so the weapon walks only while a move key is held this tick.
    body.weaponMotion.walking = false;
    if (controls.held(SlotAccelerate)) walk(body, 1.0f, 1.0f);
    if (controls.held(SlotDecelerate)) walk(body, -1.0f, -1.0f);
    if (controls.held(SlotStrafeLeft)) strafe(body, 1.0f, -1.0f);
    if (controls.held(SlotStrafeRight)) strafe(body, -1.0f, 1.0f);
    if (controls.held(SlotPitchDown)) pitchBy(body, kKeyTurn, -kKeySway);
    if (controls.held(SlotPitchUp)) pitchBy(body, -kKeyTurn, kKeySway);
    if (controls.held(SlotTurnLeft)) yawBy(body, kKeyTurn, kKeySway);
    if (controls.held(SlotTurnRight)) yawBy(body, -kKeyTurn, -kKeySway);
    const bool jumpDown = controls.held(SlotFireLaser);
    // Only the tick the key goes down jumps; holding it does nothing more until it is released.
    if (jumpDown && !body.jumpHeld) result.jumpVoice = jump(body);
    body.jumpHeld = jumpDown;
    result.fireGun = controls.held(SlotFireGun);
    return result;
}

void mouseLookOnFoot(Body& body, float dx, float dy, float sensitivity, bool invertY) {
    if (invertY) dy = -dy;
    // Example: 90 pixels at sensitivity 2 turns 1 radian.
    const float turnX = dx * sensitivity / 180.0f, turnY = dy * sensitivity / 180.0f;
    body.yaw += turnX;
    body.pitch = std::clamp(body.pitch + turnY, -Body::kPitchLimit, Body::kPitchLimit);
    body.lookTimer = kLookSwayTicks;
    swayFromLook(body.weaponMotion.swayX, turnX);
    swayFromLook(body.weaponMotion.swayY, -turnY);
}
