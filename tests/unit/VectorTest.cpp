/*
 * Checks the numeric contracts of the vector, matrix and geometry helpers. Degenerate input, such
 * as zero vectors or dot products that round past ±1, must give finite results. The geometry tests
 * share one right triangle in the z = 0 plane. Its normal and plane distance come from
 * triangleNormal and planeDistance and are then passed to the segment-against-plane and
 * segment-against-triangle tests, so those values must come first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "math/Geometry.h"
#include "math/Matrix4.h"

namespace {

constexpr float kPi = 3.14159265f;

void expectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// A right triangle with legs of 10 along x and y, lying in the plane z = 0.
const Vector3 kTriangle[3] = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}};

}  // namespace

TEST(Vector3Test, ArithmeticIndexingAndProducts) {
    Vector3 a(1, 2, 3), b(4, 5, 6);
    expectNear(a + b, {5, 7, 9});
    expectNear(b - a, {3, 3, 3});
    expectNear(a * 2.0f, {2, 4, 6});
    expectNear(b / 2.0f, {2, 2.5f, 3});
    a += b;
    a -= Vector3(1, 1, 1);
    // (1 + 4 - 1, 2 + 5 - 1, 3 + 6 - 1) / 2 = (2, 3, 4).
    a /= 2.0f;
    expectNear(a, {2, 3, 4});
    a[1] = 9;
    EXPECT_EQ(a.y, 9);
    EXPECT_FLOAT_EQ(dot({1, 2, 3}, {4, 5, 6}), 32);
    expectNear(cross({1, 0, 0}, {0, 1, 0}), {0, 0, 1});
    EXPECT_FLOAT_EQ(length({3, 4, 12}), 13);
    EXPECT_EQ(Vector3(), Vector3(0, 0, 0));
}

TEST(Vector3Test, NormaliseLeavesZeroVectorWithoutNaN) {
    Vector3 v(0, 3, 4);
    normalise(v);
    expectNear(v, {0, 0.6f, 0.8f});
    Vector3 zero;
    // A zero vector stays zero instead of being divided by its zero length.
    normalise(zero);
    EXPECT_EQ(zero, Vector3(0, 0, 0));
}

TEST(Vector3Test, AngleBetweenIsNeverNaN) {
    // Equal unit vectors whose dot product rounds just above 1.
    Vector3 u(0.57735026f, 0.57735026f, 0.57735026f);
    // The result is exactly 0, so the rounded cosine is kept within [-1, 1] before the angle is
    // taken. A zero-length input also gives 0 rather than NaN.
    EXPECT_EQ(angleBetween(u, u), 0.0f);
    EXPECT_EQ(angleBetween({0, 0, 0}, {1, 0, 0}), 0.0f);
    EXPECT_NEAR(angleBetween({1, 0, 0}, {0, 2, 0}), kPi / 2, 1e-6f);
    EXPECT_NEAR(angleBetween({1, 0, 0}, {-3, 0, 0}), kPi, 1e-6f);
    // Opposite vectors whose cosine rounds just below -1 still measure pi.
    EXPECT_NEAR(angleBetween(u, -u), kPi, 1e-6f);
}

TEST(Vector3Test, ScalarHelpersAndApproach) {
    EXPECT_EQ(minFloat(1, 2), 1);
    EXPECT_EQ(maxFloat(1, 2), 2);
    EXPECT_EQ(minInt(-3, 2), -3);
    EXPECT_EQ(maxInt(-3, 2), 2);
    // Exponential approach: monotone, never past the target, for k > 1.
    for (float k : {1.1f, 1.3f, 4.0f}) {
        float value = 0.0f;
        for (int tick = 0; tick < 200; ++tick) {
            const float next = approach(value, 10.0f, k);
            EXPECT_GE(next, value);
            EXPECT_LE(next, 10.0f);
            value = next;
        }
        EXPECT_NEAR(value, 10.0f, 1e-3f);
    }
    // 0.2307692 equals 0.3 / 1.3, the first step from 0 toward 1 with factor 1.3.
    EXPECT_NEAR(approach(0, 1, 1.3f), 0.2307692f, 1e-6f);
}

TEST(Vector3Test, LerpBytesAtEndsAndMiddle) {
    const unsigned char p[3] = {0, 100, 255}, q[3] = {255, 0, 55};
    Vector3 out;
    lerpBytes(out, p, q, 0.0f);
    expectNear(out, {0, 100, 255});
    lerpBytes(out, p, q, 1.0f);
    expectNear(out, {255, 0, 55});
    lerpBytes(out, p, q, 0.5f);
    // At t = 0.5: (0 + 255) / 2 = 127.5, (100 + 0) / 2 = 50 and (255 + 55) / 2 = 155. The falling
    // channels show the bytes do not wrap when q is below p.
    expectNear(out, {127.5f, 50, 155});
}

TEST(Matrix4Test, ElementLayoutTransposeAndRotation) {
    Matrix4 m;
    for (int i = 0; i < 16; ++i) m.m[i] = static_cast<float>(i);
    // With m.m[i] = i, element(m, 1, 2) is 6, which is m[4 * 1 + 2]. t(2, 1) = 6 and t(3, 0) = 3
    // confirm the transpose swaps these positions.
    EXPECT_EQ(element(m, 1, 2), 6);
    Matrix4 t;
    transpose(t, m);
    EXPECT_EQ(t(2, 1), 6);
    EXPECT_EQ(t(3, 0), 3);
    // rotateDirection ignores the fourth row and column (no translation).
    expectNear(rotateDirection(m, {1, 0, 0}), {0, 4, 8});

    Matrix4 r;
    // A quarter turn about +z takes x to y, and about +x takes y to z, the right-handed sense. The
    // fourth row and column stay as in the identity.
    axisAngleMatrix(r, kPi / 2, {0, 0, 1});
    expectNear(rotateDirection(r, {1, 0, 0}), {0, 1, 0});
    axisAngleMatrix(r, kPi / 2, {1, 0, 0});
    expectNear(rotateDirection(r, {0, 1, 0}), {0, 0, 1});
    EXPECT_EQ(r(3, 3), 1);
    EXPECT_EQ(r(0, 3), 0);
}

TEST(GeometryTest, TriangleNormalWindingAndPlaneDistance) {
    // cross(v2 - v0, v1 - v0): this winding points down -z.
    expectNear(triangleNormal(kTriangle), {0, 0, -1});
    expectNear(triangleNormal(kTriangle[0], kTriangle[1], kTriangle[2]), {0, 0, -1});
    // With normal (0, 1, 0) through (5, 3, 2) the result is -dot(n, p) = -3, so points on the
    // plane satisfy dot(n, p) + d = 0.
    EXPECT_FLOAT_EQ(planeDistance({0, 1, 0}, {5, 3, 2}), -3);
}

TEST(GeometryTest, SegmentCrossesPlaneOnlyStrictly) {
    const Vector3 n(0, 0, 1);
    const float d = 0;
    // Only a strict change of side between start and end counts as a crossing; an endpoint lying
    // on the plane does not.
    EXPECT_TRUE(segmentCrossesPlane(kTriangle, {1, 1, -1}, {1, 1, 1}, n, d));
    EXPECT_FALSE(segmentCrossesPlane(kTriangle, {1, 1, 0}, {1, 1, 1}, n, d));  // starts on the plane
    EXPECT_FALSE(segmentCrossesPlane(kTriangle, {1, 1, -1}, {1, 1, 0}, n, d)); // ends on the plane
    EXPECT_FALSE(segmentCrossesPlane(kTriangle, {1, 1, 1}, {1, 1, 2}, n, d));
}

TEST(GeometryTest, SegmentPlanePoint) {
    const Vector3 n(0, 0, 1);
    // With d = -1 the plane is z = 1, and the segment from z -4 to z 6 meets it halfway along.
    expectNear(segmentPlanePoint(n, {2, 3, -4}, {2, 3, 6}, -1), {2, 3, 1});
    // Parallel to the plane: the start point itself.
    expectNear(segmentPlanePoint(n, {2, 3, 5}, {7, 3, 5}, 0), {2, 3, 5});
}

TEST(GeometryTest, PointInTriangle) {
    struct Case {
        Vector3 point;
        bool inside;
    };
    // Corners and edge points count as inside.
    const Case cases[] = {
        {{10.0f / 3, 10.0f / 3, 0}, true},  // centroid
        {{0, 0, 0}, true},                  // a corner
        {{10, 0, 0}, true},                 // another corner
        {{5, 0, 0}, true},                  // on an edge
        {{6, 6, 0}, false},                 // beyond the hypotenuse
        {{-1, 5, 0}, false},
        {{20, 20, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pointInTriangle(c.point, kTriangle[0], kTriangle[1], kTriangle[2]), c.inside)
            << c.point.x << "," << c.point.y;
}

TEST(GeometryTest, SegmentHitsTriangleReportsThePoint) {
    const Vector3 n = triangleNormal(kTriangle);
    const float d = planeDistance(n, kTriangle[0]);
    Vector3 hit;
    // The normal points down -z with d = 0. The segment from z -5 to z 5 meets the plane at (2, 3,
    // 0), which lies inside the triangle.
    ASSERT_TRUE(segmentHitsTriangle(kTriangle, {2, 3, -5}, {2, 3, 5}, n, d, hit));
    expectNear(hit, {2, 3, 0});
    EXPECT_FALSE(segmentHitsTriangle(kTriangle, {8, 8, -5}, {8, 8, 5}, n, d));  // outside the triangle
    EXPECT_FALSE(segmentHitsTriangle(kTriangle, {2, 3, 1}, {2, 3, 5}, n, d));   // does not reach the plane
}
