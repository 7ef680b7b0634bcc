#pragma once
// Where to put a camera whose viewing direction is fixed so that a set of
// points all show in the window, clear of its edges: the map's first view
// uses it to show every node the player can reach.
#include <vector>

#include "math/Vector3.h"

struct FramingLens {
    float fovDegrees = 45.0f;  // vertical
    int width = 1, height = 1;  // window pixels
    // The share of the half-width and half-height the points may use; the
    // rest is left for what is drawn beside them.
    float fill = 0.8f;
};

// The nearest eye, looking along `forward` with `up` above, that sees every
// point within the lens's fill, the points centred in the window. Stepping
// the eye back along the view keeps them all in. One point gives an eye on
// the point itself; no points, the origin.
Vector3 framingEye(const std::vector<Vector3>& points, const Vector3& forward, const Vector3& up,
                   const FramingLens& lens);
