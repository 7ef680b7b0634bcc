// The play view and the title draw the space level: a ship in front of the
// player's seat shows where it stands, the chase view shows the player's
// own ship, and the HUD and screens come on top.
#include <gtest/gtest.h>

#include "game/GameWorld.h"
#include "game/PlayScene.h"
#include "support/GlFixture.h"
#include "../unit/ShipFixture.h"

namespace {

// Lit and not the HUD's green.
bool lit(const uint8_t* p) { return p[0] + p[1] + p[2] > 20 && !(p[1] > p[0] + 40 && p[1] > p[2] + 40); }

int litIn(const std::vector<uint8_t>& image, int w, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (lit(&image[(static_cast<size_t>(y) * w + x) * 4])) ++n;
    return n;
}

class PlayViewDraw : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (HasFatalFailure()) return;
        writeText("Models/box.obj", boxObj(2.0f, 1.0f, 3.0f));
        writeText("Ships/fighter.ship", "shipModel: Models/box.obj\n");
        world.appMode = &mode;
        world.setViewport(kWidth, kHeight);
        world.menuOpen = false;
        SolarSystem& level = world.solarSystem;
        level.setGraphics(true);
        level.sunDirection = {0, 0.3f, -1};  // lights the faces turned to the player
        own = level.addShip("fighter.ship", {0, 0, 0});
        ASSERT_NE(own, nullptr);
        level.setPlayerShip(own);
        world.player.ship = own;
        world.player.activity = Piloting;
    }
    void TearDown() override {
        spaceViewState().screens.release();
        world.solarSystem.clearLevel();
        GlTest::TearDown();
    }
    std::vector<uint8_t> drawPlay() {
        clear(0, 0, 0);
        world.drawPlayView();
        EXPECT_EQ(takeGlError(), static_cast<GLenum>(GL_NO_ERROR));
        return readRegion(0, 0, kWidth, kHeight);
    }

    TempFolder folder;
    int32_t mode = Playing;
    GameWorld world;
    Ship* own = nullptr;
};

}  // namespace

TEST_F(PlayViewDraw, ShipAheadOfTheSeatIsDrawnWhereItStands) {
    world.CameraMode = 0;
    auto empty = drawPlay();
    EXPECT_EQ(litIn(empty, kWidth, 108, 108, 148, 148), 0);  // nothing ahead yet, own hull hidden

    Ship* other = world.solarSystem.addShip("fighter.ship", {0, 0, 40});
    ASSERT_NE(other, nullptr);
    auto image = drawPlay();
    EXPECT_GT(litIn(image, kWidth, 118, 118, 138, 138), 300);  // the hull fills the centre
    EXPECT_EQ(litIn(image, kWidth, 0, 108, 60, 148), 0);       // and not the left edge

    // Moved to the ship's left (+x at rest) it shows on the right of the view.
    other->position = {10, 0, 40};
    image = drawPlay();
    EXPECT_EQ(litIn(image, kWidth, 124, 124, 132, 132), 0);
    EXPECT_GT(litIn(image, kWidth, 0, 118, 108, 138), 100);
}

TEST_F(PlayViewDraw, ChaseViewShowsTheOwnShipAndScreens) {
    world.CameraMode = 2;
    const auto image = drawPlay();
    // Seen from behind and above, the own hull lies just below the centre.
    EXPECT_GT(litIn(image, kWidth, 108, 60, 148, 128), 200);
    // The radar screen is laid over the bottom-left corner.
    EXPECT_GT(litIn(image, kWidth, 0, 0, 70, 70), 10);
}

TEST_F(PlayViewDraw, TitleDriftsTheIntroShipsPastThePlayersView) {
    Ship* first = world.solarSystem.ships.front().get();
    Ship* other = world.solarSystem.addShip("fighter.ship", {0, 0, 40});
    ASSERT_NE(other, nullptr);
    clear(0, 0, 0);
    world.drawTitle();
    EXPECT_FLOAT_EQ(first->velocity.z, 2);
    EXPECT_FLOAT_EQ(first->exhaustLength, 1);
    EXPECT_FLOAT_EQ(other->velocity.z, 1);
    const auto image = readRegion(0, 0, kWidth, kHeight);
    EXPECT_GT(litIn(image, kWidth, 118, 118, 138, 138), 300);
}
