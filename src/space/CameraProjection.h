#pragma once
// The projection a camera view and a perspective lens give, computed as
// OpenGL's lookAt and perspective would, without a GL context: the
// targeting scan reads it in the frame step.
#include "space/CameraRig.h"
#include "space/TargetView.h"

class CameraProjection : public TargetView {
public:
    CameraProjection(const CameraView& view, float fovDegrees, int width, int height, float nearPlane,
                     float farPlane);
    int width() const override { return width_; }
    int height() const override { return height_; }
    bool project(const Vector3& point, Vector3& window) const override;
    // The world direction from the eye through a point (x, y) of the plane
    // one unit in front of it, the plane the pointer moves on.
    Vector3 directionThrough(float x, float y) const { return normalised(forward_ + side_ * x + up_ * y); }
    const Vector3& eye() const { return eye_; }
    float farPlane() const { return far_; }
    // Nothing hides a ship in this view but the window's edges.
    bool shipVisible(const Ship&, const Vector3&) const override { return true; }

private:
    Vector3 eye_, forward_, side_, up_;
    float focal_ = 1.0f, aspect_ = 1.0f, near_ = 1.0f, far_ = 2.0f;
    int width_ = 1, height_ = 1;
};
