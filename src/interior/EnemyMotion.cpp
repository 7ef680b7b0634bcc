/*
 * Moves and turns an enemy for one tick. steerEnemy turns the offset between aim and the enemy's
 * frame into angular thrust; turnTurret then rebuilds a turret's frame from its mount and its
 * accumulated yaw and pitch, while moveEnemy integrates acceleration and velocity, collides the
 * body with the platforms, applies contacts and friction, and turns the frame by the angular
 * velocity. Both use the angularThrust that steerEnemy has just set, so steerEnemy is called
 * before them. turnAbout does each rotation through an axis-angle matrix.
 */
#include "interior/EnemyMotion.h"

#include <algorithm>
#include <cmath>

#include "interior/BodyTick.h"
#include "interior/Enemy.h"
#include "math/Matrix4.h"

namespace {

constexpr float kEnemySteerFull = 0.05f;    // aim off by this much turns at the full rate
constexpr float kEnemySteerDamped = 0.2f;   // below this the turn is damped
constexpr float kEnemySteerDamping = 0.6f;
constexpr float kEnemyUprightPitch = 0.8f;  // forward.y beyond this pitches back
constexpr float kEnemyUprightRoll = 0.3f;
constexpr float kEnemyRollSettle = 1.2f;
constexpr float kEnemyGravity = 0.15f;
constexpr float kEnemyFrictionSideways = 1.44f;
constexpr float kEnemyFrictionVertical = 1.212f;

float clampSteer(float v) { return std::clamp(v, -1.0f, 1.0f); }

void keepEnemyUpright(Enemy& e) {
    // forward.y above 0.8 or below -0.8 gets a full turnRate of pitch thrust back towards level.
    if (e.forward.y > kEnemyUprightPitch) e.angularThrust.x -= e.turnRate;
    else if (e.forward.y < -kEnemyUprightPitch) e.angularThrust.x += e.turnRate;
    if (e.side.y > kEnemyUprightRoll) {
        e.angularThrust.z += e.turnRate;
    } else if (e.side.y < -kEnemyUprightRoll) {
        e.angularThrust.z -= e.turnRate;
    } else {
        // Within ±0.3 the roll thrust is proportional: side.y = 0.15 gives half of turnRate, and
        // the roll velocity is divided by 1.2 each tick.
        e.angularThrust.z += e.turnRate * e.side.y / kEnemyUprightRoll;
        e.angularVelocity.z /= kEnemyRollSettle;
    }
}

void applyEnemyContacts(Enemy& e) {
    if (e.hitFloor) {
        // onGround is set only when the body had sunk below the ground; either way it is snapped
        // up to groundHeight.
        if (e.position.y < e.groundHeight) e.onGround = 1;
        e.position.y = e.groundHeight;
        e.velocity.y = 0.0f;
    }
    if (e.hitX) {
        // A wall hit snaps that axis to the wall coordinate and stops motion along it.
        e.position.x = e.wallX;
        e.velocity.x = 0.0f;
    }
    if (e.hitZ) {
        e.position.z = e.wallZ;
        e.velocity.z = 0.0f;
    }
}

}  // namespace

Vector3 turnAbout(const Vector3& v, const Vector3& axis, float angle) {
    Matrix4 m;
    axisAngleMatrix(m, angle, axis);
    return rotateDirection(m, v);
}

// Every mount is a right-handed frame (-side = up x forward), as the floor's
// is: a mirrored one would draw the model inside out and pitch the guns into
// the wall.
EnemyFrame turretMountFrame(int turretSide) {
    switch (turretSide) {
        case 1: return {{0, -1, 0}, {0, 0, 1}, {1, 0, 0}};
        case 2: return {{-1, 0, 0}, {0, 0, 1}, {0, -1, 0}};
        case 3: return {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}};
        case 4: return {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}};
        case 5: return {{0, 0, -1}, {-1, 0, 0}, {0, -1, 0}};
        // Side 0, and any side outside 1..5, gets the floor mount: up +y, forward +z, side -x.
        default: return {{0, 1, 0}, {0, 0, 1}, {-1, 0, 0}};
    }
}

void steerEnemy(Enemy& e) {
    const float a = dot(e.aim, e.up), b = dot(e.aim, e.side);
    // a is aim along up: a = 0.02 gives p = 0.4, so 0.4 of turnRate, and dampA = (1 - 0.1) * 0.6 =
    // 0.54 of the pitch velocity taken off; from a = 0.2 on there is no damping.
    const float p = clampSteer(a / kEnemySteerFull), q = clampSteer(b / kEnemySteerFull);
    const float dampA = (1.0f - std::min(1.0f, std::fabs(a) / kEnemySteerDamped)) * kEnemySteerDamping;
    const float dampB = (1.0f - std::min(1.0f, std::fabs(b) / kEnemySteerDamped)) * kEnemySteerDamping;
    e.angularThrust.y = -e.turnRate * q - e.angularVelocity.y * dampB;
    e.angularThrust.x = e.turnRate * p - e.angularVelocity.x * dampA;
    if (!e.isTurret) keepEnemyUpright(e);
}

void turnTurret(Enemy& e) {
    // The frame starts from the mount every tick, so rotation holds the turret's absolute yaw (y)
    // and pitch (x) against the mount.
    const EnemyFrame mount = turretMountFrame(e.turretSide);
    e.up = mount.up;
    e.forward = mount.forward;
    e.side = mount.side;
    e.angularVelocity += e.angularThrust;
    e.rotation += e.angularVelocity;
    if (e.rotation.x < 0.0f || e.rotation.x > kTurretPitchLimit) {
        // Pitch velocity is zeroed at the stop, so it does not keep building against the limit.
        e.rotation.x = std::clamp(e.rotation.x, 0.0f, kTurretPitchLimit);
        e.angularVelocity.x = 0.0f;
    }
    e.forward = turnAbout(e.forward, e.up, e.rotation.y);
    e.side = turnAbout(e.side, e.up, e.rotation.y);
    e.forward = turnAbout(e.forward, e.side, e.rotation.x);
    e.up = turnAbout(e.up, e.side, e.rotation.x);
}

void moveEnemy(Enemy& e, const PlatformList& platforms) {
    // Both are reset each tick for collideBody and applyEnemyContacts to set again.
    e.groundHeight = kNoGround;
    e.onGround = 0;
    // Acceleration is cleared after use, so gravity and the walking thrust count once per tick.
    if (!e.floater) e.acceleration.y -= kEnemyGravity;
    e.velocity += e.acceleration;
    e.previousPosition = e.position;
    e.position += e.velocity;
    collideBody(e, platforms);
    e.climbing = 0;  // enemies never take to ladders
    applyEnemyContacts(e);
    // Friction leaves about 69% of horizontal and about 82.5% of vertical velocity each tick.
    e.velocity.x /= kEnemyFrictionSideways;
    e.velocity.y /= kEnemyFrictionVertical;
    e.velocity.z /= kEnemyFrictionSideways;
    e.acceleration = {};
    // Turned as a ship turns: yaw, then pitch about the new side, then roll.
    e.angularVelocity += e.angularThrust;
    e.forward = turnAbout(e.forward, e.up, e.angularVelocity.y);
    e.side = turnAbout(e.side, e.up, e.angularVelocity.y);
    // Each turn uses the axes already turned by the one before: this pitch is about the side just
    // yawed.
    e.forward = turnAbout(e.forward, e.side, e.angularVelocity.x);
    e.up = turnAbout(e.up, e.side, e.angularVelocity.x);
    e.side = turnAbout(e.side, e.forward, e.angularVelocity.z);
    e.up = turnAbout(e.up, e.forward, e.angularVelocity.z);
}
