// The derelict station of mission 8 drawn as the player sees it on foot:
// before the locked door without a key the view shows the door and the
// prompt that says why it stays shut; with the key the door rises and the
// red-lit control room shows through the doorway. Set VALKOR_TEST_SHOTS to
// a folder to keep the frames as pictures.
#include <GL/glew.h>  // before anything that brings in gl.h
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/MissionEnd.h"
#include "interior/Body.h"
#include "interior/InteriorDoors.h"
#include "math/Random.h"
#include "space/Ship.h"
#include "support/DerelictRoutes.h"
#include "support/TempFolder.h"
#include "support/WorldGlFixture.h"

namespace {

namespace fs = std::filesystem;

constexpr int kShotWidth = 640, kShotHeight = 480;
constexpr float kFacingMinusX = -1.5707963f;

// The prompts' green (text drawn in pure green).
int promptGreen(const std::vector<uint8_t>& image) {
    int n = 0;
    for (int y = 0; y < kShotHeight / 2; ++y)
        for (int x = 0; x < kShotWidth; ++x) {
            const uint8_t* p = &image[(static_cast<size_t>(y) * kShotWidth + x) * 4];
            if (p[1] > 150 && p[0] < 90 && p[2] < 90) ++n;
        }
    return n;
}

// Red-lit pixels (the control room's light on its walls) in the middle band
// of the view; the door's yellow hazard stripes (green far above blue) do not count.
int redMiddle(const std::vector<uint8_t>& image) {
    int n = 0;
    for (int y = kShotHeight / 3; y < kShotHeight * 2 / 3; ++y)
        for (int x = kShotWidth / 5; x < kShotWidth * 4 / 5; ++x) {
            const uint8_t* p = &image[(static_cast<size_t>(y) * kShotWidth + x) * 4];
            if (p[0] > 60 && p[0] > p[1] + 25 && p[0] > p[2] + 25 && std::abs(p[1] - p[2]) < 30) ++n;
        }
    return n;
}

// The mission-end panel's pale green letters: the headline a third of the
// way down and the choices near the bottom, counted in each band.
struct PanelText {
    int headline = 0, choices = 0;
};
PanelText panelText(const std::vector<uint8_t>& image) {
    PanelText t;
    for (int y = 0; y < kShotHeight; ++y)
        for (int x = 0; x < kShotWidth; ++x) {
            const uint8_t* p = &image[(static_cast<size_t>(y) * kShotWidth + x) * 4];
            if (!(p[1] > 200 && p[0] > 110 && p[0] < 200 && p[2] > 110 && p[2] < 200)) continue;
            // Rows count from the bottom of the view.
            if (y > kShotHeight * 3 / 5 && y < kShotHeight * 3 / 4) ++t.headline;
            if (y < kShotHeight / 5) ++t.choices;
        }
    return t;
}

void keepShot(const std::vector<uint8_t>& image, const std::string& name) {
    const char* folder = std::getenv("VALKOR_TEST_SHOTS");
    if (folder == nullptr) return;
    std::ofstream out(fs::path(folder) / (name + ".ppm"), std::ios::binary);
    out << "P6\n" << kShotWidth << ' ' << kShotHeight << "\n255\n";
    for (int y = kShotHeight - 1; y >= 0; --y)
        for (int x = 0; x < kShotWidth; ++x)
            out.write(reinterpret_cast<const char*>(&image[(static_cast<size_t>(y) * kShotWidth + x) * 4]), 3);
}

class DerelictView : public WorldGlTest {
protected:
    void SetUp() override {
        setSurfaceSize(kShotWidth, kShotHeight);
        WorldGlTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        const fs::path game = gameFile("");
        if (!fs::exists(game / "Levels/mission8.mission")) GTEST_SKIP() << "no generated game folder";
        for (const char* dir : {"Ships", "Models", "Levels", "Textures", "Planets", "Enemies", "Sounds"})
            if (fs::exists(game / dir)) fs::create_directory_symlink(game / dir, dir);
        world.setViewport(kShotWidth, kShotHeight);
    }
    void TearDown() override {
        world.spaceView.forgetGl();
        world.solarSystem.clearLevel();
        world.interior.clearLevel();
        WorldGlTest::TearDown();
    }

    std::vector<uint8_t> frame() {
        world.tick();
        world.frameStep();
        world.drawFrame();
        EXPECT_EQ(takeGlError(), static_cast<GLenum>(GL_NO_ERROR));
        return readRegion(0, 0, kShotWidth, kShotHeight);
    }

    TempFolder folder;
};

TEST_F(DerelictView, TheLockedDoorSaysWhyAndTheKeyOpensItOnTheControlRoom) {
    resetGameRandom();
    mode = Playing;
    world.menuOpen = false;
    world.glReady = true;
    world.loadLevel("Levels/mission8.mission");
    ASSERT_NE(world.player.ship, nullptr);
    // Set down in the station's bay, where the flight from the carrier ends.
    world.spawnAtBerth(world.player.ship->shipId, derelict_routes::kStationBerth);
    world.switchPiloting();  // stand up
    world.action();          // out into the station's bay
    ASSERT_EQ(world.player.activity, OnFoot);
    for (int i = 0; i < 5; ++i) frame();
    keepShot(frame(), "derelict-bay");

    Body& body = world.player.body;
    body.placeAt({-11.0f, -6.5f, 0.0f});  // within the door's reach
    body.yaw = kFacingMinusX;
    body.pitch = 0.0f;
    for (int i = 0; i < 10; ++i) frame();
    const std::vector<uint8_t> shut = frame();
    keepShot(shut, "derelict-door-locked");
    EXPECT_GT(promptGreen(shut), 40) << "the locked door's prompt";

    body.inventory.push_back({"StationKey", true});
    for (int i = 0; i < kDoorOpeningTicks + 10; ++i) frame();
    const std::vector<uint8_t> open = frame();
    keepShot(open, "derelict-door-open");
    EXPECT_LT(promptGreen(open), promptGreen(shut) / 2) << "no prompt once it is open";
    EXPECT_GT(redMiddle(open), redMiddle(shut) + 2000) << "the control room's red light through the doorway";
}

// Standing in the control room's doorway and not fighting back: the crew's
// shots take the shield, then the health; at the killing shot the gun sinks
// out of view and the mission-end countdown starts, and the next frames show
// "Critical Mission Failure" with its choices over the fallen player's view.
TEST_F(DerelictView, FallingOnFootEndsTheMissionWithTheFailurePanel) {
    resetGameRandom();
    mode = Playing;
    world.menuOpen = false;
    world.glReady = true;
    world.difficulty = 2;  // Ace: the crew hits hardest
    world.loadLevel("Levels/mission8.mission");
    ASSERT_NE(world.player.ship, nullptr);
    // Set down in the station's bay, where the flight from the carrier ends.
    world.spawnAtBerth(world.player.ship->shipId, derelict_routes::kStationBerth);
    world.switchPiloting();
    world.action();
    ASSERT_EQ(world.player.activity, OnFoot);
    Body& body = world.player.body;
    body.placeAt({-19.0f, -6.5f, 0.0f});  // just inside the control room
    body.yaw = kFacingMinusX;
    body.pitch = 0.0f;
    const PanelText standing = panelText(frame());

    int ticks = 0;
    while (!body.dead() && ticks < 3000) {
        world.tick();
        world.frameStep();
        ++ticks;
    }
    ASSERT_TRUE(body.dead()) << "the crew never brought the player down";
    std::printf("fallen after %d ticks\n", ticks);
    EXPECT_GT(world.campaign.missionEndCountdown, 0) << "the fall starts the mission's end";
    const int countdown = world.campaign.missionEndCountdown;

    std::vector<uint8_t> fallen;
    for (int i = 0; i < 30; ++i) fallen = frame();
    keepShot(fallen, "derelict-fallen");
    EXPECT_EQ(world.campaign.missionOutcome, mission_end::kFailed);
    EXPECT_LT(world.campaign.missionEndCountdown, countdown) << "the countdown runs";
    EXPECT_GT(world.campaign.missionEndCountdown, 0);
    const PanelText shown = panelText(fallen);
    EXPECT_GT(shown.headline, standing.headline + 300) << "\"Critical Mission Failure\"";
    EXPECT_GT(shown.choices, standing.choices + 100) << "\"Continue\", \"Exit\" and the difficulty";
    EXPECT_TRUE(body.dead()) << "the fallen player stays down while the panel shows";
    const HandWeapon& inHand = body.handWeapons[static_cast<size_t>(body.currentWeapon)];
    EXPECT_LT(inHand.viewOffset.y, -10.0f) << "the gun has sunk out of view";
}

}  // namespace
