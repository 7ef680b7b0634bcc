/*
 * Places the space cameras: a chase view behind the ship, seat views from a pose in the ship's
 * world frame or in its interior frame, and per-tick upkeep of steering and look offsets. Ships
 * with berths use interior axes with x to the left and z forward, while others use x forward and z
 * along side. For that reason interiorToSpace, the seat frames and the seat yaw turn all branch on
 * hasBerths. Both seat views go through one shared routine.
 */
#include "space/CameraRig.h"

#include <algorithm>
#include <cmath>

#include "space/Ship.h"

namespace {

constexpr float kChaseBack = 2.9f;   // collision radii behind a live ship
constexpr float kChaseAbove = 0.85f;
constexpr float kDyingBack = 2.0f;   // collision radii behind and above a dying one
constexpr float kChaseLookAhead = 1000.0f;
constexpr float kShakeScale = 25.0f;

// Rounding can push a dot product of unit vectors just past 1, where asin would give NaN.
float safeAsin(float v) { return std::asin(std::clamp(v, -1.0f, 1.0f)); }

}  // namespace

bool hasBerths(const Ship& ship) { return !ship.berths.empty(); }

Vector3 interiorToSpace(const Ship& ship, const Vector3& e) {
    if (hasBerths(ship)) return ship.position - ship.side * e.x + ship.up * e.y + ship.forward * e.z;
    return ship.position + ship.forward * e.x + ship.up * e.y + ship.side * e.z;
}

// Holding zoom halves the field: 60 becomes 30.
float spaceFieldOfView(float fovSetting, bool zoomHeld) { return zoomHeld ? fovSetting * 0.5f : fovSetting; }

bool usesChaseCamera(int cameraMode, bool piloting) { return piloting && cameraMode == 2; }

// A pilot in camera mode 1 gets neither the chase camera nor the interior.
bool drawsInterior(int cameraMode, bool piloting) { return !piloting || cameraMode == 0; }

Vector3 chaseDirection(const Ship& ship, int mouseType, const LookAngles& look) {
    Vector3 d = ship.forward;
    // Look angles steer the chase only in mouse type 1, with pitch about side applied before yaw
    // about up.
    if (mouseType == 1) {
        d = rotateAbout(d, ship.side, look.pitch);
        d = rotateAbout(d, ship.up, look.yaw);
    }
    return d;
}

CameraView chaseView(const Ship& ship, const Vector3& direction) {
    const float r = ship.collisionRadius;
    // A dying ship is watched from 2 radii behind and above, looking at it. A live ship is watched
    // from 2.9 radii back along direction and 0.85 above, looking 1000 ahead; with radius 10 the
    // eye sits 29 back and 8.5 up.
    if (ship.deathTimer > 0)
        return {ship.position - ship.forward * (r * kDyingBack) + ship.up * (r * kDyingBack), ship.position, ship.up};
    return {ship.position - direction * (r * kChaseBack) + ship.up * (r * kChaseAbove),
            ship.position + direction * kChaseLookAhead, ship.up};
}

SeatPose forwardSeatPose(const Ship& ship) {
    SeatPose pose;
    // Non-berth ships get the turn that seatViewInFrame takes off again for them.
    if (!hasBerths(ship)) pose.yaw = kSeatYawTurn;
    return pose;
}

namespace {

// The ship's frame as the seat camera sees it.
struct SeatFrame {
    Vector3 position, forward, up, side;
    bool berths = false;
    bool turret = false;
};

CameraView seatViewInFrame(const SeatFrame& f, const SeatPose& pose, int mouseType, const LookAngles& look,
                           float shakeAmount, const Vector3& shake) {
    const Vector3& e = pose.eye;
    Vector3 eye = f.berths ? f.position - f.side * e.x + f.up * e.y + f.forward * e.z
                           : f.position + f.forward * e.x + f.up * e.y + f.side * e.z;  // as interiorToSpace
    const LookAngles extra = mouseType == 1 ? look : LookAngles{};
    float yaw = pose.yaw + pose.yawOffset + extra.yaw;
    if (!f.berths) yaw -= kSeatYawTurn;
    Vector3 direction = rotateAbout(f.forward, f.side, pose.pitch + pose.pitchOffset + extra.pitch);
    direction = rotateAbout(direction, f.up, yaw);
    // Shake moves only the eye, only for non-berth, non-turret ships, and is scaled by 25.
    if (!f.berths && !f.turret && shakeAmount > 0) eye += shake * kShakeScale;
    // The target lies one direction length past the eye.
    return {eye, eye + direction, f.up};
}

}  // namespace

CameraView seatView(const Ship& ship, const SeatPose& pose, int mouseType, const LookAngles& look,
                    float shakeAmount, const Vector3& shake) {
    const SeatFrame frame{ship.position, ship.forward, ship.up, ship.side, hasBerths(ship), ship.isTurret != 0};
    return seatViewInFrame(frame, pose, mouseType, look, shakeAmount, shake);
}

CameraView seatViewInInterior(const Ship& ship, const SeatPose& pose, int mouseType, const LookAngles& look) {
    // The interior's axes in the ship's frame: ships with berths have x to
    // the left and z forward, others x forward and z along side.
    const bool berths = hasBerths(ship);
    SeatFrame frame;
    frame.berths = berths;
    frame.turret = ship.isTurret != 0;
    frame.up = {0.0f, 1.0f, 0.0f};
    if (berths) {
        frame.forward = {0.0f, 0.0f, 1.0f};
        frame.side = {-1.0f, 0.0f, 0.0f};
    } else {
        frame.forward = {1.0f, 0.0f, 0.0f};
        frame.side = {0.0f, 0.0f, 1.0f};
    }
    return seatViewInFrame(frame, pose, mouseType, look, 0.0f, {});
}

SeatPose seatPoseAtPilotMarker(const Ship& ship, const Vector3& pilotMarker) {
    SeatPose pose;
    pose.eye = pilotMarker;
    pose.yaw = kSeatYawTurn;
    // Taking the seat turns the view along the ship: berthed ships by -yaw.
    pose.yawOffset = hasBerths(ship) ? -kSeatYawTurn : 0.0f;
    return pose;
}

void steeringOffsetUpkeep(ShipCamera& camera, LookAngles& look, const Ship& ship) {
    // asin of the last forward against the current side and up gives the angles the ship turned
    // since the previous call.
    const float turnX = safeAsin(dot(camera.lastForward, ship.side));
    const float turnY = safeAsin(dot(camera.lastForward, ship.up));
    // The turn is taken off the steering and look offsets, so they move opposite to the ship's
    // turn.
    camera.steerX -= turnX;
    camera.steerY += turnY;
    look.yaw -= turnX;
    look.pitch += turnY;
    // Storing the forward last means each call measures only the turn since the one before.
    camera.lastForward = ship.forward;
}
