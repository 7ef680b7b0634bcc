#include "space/ViewFraming.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The points along one window axis: each must satisfy
// |along - eyeAlong| <= slope * (depth - eyeDepth). Gives the deepest eye
// depth that fits them all, and the eye coordinate that centres them.
struct AxisFit {
    float lowest = std::numeric_limits<float>::max();     // min(along + slope * depth)
    float highest = std::numeric_limits<float>::lowest();  // max(along - slope * depth)
    float slope = 1.0f;

    void add(float along, float depth) {
        lowest = std::min(lowest, along + slope * depth);
        highest = std::max(highest, along - slope * depth);
    }
    float deepestEye() const { return (lowest - highest) / (2.0f * slope); }
    float centre() const { return 0.5f * (lowest + highest); }
};

}  // namespace

Vector3 framingEye(const std::vector<Vector3>& points, const Vector3& forward, const Vector3& up,
                   const FramingLens& lens) {
    if (points.empty()) return {};
    const Vector3 f = normalised(forward);
    const Vector3 s = normalised(cross(f, up));
    const Vector3 u = cross(s, f);
    const float halfHeight = std::tan(lens.fovDegrees * 3.14159265f / 360.0f);
    const float aspect = static_cast<float>(std::max(lens.width, 1)) / static_cast<float>(std::max(lens.height, 1));

    AxisFit across, upward;
    across.slope = lens.fill * halfHeight * aspect;
    upward.slope = lens.fill * halfHeight;
    for (const Vector3& p : points) {
        across.add(dot(p, s), dot(p, f));
        upward.add(dot(p, u), dot(p, f));
    }
    const float depth = std::min(across.deepestEye(), upward.deepestEye());
    return s * across.centre() + u * upward.centre() + f * depth;
}
