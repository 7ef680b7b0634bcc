// Cutting a model into eight debris cells with three random planes.
// The order of random draws is fixed (9 for the split points, 9 for the
// plane normals, 3 per cell for the spins): other layouts depend on it.
#include <algorithm>
#include <limits>

#include "math/Random.h"
#include "render/ObjMesh.h"

namespace {

constexpr int kSplits = 3;
constexpr float kSpinRange = 2.5f;  // radians-ish per frame at the extremes

// Between 25 % and 100 % of the way from lo to hi.
float splitCoordinate(float lo, float hi) {
    const int r = gameRandom();
    return lo + (static_cast<float>(r % 1000) * 0.75f / 1000.0f + 0.25f) * (hi - lo);
}

}  // namespace

void ObjMesh::assignDebris() {
    Vector3 lo, hi;
    if (!positions.empty()) {
        lo = hi = positions.front();
        for (const Vector3& p : positions) {
            for (int i = 0; i < 3; ++i) {
                lo[i] = minFloat(lo[i], p[i]);
                hi[i] = maxFloat(hi[i], p[i]);
            }
        }
    }
    Vector3 points[kSplits];
    for (Vector3& point : points)
        for (int axis = 0; axis < 3; ++axis) point[axis] = splitCoordinate(lo[axis], hi[axis]);
    Vector3 planeNormals[kSplits];
    for (Vector3& n : planeNormals)
        for (int axis = 0; axis < 3; ++axis) n[axis] = static_cast<float>(gameRandom() % 1000) / 1000.0f * 2.0f - 1.0f;

    constexpr float big = std::numeric_limits<float>::max();
    std::array<Vector3, kDebrisChunks> cellMin, cellMax;
    std::array<bool, kDebrisChunks> filled{};
    cellMin.fill({big, big, big});
    cellMax.fill({-big, -big, -big});

    faceChunk.assign(faces.size(), -1);
    for (const ObjMaterial& m : materials) {
        for (const FaceRange& r : m.faceRanges) {
            for (int fi = std::max(r.start, 0); fi < std::min(r.end, faceCount()); ++fi) {
                const Vector3& p = corner(faces[static_cast<size_t>(fi)], 0);
                int cell = 0;
                for (int k = 0; k < kSplits; ++k)
                    if (dot(p - points[k], planeNormals[k]) > 0.0f) cell |= 1 << k;
                // A face listed twice keeps the lowest cell.
                int8_t& slot = faceChunk[static_cast<size_t>(fi)];
                if (slot < 0 || cell < slot) slot = static_cast<int8_t>(cell);
                for (int i = 0; i < 3; ++i) {
                    cellMin[cell][i] = minFloat(cellMin[cell][i], p[i]);
                    cellMax[cell][i] = maxFloat(cellMax[cell][i], p[i]);
                }
                filled[cell] = true;
            }
        }
    }
    for (int c = 0; c < kDebrisChunks; ++c) {
        // An empty cell sits at the origin and does not move.
        chunkCentres[c] = filled[c] ? (cellMin[c] + cellMax[c]) / 2.0f : Vector3();
        chunkDirections[c] = normalised(chunkCentres[c]);
        for (int axis = 0; axis < 3; ++axis)
            chunkSpins[c][axis] = static_cast<float>(gameRandom() % 100 - 50) * kSpinRange / 50.0f;
    }
    debrisAssigned = true;
}
