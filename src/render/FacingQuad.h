#pragma once
// Sprites that face the viewer: combat effects, glows, map markers (GL).
#include "math/Vector3.h"

// The viewer's axes and eye in the coordinates of the current modelview
// matrix (rotation and translation only).
struct ViewAxes {
    Vector3 right{1.0f, 0.0f, 0.0f};
    Vector3 up{0.0f, 1.0f, 0.0f};
    Vector3 eye;
};
ViewAxes currentViewAxes();

// A textured square of half-size `half` around centre, facing the viewer,
// inside a glBegin(GL_QUADS) the caller opened.
void facingQuadCorners(const ViewAxes& view, const Vector3& centre, float half);
// Whether the point projects inside the viewport with the current matrices.
bool projectsInsideViewport(const Vector3& point);
