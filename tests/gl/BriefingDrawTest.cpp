// The briefing screen drawn into a real GL context: the mission's ships as
// blue wire frames seen from the circling eye, the briefing text appearing
// as the frames go by, the buttons at the lower right and the cross-hair.
#include "../unit/ShipFixture.h"
#include "game/BriefingText.h"
#include "game/GameWorld.h"
#include "support/WorldGlFixture.h"

namespace {

// Wire-frame pixels: red and green between 81 and 124, blue above 180.
bool isWire(const uint8_t* p) { return p[0] > 80 && p[0] < 125 && p[1] > 80 && p[1] < 125 && p[2] > 180; }
// Text pixels: all three channels bright, with blue slightly higher.
bool isText(const uint8_t* p) { return p[0] > 150 && p[1] > 150 && p[2] > 170; }

// Counts matching pixels in [x0, x1) by [y0, y1) of a full-width RGBA readback, with no clamping,
// so callers must stay inside the image. The offset is (y × kWidth + x) × 4; for example, pixel
// (2, 1) starts at byte (kWidth + 2) × 4.
template <typename Pred>
int countIn(const std::vector<uint8_t>& rgba, int x0, int y0, int x1, int y1, Pred pred) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (pred(&rgba[(static_cast<size_t>(y) * GlTest::kWidth + x) * 4])) ++n;
    return n;
}

class BriefingDraw : public WorldGlTest {
protected:
    void SetUp() override {
        WorldGlTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        mode = MissionBriefing;
        writeText("Models/hull.obj", boxObj(300.0f, 150.0f, 300.0f));
        writeText("Ships/hull.ship", "shipModel: Models/hull.obj\n");
        world.solarSystem.setGraphics(true);
        ASSERT_NE(world.solarSystem.addShip("hull.ship", {0, 0, 0}), nullptr);
        world.solarSystem.briefing[0] = "MISSION 9: A TEST OF THE BRIEFING SCREEN";
        world.solarSystem.briefing[2] = "Second paragraph, a long line of text for the test";
    }
    void TearDown() override {
        world.solarSystem.clearLevel();
        WorldGlTest::TearDown();
    }
    // One painted frame as the shell paints it: the frame step, then the frame.
    std::vector<uint8_t> draw() {
        // The mode is set on every call, so each captured frame starts in briefing mode.
        mode = MissionBriefing;
        clear(0, 0, 0);
        // The step runs before the draw. It advances the level clock by 0.01 and the reveal
        // counter by one, as the first test checks.
        world.frameStep();
        world.drawFrame();
        // Read-back rows count from the bottom, so small y values are the lower part of the
        // screen.
        return readRegion(0, 0, kWidth, kHeight);
    }

    TempFolder folder;
};

}  // namespace

TEST_F(BriefingDraw, ShipsAsWireFramesTextAsItIsRevealedAndTheButtons) {
    const float clock = world.solarSystem.levelClock;
    auto image = draw();
    EXPECT_FLOAT_EQ(world.solarSystem.levelClock, clock + 0.01f);
    EXPECT_EQ(world.solarSystem.briefingRevealCounter, 1);
    EXPECT_GT(countIn(image, 64, 64, 192, 192, isWire), 30) << "no wire frame around the fleet's centre";
    // Text in the upper half after a single frame, the baseline for how much briefing has been
    // revealed.
    const int firstLetter = countIn(image, 0, kHeight / 2, kWidth, kHeight, isText);
    const int buttons = countIn(image, kWidth / 2, 0, kWidth, kHeight / 4, isText);
    EXPECT_GT(buttons, 20) << "no Launch and Exit at the lower right";
    // The lower-left sixth must stay free of text.
    EXPECT_EQ(countIn(image, 0, 0, kWidth / 3, kHeight / 4, isText), 0);

    // The frame step inside draw advances the counter first, so this frame shows one step past 12.
    world.solarSystem.briefingRevealCounter = 12;
    image = draw();
    const int partial = countIn(image, 0, kHeight / 2, kWidth, kHeight, isText);
    EXPECT_GT(partial, 10);
    EXPECT_GT(partial, firstLetter + 10) << "the briefing shows before its time";
    // At 500 the whole briefing is expected to be shown.
    world.solarSystem.briefingRevealCounter = 500;
    image = draw();
    EXPECT_GT(countIn(image, 0, kHeight / 2, kWidth, kHeight, isText), partial + 30) << "the rest of the text";
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
}

TEST_F(BriefingDraw, CrossHairAtThePointer) {
    world.pointer.VirtualCursor = {40, 120};
    const auto image = draw();
    // A line on a pixel boundary may land on either neighbour.
    const auto brightest = [&](int x, int y, bool alongX) {
        const uint8_t* best = nullptr;
        for (int d = -1; d <= 0; ++d) {
            const int px = alongX ? x : x + d, py = alongX ? y + d : y;
            const uint8_t* p = &image[(static_cast<size_t>(py) * kWidth + px) * 4];
            if (best == nullptr || p[2] > best[2]) best = p;
        }
        return best;
    };
    // Seven pixels right of the pointer on the horizontal arm: strongly blue, with red in a middle
    // band.
    const uint8_t* arm = brightest(47, 120, true);
    EXPECT_GT(arm[2], 200);
    EXPECT_GT(arm[0], 90);
    EXPECT_LT(arm[0], 170);
    // Seven pixels above the pointer on the vertical arm.
    EXPECT_GT(brightest(40, 127, false)[2], 200);
    // Thirteen pixels right of the pointer, past the arm's end, blue must be dim.
    EXPECT_LT(brightest(53, 120, true)[2], 150) << "the arms reach 10 pixels";
}
