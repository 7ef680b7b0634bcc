/*
 * Derives the per-face data that drawing and collision rely on: tangent frames for normal mapping,
 * unit face planes with their offsets, the bounding box and a packed copy of the planes.
 * transformVertices rescales the positions and, once planesReady is set, recomputes planes, packed
 * planes and bounds so they keep matching the corners. Texture animation runs on one countdown
 * that every animated material shares.
 */
#include "render/ObjMesh.h"

#include <cmath>
#include <limits>

namespace {

// Tangents outside this length range come from degenerate texture mappings
// and are replaced by the defaults.
constexpr float kTangentMinLength = 0.1f;
constexpr float kTangentMaxLength = 100.0f;

// Rejects NaN and infinite lengths, such as those from a zero texture-space determinant, as well
// as lengths that are too short or too long.
bool usableTangent(const Vector3& t) {
    const float len = length(t);
    return std::isfinite(len) && len >= kTangentMinLength && len <= kTangentMaxLength;
}

}  // namespace

// Only the ObjMesh part of an object is reset by this assignment; members of a derived class keep
// their values.
void ObjMesh::clearData() { *this = ObjMesh(); }

void ObjMesh::computeTangents() {
    bool anyNormalMap = false;
    for (const ObjMaterial& m : materials) anyNormalMap = anyNormalMap || m.hasNormalMap;
    if (!anyNormalMap) return;
    for (ObjFace& f : faces) {
        const Vector3& p0 = corner(f, 0);
        const Vector3& p1 = corner(f, 1);
        const Vector3& p2 = corner(f, 2);
        // Face indices are 1-based, so each one is lowered by one before indexing.
        const Vector3& t0 = textureCoords[static_cast<size_t>(f.textureIndex[0] - 1)];
        const Vector3& t1 = textureCoords[static_cast<size_t>(f.textureIndex[1] - 1)];
        const Vector3& t2 = textureCoords[static_cast<size_t>(f.textureIndex[2] - 1)];
        const Vector3 e1 = p1 - p0, e2 = p2 - p0;
        const float ds1 = t1.x - t0.x, ds2 = t2.x - t0.x;
        const float dt1 = t1.y - t0.y, dt2 = t2.y - t0.y;
        // When the three texture coordinates are collinear, the determinant is 0 and r becomes
        // infinite, so the tangents fail usableTangent and fall back to the defaults.
        const float r = 1.0f / (ds1 * dt2 - ds2 * dt1);
        const Vector3 sdir = (e1 * dt2 - e2 * dt1) * r;
        const Vector3 tdir = (e2 * ds1 - e1 * ds2) * r;
        const Vector3 n = normalised(cross(e1, e2));

        Vector3 t1v = sdir - n * dot(n, sdir);
        if (!usableTangent(t1v)) t1v = {1.0f, 0.0f, 0.0f};
        f.tangent1 = normalised(t1v);
        // w is -1 when the texture mapping is mirrored on this face, which flips the second
        // tangent.
        const float w = dot(cross(n, sdir), tdir) < 0.0f ? -1.0f : 1.0f;
        Vector3 t2v = cross(n, f.tangent1) * w;
        if (!usableTangent(t2v)) t2v = {0.0f, 1.0f, 0.0f};
        f.tangent2 = normalised(t2v);
    }
}

void ObjMesh::computePlanes() {
    for (ObjFace& f : faces) {
        const Vector3& p0 = corner(f, 0);
        f.planeNormal = normalised(cross(corner(f, 1) - p0, corner(f, 2) - p0));
        // With this offset, dot(planeNormal, q) + planeOffset is 0 for any point q on the face's
        // plane.
        f.planeOffset = -dot(f.planeNormal, p0);
    }
    packPlanes(faces, planeCache);
    // A mesh with no positions ends up with a zero box at the origin.
    boundsMin = boundsMax = Vector3();
    if (!positions.empty()) {
        boundsMin = boundsMax = positions.front();
        for (const Vector3& p : positions) {
            for (int i = 0; i < 3; ++i) {
                boundsMin[i] = minFloat(boundsMin[i], p[i]);
                boundsMax[i] = maxFloat(boundsMax[i], p[i]);
            }
        }
    }
    planesReady = true;
}

void ObjMesh::transformVertices(const Vector3& offset, const Vector3& scale) {
    for (Vector3& p : positions) p = {p.x * scale.x + offset.x, p.y * scale.y + offset.y, p.z * scale.z + offset.z};
    // Planes computed for the old corners would no longer match them.
    if (planesReady) computePlanes();
}

// Stores the planes as four runs of n values. For n = 2 the result is nx0 nx1 ny0 ny1 nz0 nz1 d0
// d1.
void packPlanes(const std::vector<ObjFace>& faces, std::vector<float>& planes) {
    const size_t n = faces.size();
    planes.assign(n * 4, 0.0f);
    for (size_t i = 0; i < n; ++i) {
        planes[i] = faces[i].planeNormal.x;
        planes[n + i] = faces[i].planeNormal.y;
        planes[2 * n + i] = faces[i].planeNormal.z;
        planes[3 * n + i] = faces[i].planeOffset;
    }
}

void ObjMesh::stepAnimations() {
    if (!hasAnimatedTextures) return;
    for (ObjMaterial& m : materials)
        if (m.animated) stepAnimation(m);
}

// All animated materials share animationCountdown. With delay 3 and two materials, A steps and
// sets 3, then A takes it to 2 and B to 1; on the next frame A takes it to 0 and B steps, so the
// materials take turns.
void ObjMesh::stepAnimation(ObjMaterial& material) {
    if (animationCountdown <= 0) {
        material.translateOffset[0] += material.translateSpeed[0];
        material.translateOffset[1] += material.translateSpeed[1];
        material.rotationAngle += material.rotationSpeed;
        animationCountdown = animationDelay;
    }
    animationCountdown -= 1;
}
