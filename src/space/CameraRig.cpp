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

bool hasBerths(const Ship& ship) { return !ship.berths.empty(); }

float safeAsin(float v) { return std::asin(std::clamp(v, -1.0f, 1.0f)); }

}  // namespace

float spaceFieldOfView(float fovSetting, bool zoomHeld) { return zoomHeld ? fovSetting * 0.5f : fovSetting; }

bool usesChaseCamera(int cameraMode, bool piloting) { return piloting && cameraMode == 2; }

bool drawsInterior(int cameraMode, bool piloting) { return !piloting || cameraMode == 0; }

Vector3 chaseDirection(const Ship& ship, int mouseType, const LookAngles& look) {
    Vector3 d = ship.forward;
    if (mouseType == 1) {
        d = rotateAbout(d, ship.side, look.pitch);
        d = rotateAbout(d, ship.up, look.yaw);
    }
    return d;
}

CameraView chaseView(const Ship& ship, const Vector3& direction) {
    const float r = ship.collisionRadius;
    if (ship.deathTimer > 0)
        return {ship.position - ship.forward * (r * kDyingBack) + ship.up * (r * kDyingBack), ship.position, ship.up};
    return {ship.position - direction * (r * kChaseBack) + ship.up * (r * kChaseAbove),
            ship.position + direction * kChaseLookAhead, ship.up};
}

SeatPose forwardSeatPose(const Ship& ship) {
    SeatPose pose;
    if (!hasBerths(ship)) pose.yaw = kSeatYawTurn;
    return pose;
}

CameraView seatView(const Ship& ship, const SeatPose& pose, int mouseType, const LookAngles& look,
                    float shakeAmount, const Vector3& shake) {
    const Vector3& e = pose.eye;
    const bool berths = hasBerths(ship);
    Vector3 eye = berths ? ship.position - ship.side * e.x + ship.up * e.y + ship.forward * e.z
                         : ship.position + ship.forward * e.x + ship.up * e.y + ship.side * e.z;
    const LookAngles extra = mouseType == 1 ? look : LookAngles{};
    float yaw = pose.yaw + pose.yawOffset + extra.yaw;
    if (!berths) yaw -= kSeatYawTurn;
    Vector3 direction = rotateAbout(ship.forward, ship.side, pose.pitch + pose.pitchOffset + extra.pitch);
    direction = rotateAbout(direction, ship.up, yaw);
    if (!berths && !ship.isTurret && shakeAmount > 0) eye += shake * kShakeScale;
    return {eye, eye + direction, ship.up};
}

void steeringOffsetUpkeep(ShipCamera& camera, LookAngles& look, const Ship& ship) {
    const float turnX = safeAsin(dot(camera.lastForward, ship.side));
    const float turnY = safeAsin(dot(camera.lastForward, ship.up));
    camera.steerX -= turnX;
    camera.steerY += turnY;
    look.yaw -= turnX;
    look.pitch += turnY;
    camera.lastForward = ship.forward;
}
