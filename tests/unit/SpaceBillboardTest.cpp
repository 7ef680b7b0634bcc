// The billboard's video clock and sound level, and billboards kept apart
// from the ships.
#include <gtest/gtest.h>

#include "ShipFixture.h"
#include "space/SpaceBillboard.h"

namespace {

// With four frames, each fourth step is expected to wrap, so the wraps counted from advanceVideo
// must equal steps / 4 and the frame index must stay below 4.
TEST(SpaceBillboardTest, TheVideoStepsAboutThirtyOneFramesInThirtyThreeTicks) {
    SpaceBillboard b;
    b.frameCount = 4;
    int steps = 0, wraps = 0;
    int lastFrame = b.currentFrame;
    for (int t = 0; t < 3333; ++t) {
        wraps += b.advanceVideo() ? 1 : 0;
        if (b.currentFrame != lastFrame) ++steps;
        lastFrame = b.currentFrame;
    }
    EXPECT_NEAR(steps, 3150, 2);
    EXPECT_EQ(wraps, steps / 4);
    EXPECT_LT(b.currentFrame, 4);

    // One frame: every step is a wrap, so the sound restarts each time.
    SpaceBillboard one;
    one.frameCount = 1;
    int oneWraps = 0;
    for (int t = 0; t < 100; ++t) oneWraps += one.advanceVideo() ? 1 : 0;
    // With a single frame, every step counted in lastFrameStep must also report a wrap, and the
    // frame index stays at 0.
    EXPECT_EQ(oneWraps, one.lastFrameStep);
    EXPECT_EQ(one.currentFrame, 0);
}

TEST(SpaceBillboardTest, TheSoundFadesOutOverTwoHundredUnits) {
    // The gain halves at 100 units, reaches 0 at 200, and stays at 0 far beyond.
    EXPECT_FLOAT_EQ(SpaceBillboard::gainAt(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(SpaceBillboard::gainAt(100.0f), 0.5f);
    EXPECT_FLOAT_EQ(SpaceBillboard::gainAt(200.0f), 0.0f);
    EXPECT_FLOAT_EQ(SpaceBillboard::gainAt(5000.0f), 0.0f);
    // The frame index is appended padded to four digits, then ".jpeg": 7 becomes "0007".
    EXPECT_EQ(SpaceBillboard::frameFile("Textures/Billboards/ad", 7), "Textures/Billboards/ad0007.jpeg");
}

class SpaceBillboardLevel : public ShipFixture {};

TEST_F(SpaceBillboardLevel, BillboardsLiveInTheirOwnListAndTick) {
    writeText("Models/billboard.obj", boxObj(4.0f, 3.0f, 0.5f));
    // The absolute model path must come back as "Models/billboard.obj", the file written just
    // above.
    SpaceBillboard* b = level.addBillboard("C:\\art\\billboard.obj", "Textures/none", 3, {0, 0, 100});
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(level.ships.empty());
    EXPECT_EQ(b->modelPath, "Models/billboard.obj");
    EXPECT_EQ(b->position, (Vector3{0, 0, 100}));
    EXPECT_TRUE(b->frames.empty());  // no textures without graphics
    for (int t = 0; t < 40; ++t) b->updateBillboard({0, 0, -100});
    // After 40 updates the frame must equal lastFrameStep modulo the three frames, even with no
    // textures loaded.
    EXPECT_EQ(b->currentFrame, b->lastFrameStep % 3);
    EXPECT_EQ(level.addBillboard("missing.obj", "p", 3, {}), nullptr);
    level.clearLevel();
    EXPECT_TRUE(level.billboards.empty());
}

}  // namespace
