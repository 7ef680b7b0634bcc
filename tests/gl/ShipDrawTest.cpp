// A ship drawn into a real GL context: its model stands in its frame at its
// position, and dormant or dying ships draw nothing of their hull.
#include <gtest/gtest.h>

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

    // Sixteen pixels per unit, the origin in the middle, looking down -z.
    void drawLevel() {
        clear(0, 0, 0);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-8, 8, -8, 8, -100, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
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
