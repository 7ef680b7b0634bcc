// Segment queries against a model's faces, and the per-object collision copy.
#include <cmath>
#include <cstdint>

#include "math/Geometry.h"
#include "math/Matrix4.h"
#include "render/CollisionMesh.h"
#include "render/ObjMesh.h"

namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

struct FaceSet {
    const std::vector<Vector3>& positions;
    const std::vector<ObjFace>& faces;
    const std::vector<float>& planes;  // all nx, then all ny, nz and offsets
    const Vector3& boundsMin;
    const Vector3& boundsMax;

    bool packed() const { return planes.size() == faces.size() * 4; }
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

// Calls crossing(i) for every face i whose plane the segment crosses
// strictly (the test of segmentCrossesPlane), in face order, until it
// returns true. The packed planes keep the scan in a small block of memory.
template <typename Crossing>
void scanCrossings(const FaceSet& set, const Vector3& start, const Vector3& end, Crossing&& crossing) {
    const size_t count = set.faces.size();
    if (set.packed()) {
        // Blocks of faces tested without branches (the compiler vectorises
        // this), then the crossed ones handed over in face order.
        constexpr size_t kBlock = 32;
        const float* nx = set.planes.data();
        const float* ny = nx + count;
        const float* nz = ny + count;
        const float* d = nz + count;
        for (size_t base = 0; base < count; base += kBlock) {
            const size_t n = count - base < kBlock ? count - base : kBlock;
            uint32_t mask = 0;
            for (size_t k = 0; k < n; ++k) {
                const size_t i = base + k;
                const float s0 = nx[i] * start.x + ny[i] * start.y + nz[i] * start.z + d[i];
                const float s1 = nx[i] * end.x + ny[i] * end.y + nz[i] * end.z + d[i];
                mask |= static_cast<uint32_t>(s0 * s1 < 0.0f) << k;
            }
            while (mask) {
                const int k = __builtin_ctz(mask);
                mask &= mask - 1;
                if (crossing(base + static_cast<size_t>(k))) return;
            }
        }
        return;
    }
    // Faces changed since the planes were packed: their own fields decide.
    for (size_t i = 0; i < count; ++i) {
        const ObjFace& f = set.faces[i];
        if ((dot(f.planeNormal, start) + f.planeOffset) * (dot(f.planeNormal, end) + f.planeOffset) < 0.0f &&
            crossing(i))
            return;
    }
}

// Whether point lies in the triangle's box grown by a little more than the
// triangle test's tolerance (it accepts points up to about 0.8 % of an edge
// outside): points beyond it cannot pass, so their costly test is skipped.
bool nearTriangle(const Vector3 t[3], const Vector3& point) {
    float lo[3], hi[3], extent = 0.0f, largest = 0.0f;
    for (int a = 0; a < 3; ++a) {
        lo[a] = minFloat(t[0][a], minFloat(t[1][a], t[2][a]));
        hi[a] = maxFloat(t[0][a], maxFloat(t[1][a], t[2][a]));
        extent += hi[a] - lo[a];
        largest = maxFloat(largest, maxFloat(std::fabs(lo[a]), std::fabs(hi[a])));
    }
    const float margin = 0.02f * extent + 1e-4f * largest + 1e-6f;
    for (int a = 0; a < 3; ++a)
        if (point[a] < lo[a] - margin || point[a] > hi[a] + margin) return false;
    return true;
}

// A segment with its unit direction worked out once for all faces.
struct Segment {
    Vector3 start, end, direction;
    Segment(const Vector3& s, const Vector3& e) : start(s), end(e), direction(normalised(e - s)) {}
};

// segmentPlanePoint with the segment's direction already normalised.
Vector3 planePoint(const Segment& s, const Vector3& n, float d) {
    const float num = -(dot(n, s.start) + d);
    const float den = dot(n, s.direction);
    if (den == 0.0f) return s.start;
    return s.start + s.direction * (num / den);
}

// The rest of segmentHitsTriangle for a face whose plane is crossed: the
// crossing point, then the point-in-triangle test.
bool hitsFace(const FaceSet& set, size_t face, const Segment& segment, Vector3& point) {
    const ObjFace& f = set.faces[face];
    const Vector3 triangle[3] = {set.positions[static_cast<size_t>(f.positionIndex[0] - 1)],
                                 set.positions[static_cast<size_t>(f.positionIndex[1] - 1)],
                                 set.positions[static_cast<size_t>(f.positionIndex[2] - 1)]};
    point = planePoint(segment, f.planeNormal, f.planeOffset);
    return nearTriangle(triangle, point) && pointInTriangle(point, triangle[0], triangle[1], triangle[2]);
}

SegmentHit makeHit(const ObjFace& f, const Vector3& point, int index) { return {f.planeNormal, point, index}; }

std::optional<SegmentHit> firstIn(const FaceSet& set, const Vector3& start, const Vector3& displacement) {
    const Vector3 end = start + displacement;
    if (set.faces.empty() || !segmentNearBounds(set, start, end)) return std::nullopt;
    std::optional<SegmentHit> hit;
    const Segment segment(start, end);
    Vector3 point;
    scanCrossings(set, start, end, [&](size_t i) {
        if (!hitsFace(set, i, segment, point)) return false;
        hit = makeHit(set.faces[i], point, static_cast<int>(i));
        return true;
    });
    return hit;
}

std::optional<SegmentHit> nearestIn(const FaceSet& set, const Vector3& start, const Vector3& displacement) {
    const Vector3 end = start + displacement;
    if (set.faces.empty() || !segmentNearBounds(set, start, end)) return std::nullopt;
    std::optional<SegmentHit> best;
    float bestDistance = 0.0f;
    const Segment segment(start, end);
    Vector3 point;
    scanCrossings(set, start, end, [&](size_t i) {
        if (!hitsFace(set, i, segment, point)) return false;
        const Vector3 offset = point - start;
        const float distance = dot(offset, offset);
        // Only a strictly closer crossing replaces the kept one.
        if (!best || distance < bestDistance) {
            best = makeHit(set.faces[i], point, static_cast<int>(i));
            bestDistance = distance;
        }
        return false;
    });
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
    return firstIn({positions, faces, planeCache, boundsMin, boundsMax}, start, displacement);
}

std::optional<SegmentHit> ObjMesh::findNearestHit(const Vector3& start, const Vector3& displacement) const {
    if (!planesReady) return std::nullopt;
    return nearestIn({positions, faces, planeCache, boundsMin, boundsMax}, start, displacement);
}

std::optional<SegmentHit> ObjMesh::findFirstHitInFaces(const Vector3& start, const Vector3& displacement,
                                                       const int* faceNumbers, int count) const {
    if (!planesReady || !faceNumbers || count <= 0) return std::nullopt;
    const FaceSet set{positions, faces, planeCache, boundsMin, boundsMax};
    const Vector3 end = start + displacement;
    if (!segmentNearBounds(set, start, end)) return std::nullopt;
    const Segment segment(start, end);
    Vector3 point;
    for (int i = 0; i < count; ++i) {
        const int number = faceNumbers[i];
        if (number < 0 || number >= faceCount()) continue;
        const ObjFace& f = faces[static_cast<size_t>(number)];
        if (segmentCrossesPlane(nullptr, start, end, f.planeNormal, f.planeOffset) &&
            hitsFace(set, static_cast<size_t>(number), segment, point))
            return makeHit(f, point, number);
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
    return firstIn({positions, faces, planeCache, boundsMin, boundsMax}, start, displacement);
}

std::optional<SegmentHit> CollisionMesh::findNearestHit(const Vector3& start, const Vector3& displacement) const {
    return nearestIn({positions, faces, planeCache, boundsMin, boundsMax}, start, displacement);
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
    packPlanes(mesh.faces, mesh.planeCache);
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
