// Cost of the triangle test that model collision runs for every face.
#include <benchmark/benchmark.h>

#include "math/Geometry.h"

namespace {

// A right triangle in the z = 0 plane with legs of 10 along x and y, so a point (x, y, 0) lies
// inside it when x, y ≥ 0 and x + y ≤ 10.
const Vector3 kTriangle[3] = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}};

// The normal and plane distance are worked out once before the loop, so only segmentHitsTriangle
// is timed; DoNotOptimize on p0 keeps its inputs from being folded into constants.
void runSegmentTest(benchmark::State& state, Vector3 p0, Vector3 p1) {
    const Vector3 n = triangleNormal(kTriangle);
    const float d = planeDistance(n, kTriangle[0]);
    for (auto _ : state) {
        benchmark::DoNotOptimize(p0);
        benchmark::DoNotOptimize(segmentHitsTriangle(kTriangle, p0, p1, n, d));
    }
}

// Crosses z = 0 at (2, 2), inside the triangle since 2 + 2 ≤ 10.
void SegmentHitsTriangleHit(benchmark::State& state) { runSegmentTest(state, {2, 2, -5}, {2, 2, 5}); }
// Runs from z = 1 to z = 5, so it never reaches the plane.
void SegmentHitsTriangleMissPlane(benchmark::State& state) { runSegmentTest(state, {2, 2, 1}, {2, 2, 5}); }
// Crosses the plane at (9, 9), outside the triangle since 9 + 9 = 18 > 10.
void SegmentHitsTriangleMissOutside(benchmark::State& state) { runSegmentTest(state, {9, 9, -5}, {9, 9, 5}); }

}  // namespace

BENCHMARK(SegmentHitsTriangleHit);
BENCHMARK(SegmentHitsTriangleMissPlane);
BENCHMARK(SegmentHitsTriangleMissOutside);
