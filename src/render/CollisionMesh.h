#pragma once
// A copy of a model's triangles turned and scaled into one object's
// orientation, for segment tests against that object without touching the
// shared model.
#include <optional>
#include <vector>

#include "math/Vector3.h"
#include "render/ObjMesh.h"

struct CollisionMesh {
    std::vector<Vector3> positions;
    std::vector<ObjFace> faces;  // only the position indices and planes are used
    std::vector<float> planeCache;  // packed as ObjMesh::planeCache
    Vector3 boundsMin;
    Vector3 boundsMax;
    Vector3 hitNormal;  // last result of firstHit / nearestHit
    Vector3 hitPosition;

    int faceCount() const { return static_cast<int>(faces.size()); }

    std::optional<SegmentHit> findFirstHit(const Vector3& start, const Vector3& displacement) const;
    std::optional<SegmentHit> findNearestHit(const Vector3& start, const Vector3& displacement) const;
    bool firstHit(const Vector3& start, const Vector3& displacement);
    bool nearestHit(const Vector3& start, const Vector3& displacement);
};

// Positions through R(z) R(y) R(x) S: scaled first, then turned about x, y
// and z by rotation.x, .y, .z degrees; planes recomputed from the new corners.
CollisionMesh buildCollisionMesh(const ObjMesh& model, const Vector3& scale, const Vector3& rotation);
