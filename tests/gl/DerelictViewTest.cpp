// The derelict station of mission 8 drawn as the player sees it on foot:
// before the locked door without a key the view shows the door and the
// prompt that says why it stays shut; with the key the door rises and the
// red-lit control room shows through the doorway. Set VALKOR_TEST_SHOTS to
// a folder to keep the frames as pictures.
#include <GL/glew.h>  // before anything that brings in gl.h
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "interior/Body.h"
#include "interior/InteriorDoors.h"
#include "math/Random.h"
#include "space/Ship.h"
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

}  // namespace
