/*
 * Builds the camera basis and lens once, then projects world points to window pixels and depth as
 * GL would.
 */
#include "space/CameraProjection.h"

#include <algorithm>
#include <cmath>

CameraProjection::CameraProjection(const CameraView& view, float fovDegrees, int width, int height,
                                   float nearPlane, float farPlane)
    : eye_(view.eye), near_(nearPlane), far_(farPlane), width_(std::max(width, 1)), height_(std::max(height, 1)) {
    forward_ = normalised(view.target - view.eye);
    side_ = normalised(cross(forward_, view.up));
    up_ = cross(side_, forward_);
    // focal is cot(fov/2); a 90 degree lens gives 1.
    focal_ = 1.0f / std::tan(fovDegrees * 3.14159265f / 360.0f);
    aspect_ = static_cast<float>(width_) / static_cast<float>(height_);
}

bool CameraProjection::project(const Vector3& point, Vector3& window) const {
    const Vector3 d = point - eye_;
    const float w = dot(d, forward_);  // the clip w: distance along the view
    // Points at or behind the eye, and NaN, are not projected.
    if (!(w > 0.0f)) return false;
    const float x = focal_ / aspect_ * dot(d, side_) / w;
    const float y = focal_ * dot(d, up_) / w;
    // The depth OpenGL's perspective gives eye-space z = -w.
    const float z = ((far_ + near_) * w - 2.0f * far_ * near_) / ((far_ - near_) * w);
    window = {(x + 1.0f) * 0.5f * static_cast<float>(width_), (y + 1.0f) * 0.5f * static_cast<float>(height_),
              (z + 1.0f) * 0.5f};
    return true;
}
