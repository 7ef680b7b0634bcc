// The overlay's texts drawn into a real GL context at the places the game
// puts them.
#include "game/GameWorld.h"
#include "support/WorldGlFixture.h"

namespace {

bool isOverlayGreen(const uint8_t* p) { return p[1] > 120 && p[1] > p[0] + 30 && p[1] > p[2] + 30; }

// Green pixels in the rectangle [x0, x1) x [y0, y1), origin bottom-left.
int greenIn(const std::vector<uint8_t>& rgba, int width, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (isOverlayGreen(&rgba[(static_cast<size_t>(y) * width + x) * 4])) ++count;
    return count;
}

class OverlayDraw : public WorldGlTest {
protected:
    std::vector<uint8_t> draw() {
        clear(0, 0, 0);
        world.drawOverlay();
        return readRegion(0, 0, kWidth, kHeight);
    }
};

}  // namespace

TEST_F(OverlayDraw, MessagesHangFromTheTopLeft) {
    world.addMessage("Hello");
    const auto image = draw();
    EXPECT_GT(greenIn(image, kWidth, 0, kHeight - 16, 80, kHeight), 10);
    EXPECT_EQ(greenIn(image, kWidth, 0, 0, kWidth, kHeight - 40), 0);
}

TEST_F(OverlayDraw, FailurePanelShowsItsChoices) {
    world.campaign.missionEndCountdown = 500;
    world.campaign.missionOutcome = 2;
    const auto image = draw();
    const int W = kWidth, H = kHeight;
    // Headline two thirds up; choices and difficulty near the bottom.
    EXPECT_GT(greenIn(image, W, W / 2 - W / 3, H - H / 3 - 40, W, H - H / 3), 20);
    EXPECT_GT(greenIn(image, W, W / 2 + W / 7, 0, W, H / 9 + 2), 10) << "no Continue/Exit";
    EXPECT_GT(greenIn(image, W, W / 13, 0, W / 2, H / 9 + 2), 10) << "no difficulty choice";
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
}

TEST_F(OverlayDraw, TimeLimitShowsNearTheTop) {
    world.campaign.missionEndCountdown = -1900;
    const auto image = draw();
    EXPECT_GT(greenIn(image, kWidth, kWidth / 2 - kWidth / 7, kHeight - kHeight / 14 - 30, kWidth,
                      kHeight - kHeight / 14 + 1),
              10);
    EXPECT_EQ(greenIn(image, kWidth, 0, 0, kWidth, kHeight / 2), 0);
}
