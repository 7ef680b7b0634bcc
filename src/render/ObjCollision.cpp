// Segment queries against a model's faces, and the per-object collision copy.
#include <cmath>

#include "math/Geometry.h"
#include "math/Matrix4.h"
#include "render/CollisionMesh.h"
#include "render/ObjMesh.h"

namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

struct FaceSet {
    const std::vector<Vector3>& positions;
    const std::vector<ObjFace>& faces;
    const Vector3& boundsMin;
    const Vector3& boundsMax;
};

// The triangle test accepts points a little outside a triangle (up to about
// 0.8 % of an edge length beyond it), so the box a segment must touch to hit
// anything is the model's bounds grown by a few percent of its diagonal.
bool segmentNearBounds(const FaceSet& set, const Vector3& start, const Vector3& end) {
    const Vector3 extent = set.boundsMax - set.boundsMin;
    float largest = 0.0f;
    for (int i = 0; i < 3; ++i)
        largest = maxFloat(largest, maxFloat(std::fabs(set.boundsMin[i]), std::fabs(set.boundsMax[i])));
    const float margin = 0.02f * length(extent) + 1e-4f * largest + 1e-6f;
    for (int i = 0; i < 3; ++i) {
        if (maxFloat(start[i], end[i]) < set.boundsMin[i] - margin) return false;
        if (minFloat(start[i], end[i]) > set.boundsMax[i] + margin) return false;
    }
    return true;
}

bool hitsFace(const FaceSet& set, const ObjFace& f, const Vector3& start, const Vector3& end, Vector3& point) {
    const Vector3& n = f.planeNormal;
    // Same test as segmentCrossesPlane, done before the corners are fetched.
    if (!((dot(n, start) + f.planeOffset) * (dot(n, end) + f.planeOffset) < 0.0f)) return false;
    const Vector3 triangle[3] = {set.positions[static_cast<size_t>(f.positionIndex[0] - 1)],
                                 set.positions[static_cast<size_t>(f.positionIndex[1] - 1)],
                                 set.positions[static_cast<size_t>(f.positionIndex[2] - 1)]};
    return segmentHitsTriangle(triangle, start, end, n, f.planeOffset, point);
}

SegmentHit makeHit(const ObjFace& f, const Vector3& point, int index) { return {f.planeNormal, point, index}; }

std::optional<SegmentHit> firstIn(const FaceSet& set, const Vector3& start, const Vector3& displacement) {
    const Vector3 end = start + displacement;
    if (set.faces.empty() || !segmentNearBounds(set, start, end)) return std::nullopt;
    Vector3 point;
    for (size_t i = 0; i < set.faces.size(); ++i) {
        if (hitsFace(set, set.faces[i], start, end, point)) return makeHit(set.faces[i], point, static_cast<int>(i));
    }
    return std::nullopt;
}

std::optional<SegmentHit> nearestIn(const FaceSet& set, const Vector3& start, const Vector3& displacement) {
    const Vector3 end = start + displacement;
    if (set.faces.empty() || !segmentNearBounds(set, start, end)) return std::nullopt;
    std::optional<SegmentHit> best;
    float bestDistance = 0.0f;
    Vector3 point;
    for (size_t i = 0; i < set.faces.size(); ++i) {
        if (!hitsFace(set, set.faces[i], start, end, point)) continue;
        const Vector3 offset = point - start;
        const float distance = dot(offset, offset);
        // Only a strictly closer crossing replaces the kept one.
        if (!best || distance < bestDistance) {
            best = makeHit(set.faces[i], point, static_cast<int>(i));
            bestDistance = distance;
        }
    }
    return best;
}

bool store(const std::optional<SegmentHit>& hit, Vector3& normal, Vector3& position) {
    if (!hit) return false;
    normal = hit->normal;
    position = hit->position;
    return true;
}

Vector3 rotateDegrees(const Vector3& p, float degrees, const Vector3& axis) {
    Matrix4 m;
    axisAngleMatrix(m, degrees * kDegreesToRadians, axis);
    return rotateDirection(m, p);
}

}  // namespace

std::optional<SegmentHit> ObjMesh::findFirstHit(const Vector3& start, const Vector3& displacement) const {
    if (!planesReady) return std::nullopt;
    return firstIn({positions, faces, boundsMin, boundsMax}, start, displacement);
}

std::optional<SegmentHit> ObjMesh::findNearestHit(const Vector3& start, const Vector3& displacement) const {
    if (!planesReady) return std::nullopt;
    return nearestIn({positions, faces, boundsMin, boundsMax}, start, displacement);
}

std::optional<SegmentHit> ObjMesh::findFirstHitInFaces(const Vector3& start, const Vector3& displacement,
                                                       const int* faceNumbers, int count) const {
    if (!planesReady || !faceNumbers || count <= 0) return std::nullopt;
    const FaceSet set{positions, faces, boundsMin, boundsMax};
    const Vector3 end = start + displacement;
    if (!segmentNearBounds(set, start, end)) return std::nullopt;
    Vector3 point;
    for (int i = 0; i < count; ++i) {
        const int number = faceNumbers[i];
        if (number < 0 || number >= faceCount()) continue;
        const ObjFace& f = faces[static_cast<size_t>(number)];
        if (hitsFace(set, f, start, end, point)) return makeHit(f, point, number);
    }
    return std::nullopt;
}

bool ObjMesh::firstHit(const Vector3& start, const Vector3& displacement) {
    return store(findFirstHit(start, displacement), hitNormal, hitPosition);
}

bool ObjMesh::nearestHit(const Vector3& start, const Vector3& displacement) {
    return store(findNearestHit(start, displacement), hitNormal, hitPosition);
}

bool ObjMesh::firstHitInFaces(const Vector3& start, const Vector3& displacement, const int* faceNumbers, int count) {
    return store(findFirstHitInFaces(start, displacement, faceNumbers, count), hitNormal, hitPosition);
}

std::optional<SegmentHit> CollisionMesh::findFirstHit(const Vector3& start, const Vector3& displacement) const {
    return firstIn({positions, faces, boundsMin, boundsMax}, start, displacement);
}

std::optional<SegmentHit> CollisionMesh::findNearestHit(const Vector3& start, const Vector3& displacement) const {
    return nearestIn({positions, faces, boundsMin, boundsMax}, start, displacement);
}

bool CollisionMesh::firstHit(const Vector3& start, const Vector3& displacement) {
    return store(findFirstHit(start, displacement), hitNormal, hitPosition);
}

bool CollisionMesh::nearestHit(const Vector3& start, const Vector3& displacement) {
    return store(findNearestHit(start, displacement), hitNormal, hitPosition);
}

CollisionMesh buildCollisionMesh(const ObjMesh& model, const Vector3& scale, const Vector3& rotation) {
    CollisionMesh mesh;
    mesh.positions.reserve(model.positions.size());
    for (const Vector3& p : model.positions) {
        Vector3 q{p.x * scale.x, p.y * scale.y, p.z * scale.z};
        q = rotateDegrees(q, rotation.x, {1, 0, 0});
        q = rotateDegrees(q, rotation.y, {0, 1, 0});
        q = rotateDegrees(q, rotation.z, {0, 0, 1});
        mesh.positions.push_back(q);
    }
    mesh.faces = model.faces;
    for (ObjFace& f : mesh.faces) {
        const Vector3& p0 = mesh.positions[static_cast<size_t>(f.positionIndex[0] - 1)];
        const Vector3& p1 = mesh.positions[static_cast<size_t>(f.positionIndex[1] - 1)];
        const Vector3& p2 = mesh.positions[static_cast<size_t>(f.positionIndex[2] - 1)];
        f.planeNormal = normalised(cross(p1 - p0, p2 - p0));
        f.planeOffset = -dot(f.planeNormal, p0);
    }
    if (!mesh.positions.empty()) {
        mesh.boundsMin = mesh.boundsMax = mesh.positions.front();
        for (const Vector3& p : mesh.positions) {
            for (int i = 0; i < 3; ++i) {
                mesh.boundsMin[i] = minFloat(mesh.boundsMin[i], p[i]);
                mesh.boundsMax[i] = maxFloat(mesh.boundsMax[i], p[i]);
            }
        }
    }
    return mesh;
}
