#pragma once
// Segment, plane and triangle tests used by model collision. A plane is a
// unit normal n and a distance d, with dot(n, x) + d = 0 on the plane.
#include "math/Vector3.h"

// Full turn minus one percent: points just outside an edge through rounding
// still count as inside (and so collision may report hits a hair past an edge).
inline constexpr float kInsideAngleSum = 6.220353447f;

inline Vector3 triangleNormal(const Vector3& v0, const Vector3& v1, const Vector3& v2) {
    return normalised(cross(v2 - v0, v1 - v0));
}
inline Vector3 triangleNormal(const Vector3 triangle[3]) {
    return triangleNormal(triangle[0], triangle[1], triangle[2]);
}

constexpr float planeDistance(const Vector3& n, const Vector3& point) { return -dot(n, point); }

// True only when the end points lie strictly on opposite sides; touching the
// plane is not crossing it.
constexpr bool segmentCrossesPlane(const Vector3* /*triangle*/, const Vector3& p0, const Vector3& p1,
                                   const Vector3& n, float d) {
    return (dot(n, p0) + d) * (dot(n, p1) + d) < 0.0f;
}

// Where the line through p0 and p1 meets the plane; p0 itself when the
// segment runs parallel to the plane.
inline Vector3 segmentPlanePoint(const Vector3& n, const Vector3& p0, const Vector3& p1, float d) {
    const Vector3 dir = normalised(p1 - p0);
    const float num = -(dot(n, p0) + d);
    const float den = dot(n, dir);
    if (den == 0.0f) return p0;
    return p0 + dir * (num / den);
}

// A point on one of the corners is part of the triangle; the angle sum alone
// would only see that corner's own angle there.
inline bool pointInTriangle(const Vector3& point, const Vector3& v0, const Vector3& v1, const Vector3& v2) {
    const Vector3 a = v0 - point, b = v1 - point, c = v2 - point;
    if (dot(a, a) == 0.0f || dot(b, b) == 0.0f || dot(c, c) == 0.0f) return true;
    const float sum = angleBetween(a, b) + angleBetween(b, c) + angleBetween(c, a);
    return sum >= kInsideAngleSum;
}

inline bool segmentHitsTriangle(const Vector3 triangle[3], const Vector3& p0, const Vector3& p1,
                                const Vector3& n, float d, Vector3& hitPoint) {
    if (!segmentCrossesPlane(triangle, p0, p1, n, d)) return false;
    hitPoint = segmentPlanePoint(n, p0, p1, d);
    return pointInTriangle(hitPoint, triangle[0], triangle[1], triangle[2]);
}

inline bool segmentHitsTriangle(const Vector3 triangle[3], const Vector3& p0, const Vector3& p1,
                                const Vector3& n, float d) {
    Vector3 ignored;
    return segmentHitsTriangle(triangle, p0, p1, n, d, ignored);
}
