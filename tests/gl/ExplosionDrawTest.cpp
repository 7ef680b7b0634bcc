// Explosions, missiles and bolts drawn into a real GL context and read
// back: a dying ship's chunks and fireball, a station's white core, light
// rays and late fireball, a missile's smoke, and bolts with their impacts.
#include <gtest/gtest.h>

#include <filesystem>

#include "../unit/ShipFixture.h"
#include "config/ProcessSettings.h"
#include "render/Lighting.h"
#include "space/Explosion.h"
#include "space/ExplosionDraw.h"
#include "space/SceneryDraw.h"
#include "space/Laser.h"
#include "space/LaserDraw.h"
#include "space/Missile.h"
#include "space/MissileDraw.h"
#include "support/GlFixture.h"
#include "support/TempFolder.h"
#include "support/BuildPaths.h"

namespace {

// A level with graphics on and four ship files written over box models into the temporary folder;
// each test adds its ships, then draws one frame at a time through beginFrame, a draw call and
// endFrame.
class ExplosionDrawTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        writeText("Models/box.obj", boxObj(2.0f, 1.0f, 3.0f));
        writeText("Models/missile.obj", boxObj(0.2f, 0.2f, 1.0f));
        writeText("Ships/box.ship", "shipModel: Models/box.obj\n");
        writeText("Ships/turret.ship", "shipModel: Models/box.obj\nisTurret: 1\n");
        writeText("Ships/station.ship", "shipModel: Models/box.obj\ndockingStation: 0 0 0 1 1 1\n");
        // The two gun lines give the launcher a laser and a missile gun; the bolt and missile
        // tests both use this ship.
        writeText("Ships/launcher.ship", "shipModel: Models/box.obj\n"
                                         "gunPosition: 0 0 3 0 0 1 Textures/laser.png 10 10 50\n"
                                         "gunPosition: 0 0 3 0 0 1 Textures/missile.png 40 40 1\n");
        // Set before any test adds a ship.
        level.setGraphics(true);
    }
    void TearDown() override {
        // Scenery is released before GlTest::TearDown, while the test's context still stands.
        releaseScenery(level);
        level.clearLevel();
        GlTest::TearDown();
    }

    // Sixteen pixels per unit, the origin in the middle, looking down -z
    // from z = 100.
    void beginFrame() {
        clear(0, 0, 0);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Sixteen units across 256 pixels; with the eye moved to z 100, a near of 1 and a far of
        // 300 keep world z from 99 down to -200, so ships placed at z -50 lie well inside.
        glOrtho(-8, 8, -8, 8, 1, 300);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(0, 0, -100);
        // Depth testing on, so the effects are drawn the way the lit pass would draw them.
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        glColor3f(1, 1, 1);
    }
    void endFrame() { ASSERT_EQ(takeGlError(), static_cast<GLenum>(GL_NO_ERROR)); }
    bool lit(float x, float y) {
        // World units to pixels: lit(0, 2.6f) reads pixel (128, 169), since 128 + 2.6 × 16 = 169.6
        // truncates to 169.
        const Rgba p = readPixel(static_cast<int>(128 + x * 16), static_cast<int>(128 + y * 16));
        return p.r + p.g + p.b > 30;
    }
    // Lit pixels outside a box of half-size (hx, hy) units around the origin.
    int litOutside(float hx, float hy) {
        const std::vector<uint8_t> pixels = readRegion(0, 0, kWidth, kHeight);
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                // Each pixel's centre in world units: pixel 168 gives (168.5 - 128) / 16 ≈ 2.53.
                const float ux = (x + 0.5f - 128) / 16, uy = (y + 0.5f - 128) / 16;
                // With hx and hy both 0 no pixel is skipped, which is how litTotal counts the
                // whole surface.
                if (std::fabs(ux) < hx && std::fabs(uy) < hy) continue;
                const uint8_t* p = &pixels[(static_cast<size_t>(y) * kWidth + x) * 4];
                if (p[0] + p[1] + p[2] > 30) ++n;
            }
        return n;
    }
    int litTotal() { return litOutside(0, 0); }
    // Timers run on from `from` one per frame; explosionFrameStep moves chunks and fireball for
    // that tick before the frame is drawn.
    void drawFrames(Ship& ship, int from, int frames) {
        for (int i = 0; i < frames; ++i) {
            ship.deathTimer = from + i;
            explosionFrameStep(ship);
            beginFrame();
            drawExplosion(ship, sceneryOf(level));
            endFrame();
        }
    }

    TempFolder folder;
    SolarSystem level;
};

TEST_F(ExplosionDrawTest, ADyingShipBreaksUpInAFireballThatFadesOut) {
    Ship* ship = level.addShip("box.ship", {0, 0, 0});
    ASSERT_NE(ship, nullptr);
    beginFrame();
    drawExplosion(*ship, sceneryOf(level));
    // No endFrame here: the living ship is only checked to draw nothing.
    EXPECT_EQ(litTotal(), 0) << "alive: no explosion";

    explode(*ship);
    drawFrames(*ship, 1, 25);
    EXPECT_TRUE(lit(0, 0));
    EXPECT_TRUE(lit(0, 2.6f)) << "the fireball reaches past the hull";
    EXPECT_GT(ship->fireballSize, 3.0f);
    float moved = 0;
    for (const Vector3& offset : ship->chunkOffsets) moved += length(offset);
    EXPECT_GT(moved, 1.0f) << "the chunks fly apart";

    // A thousand units off is far outside the ±8 view, so only the fireball is left at the centre.
    for (Vector3& offset : ship->chunkOffsets) offset = {1000, 0, 0};  // the fireball alone
    drawFrames(*ship, 149, 1);
    const int bright = readPixel(128, 128).r;
    EXPECT_GT(bright, 200);
    drawFrames(*ship, 190, 1);
    // Read at the same centre pixel as at tick 149, so the red channels compare directly.
    EXPECT_LT(readPixel(128, 128).r, bright / 3) << "fading from 150";
    drawFrames(*ship, 200, 1);
    EXPECT_EQ(litTotal(), 0) << "over at 200";
}

TEST_F(ExplosionDrawTest, ATurretsExplosionIsOverAtAHundred) {
    Ship* turret = level.addShip("turret.ship", {0, 0, 0});
    ASSERT_NE(turret, nullptr);
    explode(*turret);
    drawFrames(*turret, 1, 20);
    EXPECT_GT(litTotal(), 0);
    drawFrames(*turret, 100, 1);
    EXPECT_EQ(litTotal(), 0);
}

TEST_F(ExplosionDrawTest, AStationGlowsWhiteSendsRaysThenBurstsIntoAFireball) {
    Ship* station = level.addShip("station.ship", {0, 0, 0});
    ASSERT_NE(station, nullptr);
    ASSERT_TRUE(station->isStation());
    explode(*station);
    ASSERT_EQ(station->burstPoints.size(), 100u);
    // Each burst point lies along its direction at collisionRadius beyond the point one radius
    // back: with direction (1, 0, 0), radius 2 and position (5, 0, 0), 5 = 3 + 2.
    for (const Ship::BurstPoint& b : station->burstPoints)
        EXPECT_NEAR(length(b.position), length(b.position - b.direction * station->collisionRadius) +
                                            station->collisionRadius, 0.01f);

    // The core: the whole hull white.
    drawFrames(*station, 10, 1);
    const Rgba core = readPixel(128, 128);
    EXPECT_GT(core.r, 200);
    EXPECT_GT(core.g, 200);
    EXPECT_GT(core.b, 200);
    // Counted outside the same 2.5 by 1.5 box as the later counts, so the rays are measured
    // against the core alone.
    const int withoutRays = litOutside(2.5f, 1.5f);

    // With the player's eye known, rays stream out past the hull.
    station->camera = &level.camera;
    level.camera.eye = {0, 0, 100};
    drawFrames(*station, 100, 1);
    EXPECT_GT(litOutside(2.5f, 1.5f), withoutRays + 500);
    // The count at tick 300 is the bound the fading frame at 449 is held to.
    drawFrames(*station, 300, 1);
    const int late = litOutside(2.5f, 1.5f);

    // The second phase: chunks drift and the fireball grows, then all fades.
    drawFrames(*station, 251, 40);
    EXPECT_TRUE(lit(0, 2.6f));
    drawFrames(*station, 449, 1);
    EXPECT_LE(litOutside(2.5f, 1.5f), late + 2000);
    drawFrames(*station, 450, 1);
    EXPECT_EQ(litTotal(), 0);
}

TEST_F(ExplosionDrawTest, MissilesLeaveSmokeAndIdleOnesDrawNothing) {
    Ship* ship = level.addShip("launcher.ship", {0, -6, -50});
    ASSERT_NE(ship, nullptr);
    // Facing +y, the missile climbs from y -6 into view across the middle.
    ship->forward = {0, 1, 0};
    ship->up = {0, 0, 1};
    ship->side = {1, 0, 0};
    ObjModel* flame = nullptr;
    beginFrame();
    // A null flame model is passed on every missile draw here.
    drawMissiles(*ship, flame, sceneryOf(level));
    EXPECT_EQ(litTotal(), 0);

    ASSERT_TRUE(fireMissile(*ship));
    // Twenty ticks take the missile past y 0; FreeFlight is asserted so the smoke trail is that of
    // a flying missile.
    for (int i = 0; i < 20; ++i) level.update(false);
    Ship& m = *ship->missiles[0];
    ASSERT_EQ(m.flightState, FreeFlight);
    ASSERT_GT(m.position.y, 0.0f);
    beginFrame();
    drawMissiles(*ship, flame, sceneryOf(level));
    endFrame();
    EXPECT_GT(litTotal(), 50);
    // trail[5] is a point well behind the missile, looked up where the trail puts it.
    EXPECT_TRUE(lit(m.trail[5].position.x, m.trail[5].position.y)) << "a puff of smoke behind it";
}

TEST_F(ExplosionDrawTest, BoltsAreQuadsAlongTheirFlightAndImpactsGlow) {
    Ship* ship = level.addShip("launcher.ship", {0, 0, -50});
    ASSERT_NE(ship, nullptr);
    LaserWeapon& laser = lasersOf(*ship)[0];
    laser.boltSize = {0, 0.5f, 6};
    // Fired at x 3 heading +x; the checks at x 0.5 and -3.5 find how far back the quad reaches.
    ASSERT_TRUE(laser.fire({3, 0, -50}, {1, 0, 0}, 1.0f));
    prepareBoltImages(*ship);
    beginFrame();
    drawBolts(laser);
    endFrame();
    EXPECT_TRUE(lit(0.5f, 0)) << "the bolt reaches back along its flight";
    EXPECT_FALSE(lit(-3.5f, 0));
    EXPECT_FALSE(lit(0.5f, 0.6f)) << "half a unit wide";

    // A gun line that gives only a direction (0 0 1): a streak over most of
    // the way the bolt flies in a tick (3 x 3 here), rather than an invisible one.
    laser.boltSize = {0, 0, 1};
    // A speed of 3 with the direction-only size gives the longer streak the next checks look for.
    laser.bolts[0].velocity = {3, 0, 0};
    beginFrame();
    drawBolts(laser);
    EXPECT_TRUE(lit(-3.5f, 0)) << "the streak reaches back 7 units";
    EXPECT_FALSE(lit(-5.0f, 0));
    EXPECT_TRUE(lit(0, 0.15f)) << "a little over 0.4 wide";
    EXPECT_FALSE(lit(0, 0.4f));
    // Back to speed 1, so the impact checks start from the bolt as first fired.
    laser.bolts[0].velocity = {1, 0, 0};

    Bolt& bolt = laser.bolts[0];
    bolt.exploded = 1;
    bolt.impactSize = 0.5f;
    bolt.explodeTimer = 0;
    beginFrame();
    drawBolts(laser);
    EXPECT_TRUE(lit(3, 4.5f)) << "an impact of half-size 5";
    EXPECT_FALSE(lit(3, 5.5f));
    // Thirty ticks into the impact nothing is left at the bolt's place.
    bolt.explodeTimer = 30;
    beginFrame();
    drawBolts(laser);
    EXPECT_FALSE(lit(3, 0)) << "faded out";
}

// The same explosions inside the lit pass with the lighting program on:
// the effects switch it off for themselves and give it back.
TEST_F(ExplosionDrawTest, ExplosionsDrawInsideTheShaderPass) {
    const ProcessSettings saved = processSettings;
    processSettings.useShader = 1;
    // The lighting program sources are copied into the working folder, where initRenderer loads
    // them from Programs.
    const std::filesystem::path programs = std::filesystem::path(sourceTreeDir()) / "data" / "Programs";
    std::filesystem::create_directories("Programs");
    for (const auto& entry : std::filesystem::directory_iterator(programs))
        std::filesystem::copy_file(entry.path(), "Programs" / entry.path().filename());
    initRenderer();
    // Settings and renderer state are put back before the skip, since GTEST_SKIP returns from the
    // test at once.
    if (rendererState.lightingProgram == 0) {
        processSettings = saved;
        rendererState = RendererState{};
        GTEST_SKIP() << "no lighting program on this driver";
    }
    Ship* ship = level.addShip("box.ship", {-4, 0, 0});
    Ship* station = level.addShip("station.ship", {4, 0, 0});
    ASSERT_TRUE(ship && station);
    station->camera = &level.camera;
    level.camera.eye = {0, 0, 100};
    explode(*ship);
    explode(*station);
    // Tick 20 is early in both explosions, 120 is the station's ray phase and 260 falls after the
    // ship's explosion is over.
    for (int t : {20, 120, 260}) {
        ship->deathTimer = t;
        station->deathTimer = t;
        explosionFrameStep(*ship);
        explosionFrameStep(*station);
        beginFrame();
        glEnable(GL_LIGHTING);
        useLightingProgram(true);
        drawExplosion(*ship, sceneryOf(level));
        drawExplosion(*station, sceneryOf(level));
        GLint program = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        // Both draws must leave the lighting program bound, as they found it, for the rest of the
        // lit pass.
        EXPECT_EQ(static_cast<GLuint>(program), rendererState.lightingProgram) << t;
        useLightingProgram(false);
        EXPECT_EQ(takeGlError(), static_cast<GLenum>(GL_NO_ERROR)) << t;
        if (t < 200) {
            EXPECT_TRUE(lit(-4, 0)) << t;  // a ship's explosion is over at 200
        }
        EXPECT_TRUE(lit(4, 0)) << t;
    }
    processSettings = saved;
    rendererState = RendererState{};  // the next test has a context of its own
}

}  // namespace
