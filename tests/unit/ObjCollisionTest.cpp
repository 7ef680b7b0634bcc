// Segment queries against a known mesh, the per-object collision copy, and
// the vertex transform.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "math/Geometry.h"
#include "render/CollisionMesh.h"
#include "render/ObjMesh.h"

namespace {

// Two unit squares facing z, each of two triangles: the far one (z = 5)
// comes first in face order, the near one (z = 0) second.
const char* kTwoSquares =
    "v 0 0 5\nv 1 0 5\nv 1 1 5\nv 0 1 5\nv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0 0\nvn 0 0 1\n"
    "f 1/1/1 2/1/1 3/1/1\nf 1/1/1 3/1/1 4/1/1\nf 5/1/1 6/1/1 7/1/1\nf 5/1/1 7/1/1 8/1/1\n";

// computePlanes has to follow readObj: QueriesNeedPlanesAndPlanesFollowTheVertices shows that a
// query on a mesh without planes reports no hit. The texts used here have no mtllib line, so no
// library opener is passed.
ObjMesh meshFrom(const char* text) {
    ObjMesh mesh;
    std::istringstream in(text);
    mesh.readObj(in, "", nullptr);
    mesh.computePlanes();
    return mesh;
}

// The 1e-5 tolerance absorbs float rounding in the segment-plane intersection.
void expectVectorNear(const Vector3& v, float x, float y, float z) {
    EXPECT_NEAR(v.x, x, 1e-5f);
    EXPECT_NEAR(v.y, y, 1e-5f);
    EXPECT_NEAR(v.z, z, 1e-5f);
}

}  // namespace

TEST(ObjCollisionTest, HitMissEdgeAndParallel) {
    const ObjMesh mesh = meshFrom(kTwoSquares);
    struct Case {
        const char* what;
        Vector3 start, displacement;
        bool hit;
        int nearestFace;
    };
    // Faces 0 and 1 are the far square at z = 5, and faces 2 and 3 are the near square at z = 0.
    // In each square the first triangle covers x >= y and the second covers y >= x. So (0.3, 0.6)
    // lands in face 3, and (1.0, 0.5) on the edge x = 1 lands in face 2. A corner or edge counts
    // as a hit, but an endpoint that only touches a plane does not. In the slanted case the
    // segment crosses z = 5 halfway, at (0.35, 0.4), where y > x, so the hit is face 1.
    const Case cases[] = {
        {"through both squares", {0.3f, 0.6f, -1}, {0, 0, 10}, true, 3},
        {"beside the squares", {1.5f, 0.5f, -1}, {0, 0, 10}, false, -1},
        {"just above the shared diagonal", {0.5f, 0.55f, -1}, {0, 0, 3}, true, 3},
        {"on the outer edge", {1.0f, 0.5f, -1}, {0, 0, 3}, true, 2},
        {"a little past the outer edge", {1.05f, 0.5f, -1}, {0, 0, 3}, false, -1},
        {"parallel inside the plane", {-1, 0.5f, 0}, {3, 0, 0}, false, -1},
        {"parallel between the planes", {-1, 0.5f, 2}, {3, 0, 0}, false, -1},
        {"ending on the plane", {0.5f, 0.3f, -1}, {0, 0, 1}, false, -1},
        {"starting on the plane", {0.5f, 0.3f, 0}, {0, 0, 1}, false, -1},
        {"stopping short", {0.5f, 0.3f, -1}, {0, 0, 0.5f}, false, -1},
        {"slanted through the far square only", {0.2f, 0.2f, 4}, {0.3f, 0.4f, 2}, true, 1},
        {"far away", {1000, 1000, 1000}, {1, 1, 1}, false, -1},
        {"zero length", {0.5f, 0.5f, 0}, {0, 0, 0}, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both queries run on every case, but only the nearest face is pinned. Which face the
        // first hit returns depends on face order, and the next test covers that.
        const auto first = mesh.findFirstHit(c.start, c.displacement);
        const auto nearest = mesh.findNearestHit(c.start, c.displacement);
        EXPECT_EQ(first.has_value(), c.hit);
        // ASSERT, not EXPECT, so that a wrong has_value stops the test before nearest is
        // dereferenced below.
        ASSERT_EQ(nearest.has_value(), c.hit);
        if (c.hit) {
            EXPECT_EQ(nearest->face, c.nearestFace);
        }
    }
}

TEST(ObjCollisionTest, FirstHitFollowsFaceOrderAndNearestHitDistance) {
    ObjMesh mesh = meshFrom(kTwoSquares);
    // The segment runs from z = -1 to z = 9 and crosses both squares. The mesh is non-const
    // because firstHit and nearestHit store their result in hitPosition and hitNormal.
    ASSERT_TRUE(mesh.firstHit({0.3f, 0.6f, -1}, {0, 0, 10}));
    expectVectorNear(mesh.hitPosition, 0.3f, 0.6f, 5);  // the far square is earlier in face order
    expectVectorNear(mesh.hitNormal, 0, 0, 1);
    // By distance, z = 0 is 1 unit from the start and z = 5 is 6 units, so the near square wins.
    ASSERT_TRUE(mesh.nearestHit({0.3f, 0.6f, -1}, {0, 0, 10}));
    expectVectorNear(mesh.hitPosition, 0.3f, 0.6f, 0);
    // Coming from the other side the far square is the nearer one.
    ASSERT_TRUE(mesh.nearestHit({0.3f, 0.6f, 9}, {0, 0, -10}));
    expectVectorNear(mesh.hitPosition, 0.3f, 0.6f, 5);
    // A miss leaves the last result as it was.
    EXPECT_FALSE(mesh.nearestHit({3, 3, -1}, {0, 0, 10}));
    expectVectorNear(mesh.hitPosition, 0.3f, 0.6f, 5);

    // At equal distance the earlier face wins.
    const ObjMesh twice = meshFrom("v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvn 0 0 1\n"
                                   "f 1/1/1 2/1/1 3/1/1\nf 1/1/1 2/1/1 3/1/1\n");
    // Both faces are the same triangle, so both hits are at the same distance and index 0 must be
    // chosen.
    const auto hit = twice.findNearestHit({0.2f, 0.2f, -1}, {0, 0, 2});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->face, 0);
}

TEST(ObjCollisionTest, FirstHitInFacesUsesListOrderAndSkipsBadNumbers) {
    ObjMesh mesh = meshFrom(kTwoSquares);
    // -1 and 999 are not face numbers and are skipped. Face 3 is listed before face 1, so the near
    // square is taken even though the far square also lies on the path.
    const int nearFirst[] = {-1, 999, 3, 1};
    ASSERT_TRUE(mesh.firstHitInFaces({0.3f, 0.6f, -1}, {0, 0, 10}, nearFirst, 4));
    expectVectorNear(mesh.hitPosition, 0.3f, 0.6f, 0);
    const int farOnly[] = {0, 1};
    // (0.3, 0.6) lies in face 1's half of the far square, not face 0's, so the hit is face 1.
    const auto far = mesh.findFirstHitInFaces({0.3f, 0.6f, -1}, {0, 0, 10}, farOnly, 2);
    ASSERT_TRUE(far);
    EXPECT_EQ(far->face, 1);
    // A null list with a nonzero count and a count of zero with a real list both give no hit.
    EXPECT_FALSE(mesh.findFirstHitInFaces({0.3f, 0.6f, -1}, {0, 0, 10}, nullptr, 4));
    EXPECT_FALSE(mesh.findFirstHitInFaces({0.3f, 0.6f, -1}, {0, 0, 10}, farOnly, 0));
}

TEST(ObjCollisionTest, QueriesNeedPlanesAndPlanesFollowTheVertices) {
    ObjMesh mesh;
    std::istringstream in(kTwoSquares);
    mesh.readObj(in, "", nullptr);
    // Planes have not been computed yet, so this segment through both squares reports nothing.
    EXPECT_FALSE(mesh.findFirstHit({0.3f, 0.6f, -1}, {0, 0, 10}));
    mesh.computePlanes();
    // Moved and stretched after the planes were computed: they move along.
    mesh.transformVertices({10, 0, 0}, {2, 1, -1});
    const auto hit = mesh.findNearestHit({10.6f, 0.6f, 1}, {0, 0, -10});
    ASSERT_TRUE(hit);
    expectVectorNear(hit->position, 10.6f, 0.6f, 0);
    expectVectorNear(mesh.boundsMin, 10, 0, -5);
    expectVectorNear(mesh.boundsMax, 12, 1, 0);
    // The mesh now spans x from 10 to 12, so the old segment at x = 0.3 misses.
    EXPECT_FALSE(mesh.findFirstHit({0.3f, 0.6f, -1}, {0, 0, 10}));
}

TEST(ObjCollisionTest, CollisionMeshScalesThenTurnsAboutXYZ) {
    const ObjMesh model = meshFrom("v 1 0 0\nv 0 1 0\nv 0 0 1\nvt 0 0\nvn 0 0 1\nf 1/1/1 2/1/1 3/1/1\n");
    // Scale x by 2, turn 90 degrees about x, then 90 about z.
    CollisionMesh mesh = buildCollisionMesh(model, {2, 1, 1}, {90, 0, 90});
    ASSERT_EQ(mesh.positions.size(), 3u);
    expectVectorNear(mesh.positions[0], 0, 2, 0);
    expectVectorNear(mesh.positions[1], 0, 0, 1);
    expectVectorNear(mesh.positions[2], 1, 0, 0);
    // The plane comes from the new corners: a segment through the turned
    // triangle's middle hits it there.
    const Vector3 centre = (mesh.positions[0] + mesh.positions[1] + mesh.positions[2]) / 3.0f;
    const Vector3 normal = mesh.faces[0].planeNormal;
    // The segment runs from one unit behind the plane to one unit in front. Its midpoint is the
    // centre, so the hit must land there.
    ASSERT_TRUE(mesh.nearestHit(centre - normal, normal * 2.0f));
    expectVectorNear(mesh.hitPosition, centre.x, centre.y, centre.z);
    // The reverse direction must also hit, so the side the segment comes from does not matter.
    EXPECT_TRUE(mesh.firstHit(centre + normal, normal * -2.0f));
    // The model itself is untouched.
    expectVectorNear(model.positions[0], 1, 0, 0);
    // An empty model yields a collision mesh on which any query misses.
    EXPECT_FALSE(buildCollisionMesh(ObjMesh(), {1, 1, 1}, {}).findFirstHit({0, 0, -1}, {0, 0, 2}));
}

// The queries skip work (bounding boxes, packed planes) but must answer
// exactly as testing every face in order with segmentHitsTriangle would.
TEST(ObjCollisionTest, QueriesAgreeWithTheFaceByFaceTest) {
    // Builds an ellipsoid with radii 3, 1 and 2 in x, y and z. It has (kStacks + 1) x (kSlices +
    // 1) vertices, and each grid cell is split into two triangles.
    std::ostringstream obj;
    obj << "vt 0 0\nvn 0 0 1\n";
    constexpr int kSlices = 16, kStacks = 8;
    for (int i = 0; i <= kStacks; ++i)
        for (int j = 0; j <= kSlices; ++j) {
            const float phi = 3.14159265f * static_cast<float>(i) / kStacks;
            const float theta = 6.2831853f * static_cast<float>(j) / kSlices;
            obj << "v " << std::sin(phi) * std::cos(theta) * 3 << ' ' << std::cos(phi) << ' '
                << std::sin(phi) * std::sin(theta) * 2 << "\n";
        }
    for (int i = 0; i < kStacks; ++i)
        for (int j = 0; j < kSlices; ++j) {
            // OBJ indices are 1-based. a is row i, column j; b is the next column; d is the next
            // row; c is the next row and next column. For example, i = 0, j = 0 gives a = 1, b =
            // 2, c = 19, d = 18.
            const int a = i * (kSlices + 1) + j + 1, b = a + 1, c = a + kSlices + 2, d = a + kSlices + 1;
            obj << "f " << a << "/1/1 " << b << "/1/1 " << c << "/1/1\nf " << a << "/1/1 " << c << "/1/1 " << d << "/1/1\n";
        }
    ObjMesh mesh;
    std::istringstream in(obj.str());
    mesh.readObj(in, "", nullptr);
    mesh.computePlanes();
    // The same comparison runs on a stretched and rotated copy, so that the collision mesh's own
    // planes are checked too.
    const CollisionMesh turned = buildCollisionMesh(mesh, {1, 1.5f, 1}, {30, 45, 60});

    unsigned state = 99;
    // A fixed-seed linear congruential generator keeps the 4000 queries the same on every run. It
    // takes 16 bits of state and maps them to [-1, 1].
    const auto unit = [&] {
        state = state * 1103515245u + 12345u;
        return static_cast<float>((state >> 8) & 0xFFFF) / 65535.0f * 2.0f - 1.0f;
    };
    int hits = 0;
    for (int q = 0; q < 4000; ++q) {
        SCOPED_TRACE(q);
        // Short segments around the surface, and long ones through it.
        const Vector3 start{unit() * 4, unit() * 2, unit() * 3};
        const Vector3 displacement = Vector3{unit(), unit(), unit()} * (q % 2 ? 1.5f : 8.0f);
        for (const bool useTurned : {false, true}) {
            const std::vector<Vector3>& positions = useTurned ? turned.positions : mesh.positions;
            const std::vector<ObjFace>& faces = useTurned ? turned.faces : mesh.faces;
            int first = -1, nearest = -1;
            float nearestDistance = 0;
            Vector3 firstPoint, nearestPoint;
            for (size_t i = 0; i < faces.size(); ++i) {
                const ObjFace& f = faces[i];
                // positionIndex is 1-based, hence the -1.
                const Vector3 triangle[3] = {positions[static_cast<size_t>(f.positionIndex[0] - 1)],
                                             positions[static_cast<size_t>(f.positionIndex[1] - 1)],
                                             positions[static_cast<size_t>(f.positionIndex[2] - 1)]};
                Vector3 point;
                if (!segmentHitsTriangle(triangle, start, start + displacement, f.planeNormal, f.planeOffset, point))
                    continue;
                if (first < 0) {
                    first = static_cast<int>(i);
                    firstPoint = point;
                }
                // Compares squared distances, which is enough for ordering. The strict < keeps the
                // earlier face on a tie, matching the duplicate-triangle case above.
                const float distance = dot(point - start, point - start);
                if (nearest < 0 || distance < nearestDistance) {
                    nearest = static_cast<int>(i);
                    nearestDistance = distance;
                    nearestPoint = point;
                }
            }
            const auto a = useTurned ? turned.findFirstHit(start, displacement) : mesh.findFirstHit(start, displacement);
            const auto b = useTurned ? turned.findNearestHit(start, displacement) : mesh.findNearestHit(start, displacement);
            ASSERT_EQ(a ? a->face : -1, first);
            ASSERT_EQ(b ? b->face : -1, nearest);
            if (a) {
                // Exact equality, not a tolerance: the fast path must produce the very same point
                // as the face-by-face test.
                EXPECT_EQ(a->position, firstPoint);
                EXPECT_EQ(b->position, nearestPoint);
            }
            hits += first >= 0;
        }
    }
    // Ensures enough queries actually hit, so that agreement is not just both sides reporting
    // misses.
    EXPECT_GT(hits, 1000);
}
