#pragma once
// The space cameras loaded into GL, and the projections through the
// current matrices.
#include "math/Vector3.h"
#include "space/CameraRig.h"

class Ship;

// Multiplies the view of the camera onto the current modelview.
void applyCameraView(const CameraView& view);
// The chase view of the ship along direction; the eye is kept in the
// ship's camera state for the rest of the frame.
CameraView applyChaseCamera(const Ship& ship, const Vector3& direction);

// A world point in window pixels (z the depth 0..1) with the current matrices.
Vector3 projectToWindow(const Vector3& point);
// The world point under window pixel (x, y), at the depth buffer's value
// there. The pixel is clamped into the viewport first.
Vector3 unprojectAtDepth(float x, float y);

// Per frame after the level is drawn: the point under the pointer (the
// guns aim there) and, in look mode, where the nose crosses the plane one
// unit ahead of the eye.
struct AimResult {
    Vector3 aimPoint;
    float noseX = 0.0f, noseY = 0.0f;
};
AimResult updateAimPoint(const Ship& ship, float pointerX, float pointerY, int mouseType);
