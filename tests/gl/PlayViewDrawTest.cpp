// The play view and the title draw the space level: a ship in front of the
// player's seat shows where it stands, the chase view shows the player's
// own ship, and the HUD and screens come on top.
#include <gtest/gtest.h>

#include "game/CockpitPass.h"
#include "game/GameWorld.h"
#include "game/PlayScene.h"
#include "render/OcclusionQuery.h"
#include "space/Targeting.h"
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

// The targeting marker's pure green.
int markerGreenIn(const std::vector<uint8_t>& image, int w, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = &image[(static_cast<size_t>(y) * w + x) * 4];
            if (p[1] > 150 && p[0] < 80 && p[2] < 80) ++n;
        }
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
        world.spaceView.forgetGl();
        world.interior.clearLevel();
        world.solarSystem.clearLevel();
        GlTest::TearDown();
    }
    std::vector<uint8_t> drawPlay() {
        clear(0, 0, 0);
        world.frameStep();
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
    // The hull fills the centre (its green marker square takes a few pixels).
    EXPECT_GT(litIn(image, kWidth, 118, 118, 138, 138), 250);
    EXPECT_EQ(litIn(image, kWidth, 0, 108, 60, 148), 0);       // and not the left edge

    // Moved to the ship's left (+x at rest) it shows on the right of the view.
    other->position = {10, 0, 40};
    image = drawPlay();
    EXPECT_EQ(litIn(image, kWidth, 124, 124, 132, 132), 0);
    EXPECT_GT(litIn(image, kWidth, 0, 118, 108, 138), 100);
}

// The frame step's scan finds the hostile ahead; the view draws its green
// square around it, and none once it is behind.
TEST_F(PlayViewDraw, AHostileAheadGetsItsMarkerSquare) {
    world.CameraMode = 0;
    own->allegiance = 2;
    Ship* hostile = world.solarSystem.addShip("fighter.ship", {0, 0, 300});
    ASSERT_NE(hostile, nullptr);
    hostile->allegiance = 1;
    const auto green = [](const std::vector<uint8_t>& image, int x0, int y0, int x1, int y1) {
        return markerGreenIn(image, kWidth, x0, y0, x1, y1);
    };
    // Up and aside, clear of the cross-hair at the centre.
    hostile->position = {-60, 45, 300};
    auto image = drawPlay();
    ASSERT_EQ(own->target, hostile);
    const int x = hostile->markerX, y = hostile->markerY;
    ASSERT_GT(x, kWidth / 2 + 12);
    ASSERT_GT(y, kHeight / 2 + 12);
    EXPECT_GT(green(image, x - 6, y - 6, x + 6, y + 6), 8);
    hostile->position = {60, -45, -300};
    image = drawPlay();
    EXPECT_EQ(green(image, x - 6, y - 6, x + 6, y + 6), 0);
}

// The card's occlusion answers decide: a fighter behind a wide neutral plate
// (outside the plate's collision sphere, so only the drawn hull hides it)
// loses its marker a frame after it is first seen, and gets it back a frame
// after the plate moves away. It is drawn before the plate, so only the
// query pass after the whole scene can count it hidden.
TEST_F(PlayViewDraw, AShipHiddenBehindABigHullGetsNoMarkerUntilTheHullMoves) {
    if (!OcclusionQuery::supported()) GTEST_SKIP() << "no occlusion queries on this driver";
    world.CameraMode = 0;
    own->allegiance = 2;
    writeText("Models/plate.obj", boxObj(40.0f, 40.0f, 1.0f));
    writeText("Ships/plate.ship", "shipModel: Models/plate.obj\n");
    Ship* hostile = world.solarSystem.addShip("fighter.ship", {70, 70, 300});
    Ship* plate = world.solarSystem.addShip("plate.ship", {0, 0, 150});
    ASSERT_NE(hostile, nullptr);
    ASSERT_NE(plate, nullptr);
    hostile->allegiance = 1;
    plate->allegiance = -1;
    ASSERT_TRUE(hostile->occlusion.valid());

    // The first frame has no answer yet: seen.
    auto image = drawPlay();
    ASSERT_EQ(world.solarSystem.targetCandidates, std::vector<Ship*>{hostile});
    const int x = hostile->markerX, y = hostile->markerY;
    EXPECT_GT(markerGreenIn(image, kWidth, x - 6, y - 6, x + 6, y + 6), 8);
    for (int frame = 0; frame < 2; ++frame) image = drawPlay();
    EXPECT_EQ(hostile->visibleSamples, 0u);
    EXPECT_TRUE(world.solarSystem.targetCandidates.empty());
    EXPECT_LE(hostile->markerY, kNoMarker);
    EXPECT_EQ(markerGreenIn(image, kWidth, x - 6, y - 6, x + 6, y + 6), 0);

    plate->position = {0, 0, -400};  // behind the player now
    for (int frame = 0; frame < 2; ++frame) image = drawPlay();
    EXPECT_GT(hostile->visibleSamples, 0u);
    EXPECT_EQ(world.solarSystem.targetCandidates, std::vector<Ship*>{hostile});
    EXPECT_GT(markerGreenIn(image, kWidth, x - 6, y - 6, x + 6, y + 6), 8);
}

// Held fire shows the bolts leaving both guns and closing on the view's
// centre, where the cross-hair is, in the seat view and the chase view.
TEST_F(PlayViewDraw, HeldFireShowsBoltsFlyingTowardsTheCrosshairInEveryView) {
    writeText("Ships/gunship.ship", "shipModel: Models/box.obj\nlaserCooldown: 4\nlaserSpeed: 6\n"
                                    "gunPosition: 3.6 0.2 4.5 0 0 1 Textures/laser.png 6 14 60\n"
                                    "gunPosition: -3.6 0.2 4.5 0 0 1 Textures/laser.png 6 14 60\n");
    Ship* gunship = world.solarSystem.addShip("gunship.ship", {0, 0, 0});
    ASSERT_NE(gunship, nullptr);
    world.solarSystem.setPlayerShip(gunship);
    world.player.ship = gunship;
    own->setPosition(0, 0, -500);  // out of the way, behind
    for (int cameraMode : {0, 2}) {
        SCOPED_TRACE(cameraMode);
        world.CameraMode = static_cast<uint8_t>(cameraMode);
        world.setControl(SlotFireLaser, false);
        for (int i = 0; i < 40; ++i) world.tick();  // earlier bolts fly off
        const auto before = drawPlay();
        world.setControl(SlotFireLaser, true);
        for (int i = 0; i < 12; ++i) {
            world.tick();
            drawPlay();
        }
        ASSERT_TRUE(gunship->aimPointKnown);
        const auto after = drawPlay();
        // Each gun's streaks on its own side of the centre, and the farthest
        // of them near it.
        const int left = litIn(after, kWidth, 64, 96, 128, 192) - litIn(before, kWidth, 64, 96, 128, 192);
        const int right = litIn(after, kWidth, 128, 96, 192, 192) - litIn(before, kWidth, 128, 96, 192, 192);
        const int centre = litIn(after, kWidth, 112, 112, 144, 160) - litIn(before, kWidth, 112, 112, 144, 160);
        EXPECT_GT(left, 15);
        EXPECT_GT(right, 15);
        EXPECT_GT(centre, 4);
    }
    world.setControl(SlotFireLaser, false);
}

TEST_F(PlayViewDraw, ChaseViewShowsTheOwnShipAndScreens) {
    world.CameraMode = 2;
    const auto image = drawPlay();
    // Seen from behind and above, the own hull lies just below the centre.
    EXPECT_GT(litIn(image, kWidth, 108, 60, 148, 128), 200);
    // The radar screen is laid over the bottom-left corner.
    EXPECT_GT(litIn(image, kWidth, 0, 0, 70, 70), 10);
}

// A cockpit of one screen quad three units ahead of the seat, showing the
// ship-status screen.
TEST_F(PlayViewDraw, SeatViewDrawsTheCockpitWithItsScreens) {
    world.CameraMode = 0;
    auto plain = drawPlay();
    const int cornersWithoutCockpit = litIn(plain, kWidth, 0, 0, 80, 80) + litIn(plain, kWidth, 0, 176, 80, 256);
    EXPECT_GT(cornersWithoutCockpit, 10);  // no interior: the screens go over the corners

    writeText("Models/screen.obj",
              "mtllib screen.mtl\nv 3 1.5 -1\nv 3 1.5 1\nv 3 3.5 1\nv 3 3.5 -1\n"
              "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nvn -1 0 0\nusemtl screen\nf 1/1/1 2/2/1 3/3/1 4/4/1\n");
    writeText("Models/screen.mtl", "newmtl screen\nKa 1 1 1\nKd 1 1 1\nmap_Kd panelScreen2.png\n");
    writeText("Levels/Cockpit.txt",
              "pilotMarker: 0\t2.5\t0\t1\t1\t1\nModels:\nModels/screen.obj\nPlatforms:\n"
              "0\t0\t0\t0\t0\t0\t0\t1\t1\t1\t1\t1\t1\t0\nLights:\n1\t2.5\t0\t0\t0\t0\t0\t0\t1\t1\t1\n");
    writeText("Ships/cockpitFighter.ship", "shipModel: Models/box.obj\ninteriorLevel: Cockpit.txt\n");
    Ship* seated = world.solarSystem.addShip("cockpitFighter.ship", {0, 0, 0});
    ASSERT_NE(seated, nullptr);
    world.solarSystem.setPlayerShip(seated);
    world.player.ship = seated;
    drawPlay();  // the first frame reads the interior
    const auto image = drawPlay();
    ASSERT_EQ(world.interior.platforms.size(), 1u);
    int shown = 0;  // the screen's picture, whatever its colours
    for (int y = 48; y < 208; ++y)
        for (int x = 48; x < 208; ++x) {
            const uint8_t* p = &image[(static_cast<size_t>(y) * kWidth + x) * 4];
            if (p[0] + p[1] + p[2] > 30) ++shown;
        }
    EXPECT_GT(shown, 200);
    EXPECT_LT(shown, 160 * 160 / 2);  // a picture of lines and text, not a blank sheet
    EXPECT_EQ(litIn(image, kWidth, 0, 0, 20, 20), 0);        // and no overlay in the corner
}

TEST_F(PlayViewDraw, TitleDriftsTheIntroShipsPastThePlayersView) {
    Ship* first = world.solarSystem.ships.front().get();
    Ship* other = world.solarSystem.addShip("fighter.ship", {0, 0, 40});
    ASSERT_NE(other, nullptr);
    clear(0, 0, 0);
    mode = TitleMenu;
    world.frameStep();
    world.drawTitle();
    EXPECT_FLOAT_EQ(first->velocity.z, 2);
    EXPECT_FLOAT_EQ(first->exhaustLength, 1);
    EXPECT_FLOAT_EQ(other->velocity.z, 1);
    const auto image = readRegion(0, 0, kWidth, kHeight);
    EXPECT_GT(litIn(image, kWidth, 118, 118, 138, 138), 300);
}
