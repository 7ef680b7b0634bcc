// Segment queries against a known mesh, the per-object collision copy, and
// the vertex transform.
#include <gtest/gtest.h>

#include <sstream>

#include "render/CollisionMesh.h"
#include "render/ObjMesh.h"

namespace {

// Two unit squares facing z, each of two triangles: the far one (z = 5)
// comes first in face order, the near one (z = 0) second.
const char* kTwoSquares =
    "v 0 0 5\nv 1 0 5\nv 1 1 5\nv 0 1 5\nv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0 0\nvn 0 0 1\n"
    "f 1/1/1 2/1/1 3/1/1\nf 1/1/1 3/1/1 4/1/1\nf 5/1/1 6/1/1 7/1/1\nf 5/1/1 7/1/1 8/1/1\n";

ObjMesh meshFrom(const char* text) {
    ObjMesh mesh;
    std::istringstream in(text);
    mesh.readObj(in, "", nullptr);
    mesh.computePlanes();
    return mesh;
}

void expectVector(const Vector3& v, float x, float y, float z) {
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
        const auto first = mesh.findFirstHit(c.start, c.displacement);
        const auto nearest = mesh.findNearestHit(c.start, c.displacement);
        EXPECT_EQ(first.has_value(), c.hit);
        ASSERT_EQ(nearest.has_value(), c.hit);
        if (c.hit) {
            EXPECT_EQ(nearest->face, c.nearestFace);
        }
    }
}

TEST(ObjCollisionTest, FirstHitFollowsFaceOrderAndNearestHitDistance) {
    ObjMesh mesh = meshFrom(kTwoSquares);
    ASSERT_TRUE(mesh.firstHit({0.3f, 0.6f, -1}, {0, 0, 10}));
    expectVector(mesh.hitPosition, 0.3f, 0.6f, 5);  // the far square is earlier in face order
    expectVector(mesh.hitNormal, 0, 0, 1);
    ASSERT_TRUE(mesh.nearestHit({0.3f, 0.6f, -1}, {0, 0, 10}));
    expectVector(mesh.hitPosition, 0.3f, 0.6f, 0);
    // Coming from the other side the far square is the nearer one.
    ASSERT_TRUE(mesh.nearestHit({0.3f, 0.6f, 9}, {0, 0, -10}));
    expectVector(mesh.hitPosition, 0.3f, 0.6f, 5);
    // A miss leaves the last result as it was.
    EXPECT_FALSE(mesh.nearestHit({3, 3, -1}, {0, 0, 10}));
    expectVector(mesh.hitPosition, 0.3f, 0.6f, 5);

    // At equal distance the earlier face wins.
    const ObjMesh twice = meshFrom("v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvn 0 0 1\n"
                                   "f 1/1/1 2/1/1 3/1/1\nf 1/1/1 2/1/1 3/1/1\n");
    const auto hit = twice.findNearestHit({0.2f, 0.2f, -1}, {0, 0, 2});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->face, 0);
}

TEST(ObjCollisionTest, FirstHitInFacesUsesListOrderAndSkipsBadNumbers) {
    ObjMesh mesh = meshFrom(kTwoSquares);
    const int nearFirst[] = {-1, 999, 3, 1};
    ASSERT_TRUE(mesh.firstHitInFaces({0.3f, 0.6f, -1}, {0, 0, 10}, nearFirst, 4));
    expectVector(mesh.hitPosition, 0.3f, 0.6f, 0);
    const int farOnly[] = {0, 1};
    const auto far = mesh.findFirstHitInFaces({0.3f, 0.6f, -1}, {0, 0, 10}, farOnly, 2);
    ASSERT_TRUE(far);
    EXPECT_EQ(far->face, 1);
    EXPECT_FALSE(mesh.findFirstHitInFaces({0.3f, 0.6f, -1}, {0, 0, 10}, nullptr, 4));
    EXPECT_FALSE(mesh.findFirstHitInFaces({0.3f, 0.6f, -1}, {0, 0, 10}, farOnly, 0));
}

TEST(ObjCollisionTest, QueriesNeedPlanesAndPlanesFollowTheVertices) {
    ObjMesh mesh;
    std::istringstream in(kTwoSquares);
    mesh.readObj(in, "", nullptr);
    EXPECT_FALSE(mesh.findFirstHit({0.3f, 0.6f, -1}, {0, 0, 10}));
    mesh.computePlanes();
    // Moved and stretched after the planes were computed: they move along.
    mesh.transformVertices({10, 0, 0}, {2, 1, -1});
    const auto hit = mesh.findNearestHit({10.6f, 0.6f, 1}, {0, 0, -10});
    ASSERT_TRUE(hit);
    expectVector(hit->position, 10.6f, 0.6f, 0);
    expectVector(mesh.boundsMin, 10, 0, -5);
    expectVector(mesh.boundsMax, 12, 1, 0);
    EXPECT_FALSE(mesh.findFirstHit({0.3f, 0.6f, -1}, {0, 0, 10}));
}

TEST(ObjCollisionTest, CollisionMeshScalesThenTurnsAboutXYZ) {
    const ObjMesh model = meshFrom("v 1 0 0\nv 0 1 0\nv 0 0 1\nvt 0 0\nvn 0 0 1\nf 1/1/1 2/1/1 3/1/1\n");
    // Scale x by 2, turn 90 degrees about x, then 90 about z.
    CollisionMesh mesh = buildCollisionMesh(model, {2, 1, 1}, {90, 0, 90});
    ASSERT_EQ(mesh.positions.size(), 3u);
    expectVector(mesh.positions[0], 0, 2, 0);
    expectVector(mesh.positions[1], 0, 0, 1);
    expectVector(mesh.positions[2], 1, 0, 0);
    // The plane comes from the new corners: a segment through the turned
    // triangle's middle hits it there.
    const Vector3 centre = (mesh.positions[0] + mesh.positions[1] + mesh.positions[2]) / 3.0f;
    const Vector3 normal = mesh.faces[0].planeNormal;
    ASSERT_TRUE(mesh.nearestHit(centre - normal, normal * 2.0f));
    expectVector(mesh.hitPosition, centre.x, centre.y, centre.z);
    EXPECT_TRUE(mesh.firstHit(centre + normal, normal * -2.0f));
    // The model itself is untouched.
    expectVector(model.positions[0], 1, 0, 0);
    EXPECT_FALSE(buildCollisionMesh(ObjMesh(), {1, 1, 1}, {}).findFirstHit({0, 0, -1}, {0, 0, 2}));
}
