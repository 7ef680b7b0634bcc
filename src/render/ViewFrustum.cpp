/*
 * Tests a sphere against the six clip planes taken from the combined matrix.
 */
#include "render/ViewFrustum.h"

#include <cmath>
#include <initializer_list>

bool sphereInsideFrustum(const float mvp[16], const Vector3& centre, float radius) {
    // Each clip plane is the fourth row plus or minus one of the others.
    const auto row = [&](int r, int c) { return mvp[c * 4 + r]; };
    for (int axis = 0; axis < 3; ++axis)
        for (const float sign : {1.0f, -1.0f}) {
            const float a = row(3, 0) + sign * row(axis, 0);
            const float b = row(3, 1) + sign * row(axis, 1);
            const float c = row(3, 2) + sign * row(axis, 2);
            const float d = row(3, 3) + sign * row(axis, 3);
            const float size = std::sqrt(a * a + b * b + c * c);
            // A plane with a zero-length normal is skipped instead of being divided by.
            if (size <= 0.0f) continue;
            // Dividing by the normal's length gives a true signed distance; a centre more than
            // radius behind any plane is wholly outside.
            if ((a * centre.x + b * centre.y + c * centre.z + d) / size < -radius) return false;
        }
    return true;
}
