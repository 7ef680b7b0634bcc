/*
 * Casts segments against the platforms' collision meshes, testing each platform's box first so
 * only the platforms the segment enters are searched. wallDistance keeps the nearest mesh hit,
 * while lineOfSight stops at the first hit. Each mesh holds already turned and scaled triangles
 * relative to its platform's position.
 */
#include "interior/InteriorSight.h"

#include "interior/InteriorObjects.h"

namespace {

// The mesh is asked far past the segment: the box test already limits which
// platforms are searched.
constexpr float kMeshReach = 100.0f;

}  // namespace

WallHit wallDistance(const PlatformList& platforms, const Vector3& start, const Vector3& end) {
    WallHit result;
    // The segment is stretched 100 times, so the mesh search reaches well past end.
    const Vector3 reach = (end - start) * kMeshReach;
    for (const auto& platform : platforms) {
        const float t = platform->segmentHitsBox(start, end);
        if (!(t > 0.0f && t < result.distance)) continue;
        // Subtracting the position puts start into the mesh's frame, and adding it back gives the
        // world hit.
        const auto hit = platform->collisionMesh.findNearestHit(start - platform->position, reach);
        if (!hit) continue;
        const Vector3 world = hit->position + platform->position;
        result.distance = length(world - start);
        result.impactPoint = world;
    }
    return result;
}

bool lineOfSight(const PlatformList& platforms, const Vector3& from, const Vector3& to) {
    const Vector3 reach = (to - from) * kMeshReach;
    for (const auto& platform : platforms) {
        if (!(platform->segmentHitsBox(from, to) > 0.0f)) continue;
        // Any hit inside the stretched reach blocks the sight, even one past to.
        if (platform->collisionMesh.findFirstHit(from - platform->position, reach)) return false;
    }
    return true;
}
