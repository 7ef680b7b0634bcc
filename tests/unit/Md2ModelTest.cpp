// The MD2 model's animation list, posing between keyframes, normals and the
// weapon anchor, on small meshes written by the file writer and loaded back.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "Md2Fixture.h"
#include "render/Md2Model.h"

namespace {

void loadInto(Md2Model& model, const Md2Data& data, int normalMode = Md2Model::smoothed) {
    std::istringstream in(md2fixture::asString(encodeMd2(data)));
    ASSERT_TRUE(model.load(in, "test.md2", normalMode));
}

// A one-frame mesh from points in model space (x forward, y up), which must be
// whole numbers within +-100.
Md2Data meshOf(const std::vector<Vector3>& points, const std::vector<std::array<uint16_t, 3>>& triangles) {
    Md2Data data;
    data.skinWidth = data.skinHeight = 16;
    data.vertexCount = static_cast<int32_t>(points.size());
    data.texCoords = {{0, 0}};
    Md2Frame frame;
    frame.name = "only";
    frame.scale = {1, 1, 1};
    frame.translate = {-100, -100, -100};
    for (const Vector3& p : points)  // file (x, y, z) = model (x, -z, y)
        frame.vertices.push_back({{uint8_t(p.x + 100), uint8_t(-p.z + 100), uint8_t(p.y + 100)}, 0});
    data.frames = {frame};
    for (const auto& corners : triangles) {
        Md2Triangle tri;
        for (int c = 0; c < 3; ++c) tri.vertex[c] = corners[size_t(c)];
        data.triangles.push_back(tri);
    }
    return data;
}

void expectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

TEST(Md2Animations, FramesGroupByTheirBaseNames) {
    using md2fixture::numberedNames;
    const auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct Case {
        const char* what;
        std::vector<std::string> names;
        std::vector<Md2Animation> expected;
    };
    const Case cases[] = {
        {"run then jump", join(numberedNames("run", 1, 6, 1), numberedNames("jump", 1, 3, 1)), {{0, 6}, {6, 3}}},
        {"stand01 gives stand, so stand10 stays in it", numberedNames("stand", 1, 10, 2), {{0, 10}}},
        {"three digits", join(numberedNames("walk", 1, 16, 3), numberedNames("death", 1, 8, 2)), {{0, 16}, {16, 8}}},
        {"a single frame", {"pain3"}, {{0, 1}}},
        {"a name coming back starts anew", {"run1", "run2", "jump1", "run3"}, {{0, 2}, {2, 1}, {3, 1}}},
        {"empty names each stand alone", {"", "", "a1"}, {{0, 1}, {1, 1}, {2, 1}}},
        {"no frames", {}, {{0, 0}}},
    };
    for (const Case& c : cases) {
        std::vector<Md2Frame> frames;
        for (const std::string& name : c.names) frames.push_back(Md2Frame{{}, {}, name, {}});
        EXPECT_EQ(md2Animations(frames), c.expected) << c.what;
    }
}

class Md2Posing : public testing::Test {
protected:
    // Ten frames of "step"; vertex 0 sits at x = 10 j in frame j.
    void SetUp() override { loadInto(model, md2fixture::triangleModel(md2fixture::numberedNames("step", 1, 10, 2))); }
    float x0() const { return model.positions()[0].x; }
    Md2Model model;
};

TEST_F(Md2Posing, LoadPosesTheFirstFrameWithTheAxesSwapped) {
    ASSERT_EQ(model.animations(), (std::vector<Md2Animation>{{0, 10}}));
    EXPECT_EQ(model.animTime(), 0.0f);
    // Packed (1, 3, 5) in the file becomes (1, 5, -3): file z is up, file y is -z.
    EXPECT_EQ(model.positions()[1], (Vector3{1, 5, -3}));
}

TEST_F(Md2Posing, TimesBlendBetweenKeyframesAndWrap) {
    struct Case {
        float time;
        float x;  // of vertex 0
    };
    const Case cases[] = {
        {0.1f, 5},    // halfway from the first frame to the second
        {2.1f, 5},    // one whole cycle later
        {0.2f, 10},   // exactly the second frame, not the third
        {0.5f, 25},
        {1.8f, 90},   // the last frame
        {1.9f, 45},   // halfway from the last frame back to the first
        {2.0f, 0},    // the end of the cycle is its start
        {-0.1f, 45},  // negative times wrap backwards into the cycle
        {-4.1f, 45},
    };
    for (const Case& c : cases) {
        model.setTime(c.time);
        EXPECT_NEAR(x0(), c.x, 2e-3f) << "t = " << c.time;
        EXPECT_GE(model.animTime(), 0.0f);
        EXPECT_LE(model.animTime(), 2.0f);
    }
    model.setTime(0.2f);
    EXPECT_EQ(x0(), 10.0f) << "blend factor exactly 1 gives the frame itself";
    EXPECT_EQ(model.positions()[2], (Vector3{12, 8, -5}));
}

TEST_F(Md2Posing, HugeAndInvalidTimesFinishInsideTheCycle) {
    for (float t : {1e7f, 3e30f, std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                    std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        model.setTime(t);
        EXPECT_GE(model.animTime(), 0.0f) << t;
        EXPECT_LE(model.animTime(), 2.0f) << t;
        EXPECT_GE(x0(), 0.0f) << t;
        EXPECT_LE(x0(), 90.0f) << t;
    }
}

TEST_F(Md2Posing, AdvancingAccumulatesAndWraps) {
    model.setTime(1.7f);
    model.advanceTime(0.2f);  // 1.9: last frame half way back to the first
    EXPECT_NEAR(x0(), 45, 2e-3f);
    model.advanceTime(0.2f);  // 2.1 wraps to 0.1
    EXPECT_NEAR(model.animTime(), 0.1f, 1e-5f);
    EXPECT_NEAR(x0(), 5, 2e-3f);
    for (int i = 0; i < 1000; ++i) model.advanceTime(0.03f);  // 30 s of ticks: 15 whole cycles
    EXPECT_NEAR(model.animTime(), 0.1f, 1e-3f);
}

TEST(Md2Model, ScaleAndTranslateBlendWithThePositions) {
    Md2Data data = md2fixture::triangleModel({"a1", "a2"});
    data.frames[1].scale = {3, 2, 0.5f};
    data.frames[1].translate = {-4, 8, 2};
    Md2Model model;
    loadInto(model, data);
    model.setTime(0.1f);
    // Vertex 0: packed (0,1,2) and (10,1,2); scale (2,1.5,0.75), translate (-2,4,1), packed (5,1,2).
    expectNear(model.positions()[0], {-2 + 2 * 5.0f, 1 + 0.75f * 2, -(4 + 1.5f * 1)});
}

TEST(Md2Model, SetAnimationChecksTheIndexAndRestartsAtOneAndAHalf) {
    Md2Model model;
    loadInto(model, md2fixture::triangleModel({"run1", "run2", "jump1", "jump2", "fall1"}));
    model.setTime(0.3f);
    const std::vector<Vector3> before = model.positions();

    for (int invalid : {5, 3, -1}) {
        EXPECT_EQ(model.setAnimation(invalid), 3);
        EXPECT_EQ(model.currentAnimation(), 0);
        EXPECT_EQ(model.animTime(), 0.3f);
        EXPECT_EQ(model.positions(), before);
    }
    EXPECT_EQ(model.setAnimation(1), 3);
    EXPECT_EQ(model.currentAnimation(), 1);
    EXPECT_EQ(model.animTime(), 1.5f);
    EXPECT_EQ(model.positions(), before) << "the pose waits for the next setTime";
    model.setTime(0.1f);  // halfway through jump1 -> jump2 (frames 2 and 3)
    EXPECT_NEAR(model.positions()[0].x, 25, 2e-3f);
    model.setTime(0.3f);  // jump2 blends back to jump1
    EXPECT_NEAR(model.positions()[0].x, 25, 2e-3f);
    model.setAnimation(2);
    model.setTime(0.13f);  // a single frame blends with itself
    EXPECT_NEAR(model.positions()[0].x, 40, 2e-3f);
}

// A square folded along its diagonal: two triangles sharing the edge 0-2.
TEST(Md2Model, NormalsComeFromTheFirstPose) {
    Md2Data data = meshOf({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, {{0, 1, 2}, {0, 2, 3}});
    // Tilt vertex 3 out of the plane, to (0, 10, -10), so the two faces differ.
    data.frames[0].vertices[3].position[1] = 110;
    Md2Frame moved = data.frames[0];
    moved.name = "onlz";  // the same animation
    for (Md2Vertex& v : moved.vertices) v.position[2] += 20;
    data.frames.push_back(moved);

    for (int mode : {int(Md2Model::perTriangle), int(Md2Model::smoothed)}) {
        Md2Model model;
        loadInto(model, data, mode);
        // (p2 - p0) x (p1 - p0) for the first face: (10,10,0) x (10,0,0) = (0,0,-100).
        expectNear(model.triangleNormals()[0], {0, 0, -1});
        const Vector3 second = normalised(cross(Vector3{0, 10, -10}, Vector3{10, 10, 0}));
        expectNear(model.triangleNormals()[1], second);
        const Vector3 shared = normalised((Vector3{0, 0, -1} + second) / 2.0f);
        expectNear(model.vertexNormals()[0], shared);
        expectNear(model.vertexNormals()[1], {0, 0, -1});
        expectNear(model.vertexNormals()[3], second);

        model.setTime(0.3f);  // another frame: the normals stay
        expectNear(model.triangleNormals()[0], {0, 0, -1});
        if (mode == Md2Model::perTriangle) {
            expectNear(model.cornerNormal(1, 0), second);
        } else {
            expectNear(model.cornerNormal(1, 0), shared);
            expectNear(model.cornerNormal(1, 2), second);
        }
    }
}

TEST(Md2Model, HandTriangleReachesFurthestForwardAboveTheLowerQuarter) {
    // Heights 0..80: the band starts at y > 20. The foot (x = 50, y = 5) is lower;
    // the hands of triangles 2 and 3 tie at x = 30, so the earlier one wins.
    const std::vector<Vector3> points = {
        {0, 0, 0},   {50, 5, 0},  {0, 10, 0},   // 0: foot
        {0, 80, 0},  {5, 70, 0},  {0, 60, 0},   // 1: head
        {30, 40, 0}, {25, 45, 0}, {20, 40, 0},  // 2: hand
        {20, 40, 5}, {30, 40, 5}, {25, 35, 5},  // 3: the same reach
    };
    Md2Model model;
    loadInto(model, meshOf(points, {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {9, 10, 11}}));
    EXPECT_EQ(model.findHandTriangle(), 2);
    EXPECT_EQ(model.triangleAnchor(2), (Vector3{30, 40, 0}));
    EXPECT_EQ(model.triangleAnchor(3), (Vector3{20, 40, 5}));
    EXPECT_EQ(model.triangleAnchor(4), Vector3{});
    EXPECT_EQ(model.triangleAnchor(-1), Vector3{});

    Md2Model empty;
    loadInto(empty, meshOf({}, {}));
    EXPECT_EQ(empty.findHandTriangle(), 0);
    EXPECT_EQ(empty.triangleAnchor(0), Vector3{});
}
