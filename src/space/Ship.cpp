// The ship's per-tick rules: free flight, docking approach, the attached
// states, the network mirror, shield regeneration and the dying timeline.
#include "space/Ship.h"

#include <algorithm>
#include <cmath>

#include "space/ShipAi.h"
#include "space/SolarSystem.h"

namespace {

constexpr float kEase = 1.1f;         // docking and exhaust easing
constexpr float kMirrorEase = 1.05f;  // gentle pull toward the network state
constexpr float kMirrorCatchUp = 4.2f;
constexpr float kMirrorJump = 100.0f;  // farther than this the ship jumps
constexpr float kMirrorFar = 50.0f;
// Docking ends only when both the position and the forward axis are this close to their targets.
constexpr float kDockTolerance = 0.05f;

Vector3 approachVector(const Vector3& a, const Vector3& b, float k) {
    return {approach(a.x, b.x, k), approach(a.y, b.y, k), approach(a.z, b.z, k)};
}

}  // namespace

Vector3 rotateAbout(const Vector3& v, const Vector3& axis, float angle) {
    if (angle == 0.0f) return v;
    const float c = std::cos(angle), s = std::sin(angle);
    // This is Rodrigues' rotation, which assumes axis is unit length.
    return v * c + cross(axis, v) * s + axis * (dot(axis, v) * (1.0f - c));
}

ShipFrame dockSideFrame(int dockSide, const Vector3& f, const Vector3& u, const Vector3& s) {
    ShipFrame frame;
    frame.up = u;
    // Dock side 0 faces along the carrier's side axis and side 1 against it. Any other value takes
    // the carrier's forward and side.
    if (dockSide == 0) {
        frame.side = -f;
        frame.forward = s;
    } else if (dockSide == 1) {
        frame.side = f;
        frame.forward = -s;
    } else {
        frame.side = s;
        frame.forward = f;
    }
    return frame;
}

ShipFrame turretSideFrame(int turretSide, const Vector3& f, const Vector3& u, const Vector3& s) {
    ShipFrame frame;
    frame.forward = f;
    // Turret side 1 hangs upside down, sides 2 and 3 point their up along or against the carrier's
    // side, and any other value is upright.
    switch (turretSide) {
        case 1: frame.up = -u; frame.side = s; break;
        case 2: frame.up = s; frame.side = u; break;
        case 3: frame.up = -s; frame.side = u; break;
        default: frame.up = u; frame.side = s; break;
    }
    return frame;
}

Ship::Ship() {
    up = {0.0f, 1.0f, 0.0f};
    side = {-1.0f, 0.0f, 0.0f};
}

Ship::~Ship() {
    releaseTextures();
    releaseSounds();
}

void Ship::modelMatrix(float out[16]) const {
    const Vector3 left = -side;
    // The matrix is column-major and holds the basis left, up, forward with no translation.
    // Callers translate to the position themselves, as drawShieldFlash does.
    const float m[16] = {left.x, left.y, left.z, 0, up.x, up.y, up.z, 0, forward.x, forward.y, forward.z, 0, 0, 0, 0, 1};
    std::copy(m, m + 16, out);
}

// --- controls ---

void Ship::thrustForward() {
    // Only forward thrust raises the exhaust target. The other controls leave it.
    if (flightState != FreeFlight) return;
    thrust = forward * primaryThrust;
    exhaustTarget = 2.0f;
}
void Ship::thrustBackward() {
    if (flightState == FreeFlight) thrust = forward * -secondaryThrust;
}
void Ship::strafeLeft() {
    if (flightState == FreeFlight) thrust = side * -secondaryThrust;
}
void Ship::strafeRight() {
    if (flightState == FreeFlight) thrust = side * secondaryThrust;
}
void Ship::rollLeft(float amount) {
    if (flightState == FreeFlight) angularThrust.z -= rotationSpeed * amount;
}
void Ship::rollRight(float amount) {
    if (flightState == FreeFlight) angularThrust.z += rotationSpeed * amount;
}
void Ship::yawLeft(float amount) {
    // Turrets may yaw and pitch in any flight state. attachedStep turns that into aim angles.
    if (flightState == FreeFlight || isTurret) angularThrust.y += rotationSpeed * amount;
}
void Ship::yawRight(float amount) {
    if (flightState == FreeFlight || isTurret) angularThrust.y -= rotationSpeed * amount;
}
void Ship::pitchDown(float amount) {
    if (flightState == FreeFlight || isTurret) angularThrust.x -= rotationSpeed * amount;
}
void Ship::pitchUp(float amount) {
    if (flightState == FreeFlight || isTurret) angularThrust.x += rotationSpeed * amount;
}

// --- the tick ---

void Ship::update() {
    // A dying ship skips everything else, including AI, movement and shield regeneration.
    if (deathTimer >= 1) {
        dyingStep();
        if (deathTimer < kDeathEnd) weaponsTick(*this);  // bolts in flight still land
        return;
    }
    if (aiControlled) {
        // A dormant AI ship does not think, but its AI tick counters still advance.
        if (flightState != Dormant) aiTick(*this);
        ++aiTicks;
        ++aiQuietTicks;
    }
    ++tickCount;
    ++ticksSinceHit;
    exhaustLength = approach(exhaustLength, exhaustTarget, kEase);
    // rotatedCentre and the lights use the pose from before this tick's movement.
    rotatedCentre = modelToWorld(boxCentre);
    for (Light* light : lights)
        if (light != nullptr) light->position = light->homePosition = localToWorld(light->attachOffset);
    switch (flightState) {
        case FreeFlight: freeFlight(); break;
        case DockingApproach: dockingApproach(); break;
        case Attached: attachedStep(); break;
        default: break;
    }
    // The level is told after the movement step, so it sees the new position.
    if (level != nullptr) level->shipMoved(*this);
    // Once the regen delay has passed since the last hit, the shield regains one point per tick up
    // to maxShield.
    if (ticksSinceHit > kShieldRegenDelay && shield < maxShield) ++shield;
    weaponsTick(*this);
}

namespace {

// Turns a and b about axis by angle; one sine and cosine for both.
void turnPair(Vector3& a, Vector3& b, const Vector3& axis, float angle) {
    if (angle == 0.0f) return;
    // k = 1 - c is the Rodrigues term shared by both vectors.
    const float c = std::cos(angle), s = std::sin(angle), k = 1.0f - c;
    a = a * c + cross(axis, a) * s + axis * (dot(axis, a) * k);
    b = b * c + cross(axis, b) * s + axis * (dot(axis, b) * k);
}

}  // namespace

void Ship::rotateFrame(Vector3& f, Vector3& u, Vector3& s, const Vector3& angles) const {
    // Yaw about up, then pitch about the new side, then roll about the new
    // forward; each turns the two other axes.
    turnPair(f, s, u, angles.y);
    // Order matters: the pitch turns about the side already turned by the yaw, and the roll about
    // the twice-turned forward.
    turnPair(f, u, s, angles.x);
    turnPair(s, u, f, angles.z);
}

void Ship::normaliseFrame() {
    normalise(up);
    normalise(side);
    normalise(forward);
}

void Ship::freeFlight() {
    collisionBounce();
    // The mirror advances with this tick's thrust before the local state moves, so the local ship
    // can be pulled toward it below.
    if (isRemote) integrateMirror();
    velocity += thrust;
    position += velocity;
    // Friction divides velocity each tick, so with no thrust the speed shrinks geometrically.
    velocity /= spaceFriction;
    angularVelocity += angularThrust;
    angularVelocity += rotForce;
    rotateFrame(forward, up, side, angularVelocity);
    if (isRemote) convergeOnMirror();
    normaliseFrame();
    angularVelocity /= spaceRotationFriction;
    // Thrust lasts one tick, so the controls must be called every tick to keep pushing.
    angularThrust.zero();
    thrust.zero();
    // Berths follow the ship's position only: their offsets are not turned.
    for (LevelMarker& berth : berths) berth.position = berth.offset + position;
}

void Ship::integrateMirror() {
    if (flightState == FreeFlight) {
        remoteVelocity += thrust;
        remotePosition += remoteVelocity;
        remoteVelocity /= spaceFriction;
        remoteAngularVelocity += angularThrust;
        rotateFrame(remoteForward, remoteUp, remoteSide, remoteAngularVelocity);
        // A collapsed axis is reset before normalising, so it is never divided by a length near
        // zero.
        if (length(remoteUp) < 0.01f) remoteUp = {0.0f, 1.0f, 0.0f};
        if (length(remoteForward) < 0.01f) remoteForward = {0.0f, 0.0f, 1.0f};
        if (length(remoteSide) < 0.01f) remoteSide = {1.0f, 0.0f, 0.0f};
        normalise(remoteUp);
        normalise(remoteForward);
        normalise(remoteSide);
        remoteAngularVelocity /= spaceRotationFriction;
    } else if (flightState == Attached) {
        remoteAngularVelocity += angularThrust;
        remoteTurretAngles += remoteAngularVelocity;
        // Only the mirror's pitch is clamped. Its yaw is free.
        remoteTurretAngles.x = std::clamp(remoteTurretAngles.x, minTurretAngle, kMaxTurretPitch);
        remoteAngularVelocity /= spaceRotationFriction;
    }
}

void Ship::convergeOnMirror() {
    const float d = length(remotePosition - position);
    // More than 100 units apart, the ship jumps. More than 50, it catches up with the stronger
    // ease. Otherwise it eases gently.
    if (d > kMirrorJump) position = remotePosition;
    else position = approachVector(position, remotePosition, d > kMirrorFar ? kMirrorCatchUp : kMirrorEase);
    velocity = approachVector(velocity, remoteVelocity, kMirrorEase);
    angularVelocity = approachVector(angularVelocity, remoteAngularVelocity, kMirrorEase);
    const float c = dot(forward, remoteForward);
    // A negative dot product means the forward axes are more than 90 degrees apart, and the whole
    // frame snaps to the mirror's.
    if (c < 0.0f) {
        forward = remoteForward;
        up = remoteUp;
        side = remoteSide;
        return;
    }
    // Below 0.5, more than 60 degrees apart, the frame converges with the stronger ease.
    const float k = c < 0.5f ? kMirrorCatchUp : kMirrorEase;
    forward = approachVector(forward, remoteForward, k);
    up = approachVector(up, remoteUp, k);
    side = approachVector(side, remoteSide, k);
}

void Ship::dockingApproach() {
    position = approachVector(position, targetPosition, kEase);
    up = approachVector(up, targetUp, kEase);
    side = approachVector(side, targetSide, kEase);
    forward = approachVector(forward, targetForward, kEase);
    normaliseFrame();
    if (length(position - targetPosition) < kDockTolerance && length(forward - targetForward) < kDockTolerance)
        flightState = Attached;
}

void Ship::attachedStep() {
    if (carrier == nullptr) {
        // The carrier went away: the ship drifts on from where it is.
        flightState = FreeFlight;
        return;
    }
    // carrierOffset is in the carrier's local frame, so the ship follows the carrier's turns as
    // well as its movement.
    position = carrier->localToWorld(carrierOffset);
    if (!isTurret) {
        // A negative dock side keeps the ship's own orientation while attached.
        if (dockSide >= 0) {
            const ShipFrame frame = dockSideFrame(dockSide, carrier->forward, carrier->up, carrier->side);
            forward = frame.forward;
            up = frame.up;
            side = frame.side;
        }
        return;
    }
    if (isRemote) integrateMirror();
    const ShipFrame base = turretSideFrame(turretSide, carrier->forward, carrier->up, carrier->side);
    angularVelocity += angularThrust;
    // Aim angles live in rotation: x pitch, y yaw (radians).
    rotation.x += angularVelocity.x;
    rotation.y += angularVelocity.y;
    if (isRemote) {
        // A remote turret's aim is pulled toward the network angles after the local velocity has
        // been added.
        rotation.x = approach(rotation.x, remoteTurretAngles.x, kMirrorEase);
        rotation.y = approach(rotation.y, remoteTurretAngles.y, kMirrorEase);
        angularVelocity = approachVector(angularVelocity, remoteAngularVelocity, kMirrorEase);
    }
    // At a pitch stop the pitch velocity is zeroed, so the next tick does not start out pushing
    // past the stop.
    if (rotation.x < minTurretAngle || rotation.x > kMaxTurretPitch) {
        rotation.x = std::clamp(rotation.x, minTurretAngle, kMaxTurretPitch);
        angularVelocity.x = 0.0f;
    }
    forward = base.forward;
    up = base.up;
    side = base.side;
    // The turret yaws about the base up, then pitches about the side that the yaw has already
    // turned.
    forward = rotateAbout(forward, up, rotation.y);
    side = rotateAbout(side, up, rotation.y);
    forward = rotateAbout(forward, side, rotation.x);
    up = rotateAbout(up, side, rotation.x);
    normaliseFrame();
    angularVelocity /= spaceRotationFriction;
    angularThrust.zero();
}

void Ship::dyingStep() {
    if (deathTimer >= kDeathEnd) return;  // inert
    // Inside 2000 units, a dying station shakes the camera. At 1000 units s is 0.5: the shake is
    // 0.05 before tick 250, and at tick 350 it is 0.5 x (1 - 100/200) x 0.6 = 0.15, fading toward
    // tick 448.
    if (isStation() && camera != nullptr) {
        const float d = length(camera->eye - position);
        const float s = std::max(0.0f, 1.0f - d / 2000.0f);
        if (deathTimer < 250) camera->shake = s * 0.1f;
        else if (deathTimer <= 448) camera->shake = s * (1.0f - (deathTimer - 250) / 200.0f) * 0.6f;
        else camera->shake = 0.0f;
    }
    // The timer stops moving once it reaches kDeathEnd, because the return above comes first.
    ++deathTimer;
}
