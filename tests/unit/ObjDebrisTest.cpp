// Debris cells from the seeded random sequence, and the texture animation
// countdown shared by a model's animated materials.
#include <gtest/gtest.h>

#include <sstream>

#include "math/Random.h"
#include "render/ObjMesh.h"

namespace {

// A 4 x 4 x 4 grid of small triangles filling a box from (0, 0, 0) to (31, 31, 30).
ObjMesh gridMesh() {
    // Each grid point (10x, 10y, 10z) gets a triangle whose other corners sit one unit along x and
    // along y. That makes the box extents 31, 31 and 30.
    std::ostringstream obj;
    obj << "vt 0 0\nvn 0 0 1\n";
    int n = 0;
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            for (int z = 0; z < 4; ++z) {
                obj << "v " << x * 10 << ' ' << y * 10 << ' ' << z * 10 << "\n";
                obj << "v " << x * 10 + 1 << ' ' << y * 10 << ' ' << z * 10 << "\n";
                obj << "v " << x * 10 << ' ' << y * 10 + 1 << ' ' << z * 10 << "\n";
                ++n;
            }
    obj << "usemtl a\n";
    for (int i = 0; i < n; ++i) obj << "f " << i * 3 + 1 << "/1/1 " << i * 3 + 2 << "/1/1 " << i * 3 + 3 << "/1/1\n";
    ObjMesh mesh;
    std::istringstream in(obj.str());
    mesh.readObj(in, "", nullptr);
    return mesh;
}

}  // namespace

TEST(ObjDebrisTest, CellsFollowTheRandomSplitPlanes) {
    ObjMesh mesh = gridMesh();
    ASSERT_EQ(mesh.faceCount(), 64);

    // Replay the draws the cut takes: 9 for the points, 9 for the normals.
    resetGameRandom(7);
    const Vector3 extent{31, 31, 30};
    Vector3 points[3], normals[3];
    for (Vector3& p : points)
        for (int a = 0; a < 3; ++a)
            p[a] = (static_cast<float>(gameRandom() % 1000) * 0.75f / 1000.0f + 0.25f) * extent[a];
    for (Vector3& n : normals)
        for (int a = 0; a < 3; ++a) n[a] = static_cast<float>(gameRandom() % 1000) / 1000.0f * 2.0f - 1.0f;
    int spinDraws[24];
    for (int& d : spinDraws) d = gameRandom();
    const int next = gameRandom();

    resetGameRandom(7);
    mesh.assignDebris();
    // Getting next here proves that assignDebris consumed exactly the 42 replayed draws.
    EXPECT_EQ(gameRandom(), next) << "the cut draws exactly 42 numbers";
    ASSERT_TRUE(mesh.debrisAssigned);

    Vector3 lo[8], hi[8];
    bool used[8] = {};
    for (int f = 0; f < mesh.faceCount(); ++f) {
        const Vector3& p = mesh.corner(mesh.faces[static_cast<size_t>(f)], 0);
        int cell = 0;
        // Bit k is set when the face's first corner lies on the positive side of plane k. A corner
        // beyond all three planes goes to cell 7.
        for (int k = 0; k < 3; ++k)
            if (dot(p - points[k], normals[k]) > 0.0f) cell |= 1 << k;
        ASSERT_EQ(mesh.faceChunk[static_cast<size_t>(f)], cell) << "face " << f;
        // The expected centre is the middle of the box around the first corners of the cell's
        // faces only. It is seeded from the cell's first face.
        if (!used[cell]) lo[cell] = hi[cell] = p;
        for (int a = 0; a < 3; ++a) {
            lo[cell][a] = minFloat(lo[cell][a], p[a]);
            hi[cell][a] = maxFloat(hi[cell][a], p[a]);
        }
        used[cell] = true;
    }
    int usedCells = 0;
    for (int c = 0; c < 8; ++c) {
        SCOPED_TRACE(c);
        const Vector3 centre = used[c] ? (lo[c] + hi[c]) / 2.0f : Vector3();
        EXPECT_EQ(mesh.chunkCentres[static_cast<size_t>(c)], centre);
        if (used[c]) {
            ++usedCells;
            EXPECT_NEAR(length(mesh.chunkDirections[static_cast<size_t>(c)]), 1.0f, 1e-5f);
        } else {
            EXPECT_EQ(mesh.chunkDirections[static_cast<size_t>(c)], Vector3());  // no NaN for an empty cell
        }
        for (int a = 0; a < 3; ++a) {
            const float spin = mesh.chunkSpins[static_cast<size_t>(c)][a];
            // For example, a draw with d % 100 = 99 gives 49 * 2.5 / 50 = 2.45, which is why the
            // upper bound is 2.45 and not 2.5.
            EXPECT_FLOAT_EQ(spin, static_cast<float>(spinDraws[c * 3 + a] % 100 - 50) * 2.5f / 50.0f);
            EXPECT_GE(spin, -2.5f);
            EXPECT_LE(spin, 2.45f);
        }
    }
    // At least two cells must be filled, so the cut actually splits the mesh.
    EXPECT_GT(usedCells, 1);
}

TEST(ObjDebrisTest, FacesNoMaterialDrawsStayOutOfTheChunks) {
    std::istringstream in("v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvn 0 0 1\nmtllib m.mtl\n"
                          "f 1/1/1 2/1/1 3/1/1\nusemtl a\nf 1/1/1 2/1/1 3/1/1\n");
    ObjMesh mesh;
    mesh.readObj(in, "", [](const std::string&) -> std::unique_ptr<std::istream> {
        return std::make_unique<std::istringstream>("newmtl a\n");
    });
    ASSERT_EQ(mesh.faceCount(), 2);
    mesh.assignDebris();
    // The first face comes before any usemtl, so no material draws it.
    EXPECT_EQ(mesh.faceChunk[0], -1);
    EXPECT_GE(mesh.faceChunk[1], 0);
}

// One countdown per model, decreased once per animated material in each
// frame step; materials that do not animate take no part.
TEST(ObjDebrisTest, AnimationStepsShareOneCountdown) {
    ObjMesh mesh;
    mesh.animationDelay = 3;
    mesh.hasAnimatedTextures = true;
    mesh.materials.resize(3);
    ObjMaterial& a = mesh.materials[0];
    ObjMaterial& still = mesh.materials[1];
    ObjMaterial& b = mesh.materials[2];
    a.animated = b.animated = true;
    a.translateSpeed[0] = 0.5f;
    still.translateSpeed[0] = 1.0f;
    b.translateSpeed[1] = 0.25f;
    b.rotationSpeed = -10.0f;
    std::vector<int> aSteps, bSteps;
    for (int frame = 0; frame < 8; ++frame) {
        const float aBefore = a.translateOffset[0], bBefore = b.translateOffset[1];
        // There are three materials but only a and b are animated. Both step from the single
        // countdown set by animationDelay = 3.
        mesh.stepAnimations();
        if (a.translateOffset[0] != aBefore) aSteps.push_back(frame);
        if (b.translateOffset[1] != bBefore) bSteps.push_back(frame);
    }
    // Staggered: each steps every third frame, b one frame after a.
    EXPECT_EQ(aSteps, (std::vector<int>{0, 3, 6}));
    EXPECT_EQ(bSteps, (std::vector<int>{1, 4, 7}));
    // A negative speed still accumulates the angle (it only never turns the texture).
    EXPECT_FLOAT_EQ(b.rotationAngle, -30.0f);
    EXPECT_FLOAT_EQ(still.translateOffset[0], 0.0f);

    ObjMesh everyFrame;
    everyFrame.hasAnimatedTextures = true;
    everyFrame.materials.resize(1);
    ObjMaterial& c = everyFrame.materials[0];
    c.animated = true;
    c.translateSpeed[0] = 1.0f;
    // With animationDelay left unset, every call steps c, so 5 calls x 1.0 gives 5.0.
    for (int frame = 0; frame < 5; ++frame) everyFrame.stepAnimations();
    EXPECT_FLOAT_EQ(c.translateOffset[0], 5.0f);
}
