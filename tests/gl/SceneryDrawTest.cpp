// The space backdrop read back from GL: the generated sky fills the view,
// the sun's glow stands where the sun projects, planets cover their disc,
// the lens flare lags its occlusion query by one frame, and missing
// pictures leave the backdrop black without failing.
#include <GL/glew.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "config/ProcessSettings.h"
#include "math/Random.h"
#include "render/Lighting.h"
#include "render/RendererSetup.h"
#include "render/SpaceScenery.h"
#include "support/GlFixture.h"
#include "support/TempFolder.h"
#include "space/SceneryDraw.h"
#include "space/SolarSystem.h"
#include "support/BuildPaths.h"

namespace {

int brightness(const Rgba& p) { return p.r + p.g + p.b; }

// Runs the test inside the built game folder, where the pictures are.
class SceneryDraw : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (HasFatalFailure()) return;
        rendererState = RendererState();  // nothing of an earlier test's context
        const std::filesystem::path game = builtGameDir();
        if (!std::filesystem::exists(game / "Textures/SkyScapes/RedNebula_front5.png"))
            GTEST_SKIP() << "the backdrop pictures were not generated";
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(game);
        saved_ = processSettings;
        level.setGraphics(true);
    }
    void TearDown() override {
        releaseScenery(level);
        level.clearLevel();
        processSettings = saved_;
        rendererState = RendererState();
        if (!previous_.empty()) std::filesystem::current_path(previous_);
        GlTest::TearDown();
    }
    void setSun(const Vector3& p) {
        level.sun.setPosition(p);
        level.sunDirection = normalised(p);
    }
    // The camera at the origin looking along -z.
    void camera() {
        setPerspective(45, kWidth, kHeight, 1, 20000);
        glViewport(0, 0, kWidth, kHeight);
    }
    std::vector<uint8_t> background() {
        clear(0, 0, 0);
        camera();
        drawSpaceBackground(level);
        EXPECT_EQ(takeGlError(), static_cast<GLenum>(GL_NO_ERROR));
        return readRegion(0, 0, kWidth, kHeight);
    }
    // Where a world point lands in the window, with the camera of camera().
    Vector3 project(const Vector3& p) {
        camera();
        GLdouble model[16], projection[16];
        GLint viewport[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        GLdouble x, y, z;
        gluProject(p.x, p.y, p.z, model, projection, viewport, &x, &y, &z);
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }
    static Rgba at(const std::vector<uint8_t>& image, int x, int y) {
        const uint8_t* p = &image[(static_cast<size_t>(y) * kWidth + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    SolarSystem level;
    ProcessSettings saved_;
    std::filesystem::path previous_;
};

}  // namespace

TEST_F(SceneryDraw, SkyFillsTheBackgroundAndTheSunGlowsWhereItProjects) {
    setSun({5, 2.5f, -30});
    const auto image = background();
    int lit = 0;
    for (int y = 0; y < kHeight; y += 4)
        for (int x = 0; x < kWidth; x += 4)
            if (brightness(at(image, x, y)) > 0) ++lit;
    EXPECT_GT(lit, 64 * 64 * 95 / 100) << "the sky covers the whole view";

    const Vector3 sun = project(level.sun.position);
    const Rgba core = at(image, static_cast<int>(sun.x), static_cast<int>(sun.y));
    EXPECT_GT(core.r, 220);
    EXPECT_GT(core.g, 220);
    EXPECT_LT(brightness(at(image, 20, 20)), 150) << "the opposite corner is sky, not glow";
    // The glow fades with the distance from the sun.
    const Rgba near = at(image, static_cast<int>(sun.x) - 20, static_cast<int>(sun.y));
    const Rgba far = at(image, static_cast<int>(sun.x) - 60, static_cast<int>(sun.y));
    EXPECT_GT(brightness(near), brightness(far));

    // Another sky set is another picture.
    ASSERT_TRUE(level.scenery->selectSkySet(2));
    EXPECT_FALSE(level.scenery->selectSkySet(3));
    EXPECT_EQ(level.scenery->skySet(), 2);
    const auto green = background();
    int redder = 0, greener = 0;
    for (size_t i = 0; i < image.size(); i += 4 * 97) {
        redder += image[i] > image[i + 1];
        greener += green[i + 1] > green[i];
    }
    EXPECT_GT(greener, redder / 4);
    EXPECT_NE(image, green);
}

TEST_F(SceneryDraw, PlanetCoversItsDiscAndOnlyBelowScaleFour) {
    setSun({0, 10, 30});  // behind the eye: the planet's face is lit, no glow in view
    const auto sky = background();
    Planet* earth = level.addPlanet("earth.planet", {0, 0, -600}, {}, {2, 2, 2}, 0);
    ASSERT_NE(earth->bodyModel, nullptr) << "Models/planet.obj is generated";
    const auto image = background();
    const Vector3 c = project(earth->position);
    const int cx = static_cast<int>(c.x), cy = static_cast<int>(c.y);
    const float radius = 40 * 2 / 600.0f / std::tan(22.5f * 3.14159265f / 180) * kWidth / 2;  // pixels
    EXPECT_GT(radius, 35.0f);
    int covered = 0, samples = 0;
    for (int dy = -30; dy <= 30; dy += 6)
        for (int dx = -30; dx <= 30; dx += 6) {
            if (dx * dx + dy * dy > 30 * 30) continue;
            ++samples;
            if (brightness(at(image, cx + dx, cy + dy)) > 90) ++covered;
        }
    EXPECT_EQ(covered, samples) << "the lit body and its haze fill the disc";
    // Past the body and its haze (half-size 100 units) the sky is untouched.
    for (int dx : {-70, 70})
        for (int dy = -10; dy <= 10; ++dy) EXPECT_EQ(at(image, cx + dx, cy + dy), at(sky, cx + dx, cy + dy));

    // Scale 4 is the map's business: a planet without haze then leaves the sky alone.
    level.clearLevel();
    Planet* mars = level.addPlanet("mars.planet", {0, 0, -600}, {}, {3.99f, 3.99f, 3.99f}, 0);
    EXPECT_GT(brightness(at(background(), kWidth / 2, kHeight / 2)), 60);
    mars->scale = {4, 4, 4};
    EXPECT_EQ(background(), sky);
}

TEST_F(SceneryDraw, RingedPlanetWithShadersDrawsWithoutErrors) {
    processSettings.useShader = 1;
    initRenderer();
    setSun({0, 10, 30});
    level.addPlanet("saturn.planet", {0, 0, -800}, {0, 1, 0}, {2, 2, 2}, 0);
    level.addPlanet("ball.obj", {200, 0, -800}, {}, {1, 1, 1}, 0);  // no such model: nothing to draw
    const auto image = background();
    EXPECT_GT(brightness(at(image, kWidth / 2, kHeight / 2)), 60);
    useLightingProgram(false);
}

TEST_F(SceneryDraw, FlareLagsTheOcclusionQueryByOneFrame) {
    processSettings.useOcclusionQuery = 1;
    if (!GLEW_ARB_occlusion_query) GTEST_SKIP() << "no occlusion queries";
    setSun({5, 2.5f, -30});
    auto frame = [&](bool occluder) {
        clear(0, 0, 0);
        camera();
        drawSpaceBackground(level);
        if (occluder) {  // something near the eye hides the sun
            glDisable(GL_TEXTURE_2D);
            glDisable(GL_LIGHTING);
            glColor3f(0, 0, 0.4f);
            glBegin(GL_QUADS);
            glVertex3f(-50, -50, -5);
            glVertex3f(50, -50, -5);
            glVertex3f(50, 50, -5);
            glVertex3f(-50, 50, -5);
            glEnd();
        }
        drawLevelLensFlare(level);
        EXPECT_EQ(takeGlError(), static_cast<GLenum>(GL_NO_ERROR));
        return readRegion(0, 0, kWidth, kHeight);
    };
    auto withoutFlare = [&](bool occluder) {
        clear(0, 0, 0);
        camera();
        drawSpaceBackground(level);
        if (occluder) {
            glDisable(GL_TEXTURE_2D);
            glDisable(GL_LIGHTING);
            glColor3f(0, 0, 0.4f);
            glBegin(GL_QUADS);
            glVertex3f(-50, -50, -5);
            glVertex3f(50, -50, -5);
            glVertex3f(50, 50, -5);
            glVertex3f(-50, 50, -5);
            glEnd();
        }
        return readRegion(0, 0, kWidth, kHeight);
    };
    frame(false);  // the primed query had no samples: no flare yet, a real query goes out
    const auto open = withoutFlare(false);
    EXPECT_NE(frame(false), open) << "the sun was seen last frame: the flare shows";
    const auto hidden = withoutFlare(true);
    EXPECT_NE(frame(true), hidden) << "hidden now, but the answer is a frame old";
    EXPECT_EQ(frame(true), hidden) << "the hidden sun's answer has arrived";
    level.useSun = 0;
    EXPECT_EQ(frame(false), open) << "a level without a sun has no flare";
}

TEST_F(SceneryDraw, WithoutQueriesTheDepthUnderTheSunDecides) {
    processSettings.useOcclusionQuery = 0;
    SpaceScenery& scenery = sceneryOf(level);
    auto test = [&](const Vector3& sun) {
        setSun(sun);
        clear(0, 0, 0);
        camera();
        return scenery.testSunVisibility(true, level.sun.position, level.sunDirection);
    };
    EXPECT_TRUE(test({5, 2.5f, -30}));
    EXPECT_FALSE(test({0, 0, 30})) << "behind the eye";
    EXPECT_FALSE(test({300, 0, -30})) << "outside the view";
    setSun({5, 2.5f, -30});
    clear(0, 0, 0);
    camera();
    EXPECT_FALSE(scenery.testSunVisibility(false, level.sun.position, level.sunDirection)) << "no sun in use";
    // Something drawn in front of the sun hides it at once.
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glBegin(GL_QUADS);
    glVertex3f(-50, -50, -5);
    glVertex3f(50, -50, -5);
    glVertex3f(50, 50, -5);
    glVertex3f(-50, 50, -5);
    glEnd();
    EXPECT_FALSE(scenery.testSunVisibility(true, level.sun.position, level.sunDirection));
}

TEST_F(SceneryDraw, DustStreaksShowAheadOfTheShip) {
    SpaceDust dust;
    DustFrame f;
    f.forward = {0, 0, -1};
    f.side1 = {1, 0, 0};
    f.side2 = {0, 1, 0};
    dust.spawn(f);
    clear(0, 0, 0);
    camera();
    drawSpaceDust(dust, f, level);
    EXPECT_EQ(takeGlError(), static_cast<GLenum>(GL_NO_ERROR));
    const auto image = readRegion(0, 0, kWidth, kHeight);
    int lit = 0;
    for (size_t i = 0; i < image.size(); i += 4) lit += image[i] + image[i + 1] + image[i + 2] > 30;
    EXPECT_GT(lit, 50);
}

TEST_F(SceneryDraw, MissingPicturesLeaveTheBackdropBlack) {
    TempFolder empty;  // nothing to load here
    setSun({5, 2.5f, -30});
    Planet* p = level.addPlanet("earth.planet", {0, 0, -600}, {}, {2, 2, 2}, 0);
    p->hasHaze = true;
    level.addPlanet("ball.obj", {0, 0, -300}, {}, {1, 1, 1}, 0);
    const auto image = background();
    for (size_t i = 0; i < image.size(); i += 4) ASSERT_EQ(image[i] + image[i + 1] + image[i + 2], 0) << i / 4;
    drawLevelLensFlare(level);
    SpaceDust dust;
    dust.spawn(DustFrame{{}, {0, 0, -1}, {1, 0, 0}, {0, 1, 0}});
    drawSpaceDust(dust, DustFrame{{}, {0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, level);
    EXPECT_EQ(takeGlError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(SceneryDraw, NebulaPuffsGlowAndFadeIntoTheFog) {
    setUpRendererState();  // the fog of the renderer's start-up
    auto nebulaAt = [&](float distance) {
        level.clearLevel();
        const float k = distance / 500;  // same size on screen at every distance
        resetGameRandom();  // and the same puffs, whatever earlier tests drew
        Nebulae* n = level.addNebula({}, 100, 60 * k, 150 * k, 80 * k);
        n->setPosition(0, 0, -distance);
        n->colour = {0.3f, 0.6f, 1.0f};
        clear(0, 0, 0);
        camera();
        drawLevelNebulae(level);
        EXPECT_EQ(takeGlError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_FALSE(glIsEnabled(GL_FOG));
        const auto image = readRegion(0, 0, kWidth, kHeight);
        long sum = 0;
        for (size_t i = 0; i < image.size(); i += 4) sum += image[i] + image[i + 1] + image[i + 2];
        return sum;
    };
    const long near = nebulaAt(500);
    const long far = nebulaAt(8000);
    EXPECT_GT(near, 100000) << "the cloud shows";
    EXPECT_LT(far, near / 4) << "far away the fog swallows it";
    EXPECT_GT(far, 0);

    // Without a sun the puffs are lit by the level's lights, bright by their material.
    level.useSun = 0;
    glEnable(GL_LIGHT0);
    EXPECT_GT(nebulaAt(500), 0);
}
