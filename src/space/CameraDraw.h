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
// In look mode, where the nose crosses the plane one unit ahead of the eye
// (the crosshair's centre), with the current matrices; (0, 0) otherwise.
// The guns aim at the frame step's aim point, which needs no depth read.
struct NoseMark {
    float noseX = 0.0f, noseY = 0.0f;
};
NoseMark lookModeNoseMark(const Ship& ship, int mouseType);
