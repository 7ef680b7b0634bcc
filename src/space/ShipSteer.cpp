// Mouse steering of the player's ship: look mode turns the ship toward an
// offset the mouse sets, follow mode chases an on-screen pointer.
#include <algorithm>
#include <cmath>

#include "space/Ship.h"

namespace {

constexpr float kLookLimit = 0.9f;  // radians of steering offset
constexpr float kLookScale = 400.0f;
constexpr float kPointerScale = 700.0f;

float clampUnit(float v) { return std::clamp(v, -1.0f, 1.0f); }
float safeAsin(float v) { return std::asin(std::clamp(v, -1.0f, 1.0f)); }

}  // namespace

void Ship::steerMouseMoved(float dx, float dy, const SteerInput& input) {
    if (camera == nullptr) return;
    // A ship held by its carrier cannot turn; an offset gathered there would
    // all be spent at once the moment it is let go.
    if (flightState != FreeFlight && !isTurret) return;
    if (input.mouseType == 1) {
        if (input.invertY) dy = -dy;
        camera->steerX += dx * input.sensitivity / kLookScale;
        camera->steerY += dy * input.sensitivity / kLookScale;
        const float len = std::hypot(camera->steerX, camera->steerY);
        if (len > kLookLimit) {
            camera->steerX *= kLookLimit / len;
            camera->steerY *= kLookLimit / len;
        }
        return;
    }
    // Follow modes: the pointer stays inside the view, axis by axis.
    const float nx = camera->pointerX - dx * input.sensitivity / kPointerScale;
    const float ny = camera->pointerY + dy * input.sensitivity / kPointerScale;
    if (std::fabs(nx) <= input.pointerLimitX) camera->pointerX = nx;
    if (std::fabs(ny) <= input.pointerLimitY) camera->pointerY = ny;
}

void Ship::steer(const SteerInput& input) {
    if (camera == nullptr) return;
    if (flightState != FreeFlight && !isTurret) return;
    if (input.mouseType == 1) {
        // Take away what the ship turned since the last tick, so it turns
        // until the offset is used up.
        if (length(camera->lastForward) > 0.5f) {
            camera->steerY += safeAsin(dot(camera->lastForward, up));
            camera->steerX -= safeAsin(dot(camera->lastForward, side));
        }
        camera->lastForward = forward;
        const float x = camera->steerX, y = camera->steerY;
        const float p = clampUnit(y / 0.05f), q = clampUnit(-x / 0.05f);
        const float dampY = (1.0f - std::min(1.0f, std::fabs(y) / 0.2f)) * 0.6f;
        const float dampX = (1.0f - std::min(1.0f, std::fabs(x) / 0.2f)) * 0.6f;
        angularThrust.y = -rotationSpeed * q - angularVelocity.y * dampX;
        angularThrust.x = rotationSpeed * p - angularVelocity.x * dampY;
        return;
    }
    if (input.mouseType == 3 && !input.rightButton) {
        const float a = clampUnit(camera->pointerX / 0.35f), b = clampUnit(camera->pointerY / 0.35f);
        angularThrust.y -= a * rotationSpeed;
        angularThrust.y -= std::max(0.0f, std::fabs(angularVelocity.y) - std::fabs(a) * rotationSpeed * 20.0f) *
                           angularVelocity.y;
        angularThrust.x += b * rotationSpeed;
        angularThrust.x -= std::max(0.0f, std::fabs(angularVelocity.x) - std::fabs(b) * rotationSpeed * 20.0f) *
                           angularVelocity.x;
        return;
    }
    angularThrust.y -= angularVelocity.y * 0.2f;
    angularThrust.x -= angularVelocity.x * 0.2f;
}
