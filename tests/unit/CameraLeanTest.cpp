// The cockpit lean: which control sets which axis, and the later rule winning.
#include <gtest/gtest.h>

#include "space/CameraLean.h"

namespace {

// Builds an input with factor 10 and writes each pair's count straight into holds at that slot
// index, so the cases below use raw slot numbers.
LeanInput holding(std::initializer_list<std::pair<int, int>> slots) {
    LeanInput in;
    in.factor = 10;
    for (const auto& [slot, count] : slots) in.holds[static_cast<size_t>(slot)] = count;
    return in;
}

}  // namespace

// A roll of any count leans z by the whole factor. Turns and pitches follow the count: turn left
// held 5 gives x 5, and pitch down held 2 gives y 2. Each pair of opposite controls leans its axis
// with opposite signs.
TEST(CameraLean, EachControlLeansItsAxis) {
    const struct {
        const char* name;
        LeanInput in;
        Vector3 expected;
    } cases[] = {
        {"nothing", holding({}), {0, 0, 0}},
        {"roll left", holding({{4, 3}}), {0, 0, -10}},
        {"roll right", holding({{5, 1}}), {0, 0, 10}},
        {"turn left half held", holding({{8, 5}}), {5, 0, 0}},
        {"turn right full", holding({{9, 10}}), {-10, 0, 0}},
        {"pitch down", holding({{6, 2}}), {0, 2, 0}},
        {"pitch up", holding({{7, 10}}), {0, -10, 0}},
        {"both turns: the later wins", holding({{8, 10}, {9, 5}}), {-5, 0, 0}},
    };
    for (const auto& c : cases) {
        const Vector3 t = leanTargetFor(c.in);
        EXPECT_FLOAT_EQ(t.x, c.expected.x) << c.name;
        EXPECT_FLOAT_EQ(t.y, c.expected.y) << c.name;
        EXPECT_FLOAT_EQ(t.z, c.expected.z) << c.name;
    }
}

TEST(CameraLean, BerthShipsSwapAxesAndAttachedShipsDoNotRoll) {
    // Roll left held 1 and pitch down held 10. With berths they give +10 on y and +10 on z. Once
    // attached and neither free nor a turret, both axes fall to zero.
    LeanInput in = holding({{4, 1}, {6, 10}});
    in.berths = true;
    Vector3 t = leanTargetFor(in);
    EXPECT_FLOAT_EQ(t.y, 10);   // roll leans y
    EXPECT_FLOAT_EQ(t.z, 10);   // pitch leans z
    in.attached = true;
    in.freeOrTurret = false;
    t = leanTargetFor(in);
    EXPECT_FLOAT_EQ(t.y, 0);
    EXPECT_FLOAT_EQ(t.z, 0);
}

TEST(CameraLean, AnalogSteeringIsOverwrittenByKeys) {
    LeanInput in = holding({});
    in.analogSteering = true;
    in.mouseType = 3;
    // With mouseType 3, analog A 0.5 leans x by 5 and analog B -0.2 leans y by +2: each is scaled
    // by the factor 10, and B's sign is flipped.
    in.analogA = 0.5f;
    in.analogB = -0.2f;
    Vector3 t = leanTargetFor(in);
    EXPECT_FLOAT_EQ(t.x, 5);
    EXPECT_FLOAT_EQ(t.y, 2);
    in.rightButton = true;  // the right button frees the view
    EXPECT_FLOAT_EQ(leanTargetFor(in).x, 0);
    in.rightButton = false;
    in.analogA = 0.05f;  // inside the dead zone on both axes
    in.analogB = 0.05f;
    EXPECT_FLOAT_EQ(leanTargetFor(in).x, 0);
    in.analogA = 0.5f;
    in.analogB = -0.2f;
    in.holds[9] = 10;
    t = leanTargetFor(in);
    EXPECT_FLOAT_EQ(t.x, -10);
    EXPECT_FLOAT_EQ(t.y, 2);  // the other axis keeps the analog value
}

TEST(CameraLean, LeanEasesToItsTarget) {
    Vector3 lean;
    // The first step from zero reaches 1 of the 11. After 300 more steps the lean sits within a
    // thousandth of the target.
    lean = leanStep(lean, {11, 0, -11});
    EXPECT_NEAR(lean.x, 1, 1e-5f);
    EXPECT_NEAR(lean.z, -1, 1e-5f);
    for (int i = 0; i < 300; ++i) lean = leanStep(lean, {11, 0, -11});
    EXPECT_NEAR(lean.x, 11, 1e-3f);
}
