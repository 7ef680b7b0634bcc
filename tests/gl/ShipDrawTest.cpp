// A ship drawn into a real GL context: its model stands in its frame at its
// position, and dormant or dying ships draw nothing of their hull.
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "space/ShieldFlashDraw.h"
#include "support/BuildPaths.h"
#include "support/GlFixture.h"
#include "support/TempFolder.h"
#include "../unit/ShipFixture.h"

namespace {

class ShipDrawTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        writeText("Models/box.obj", boxObj(2.0f, 1.0f, 3.0f));
        writeText("Ships/box.ship", "shipModel: Models/box.obj\n");
        level.setGraphics(true);
    }
    // Models give their lists and textures back while the context is alive.
    void TearDown() override {
        level.clearLevel();
        GlTest::TearDown();
    }

    // A cleared frame at sixteen pixels per unit, the origin in the middle,
    // looking down -z.
    void beginView() {
        clear(0, 0, 0);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-8, 8, -8, 8, -100, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    void drawLevel() {
        beginView();
        glDisable(GL_LIGHTING);
        glEnable(GL_DEPTH_TEST);
        glColor3f(1, 1, 1);
        level.drawShips();
        ASSERT_EQ(takeGlError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    bool lit(float x, float y) {
        const Rgba p = readPixel(static_cast<int>(128 + x * 16), static_cast<int>(128 + y * 16));
        return p.r + p.g + p.b > 0;
    }

    TempFolder folder;
    SolarSystem level;
};

TEST_F(ShipDrawTest, HullFollowsPositionAndFrame) {
    Ship* ship = level.addShip("box.ship", {0, 0, 0});
    ASSERT_NE(ship, nullptr);
    drawLevel();
    EXPECT_TRUE(lit(0, 0));
    EXPECT_TRUE(lit(1.8f, 0.8f));
    EXPECT_FALSE(lit(2.5f, 0));  // the box is 4 wide
    EXPECT_FALSE(lit(0, 1.5f));

    // Turned a quarter left: the 6-unit length now lies across the view.
    ship->angularThrust.y = 1.5707963f;
    ship->update();
    drawLevel();
    EXPECT_TRUE(lit(2.5f, 0));
    EXPECT_TRUE(lit(-2.8f, 0));

    ship->position = {-5, 4, 0};
    drawLevel();
    EXPECT_FALSE(lit(0, 0));
    EXPECT_TRUE(lit(-5, 4));
}

TEST_F(ShipDrawTest, DormantAndDyingShipsDrawNoHull) {
    Ship* ship = level.addShip("box.ship", {0, 0, 0});
    ship->flightState = Dormant;
    drawLevel();
    EXPECT_FALSE(lit(0, 0));
    ship->flightState = FreeFlight;
    ship->deathTimer = 5;
    drawLevel();
    EXPECT_FALSE(lit(0, 0));
}

}  // namespace

// A shot on the shield lights the energy picture on the bubble where it
// struck, and the flash spreads and fades out within half a second.
TEST_F(ShipDrawTest, AShieldHitFlashesOnTheBubbleAndFades) {
    const std::filesystem::path game = builtGameDir();
    if (!std::filesystem::exists(game / "Models/unitSphere.obj") || !std::filesystem::exists(game / "Textures/ether.bmp"))
        GTEST_SKIP() << "game folder not generated";
    for (const char* file : {"Models/unitSphere.obj", "Models/unitSphere.mtl", "Textures/ether.bmp"}) {
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        std::filesystem::copy_file(game / file, file);
    }
    writeText("Ships/shielded.ship", "shipModel: Models/box.obj\nmaxShield: 40\n");
    Ship* ship = level.addShip("shielded.ship", {0, 0, 0});
    ASSERT_NE(ship, nullptr);
    ASSERT_NE(ship->shieldModel, nullptr);
    // A bolt from the right along -x strikes the bubble's right side.
    ASSERT_TRUE(ship->hitSegment(nullptr, {30, 0, 0}, {-29, 0, 0}));
    ASSERT_TRUE(ship->preciseHit());
    ASSERT_TRUE(ship->shieldPreciseHit);
    const auto flash = [&](int ticksSinceHit) {
        ship->ticksSinceHit = ticksSinceHit;
        beginView();
        drawShieldFlash(*ship);
        EXPECT_EQ(takeGlError(), static_cast<GLenum>(GL_NO_ERROR));
        // The summed brightness of a patch of the bubble centred at x.
        const auto brightness = [&](float x) {
            int sum = 0;
            for (int dy = -8; dy <= 8; dy += 2)
                for (int dx = -6; dx <= 6; dx += 2) {
                    const Rgba p = readPixel(static_cast<int>(128 + x * 16) + dx, 128 + dy);
                    sum += p.r + p.g + p.b;
                }
            return sum;
        };
        return std::pair{brightness(2.2f), brightness(-2.2f)};  // the struck side, the far side
    };
    const auto [struck, far] = flash(0);
    EXPECT_GT(struck, 500) << "no flash where the shot struck";
    EXPECT_LT(far, struck / 2) << "the flash starts at the struck spot";
    const auto [laterStruck, laterFar] = flash(20);
    EXPECT_LT(laterStruck, struck) << "the flash fades";
    const auto [gone, goneFar] = flash(31);
    EXPECT_EQ(gone + goneFar, 0) << "still flashing after half a second";
    ship->ticksSinceHit = 0;
    ship->shield = 0;
    EXPECT_EQ(flash(0).first, 0) << "a shield that is down does not flash";
    (void)laterFar;
}
