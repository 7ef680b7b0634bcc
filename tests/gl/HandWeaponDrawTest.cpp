// The hand weapons drawn with a real context and the shipped models and
// textures: the weapon sits in the lower right of the view, its muzzle flash
// shows only while the shot's flash lasts, projectiles glow where they fly
// (behind a wall they do not), and a burst fades out by the end of its
// 30 ticks without being cut off by the wall it hit.
#include <GL/glew.h>  // before glu.h brings in gl.h (this file may open a unity batch)
#include <gtest/gtest.h>

#include <GL/glu.h>

#include "config/ProcessSettings.h"
#include "interior/Body.h"
#include "interior/HandWeaponDraw.h"
#include "interior/PlayerHandWeapons.h"
#include "render/Lighting.h"
#include "render/ObjModel.h"
#include "support/GameFolderLinks.h"
#include "support/GlFixture.h"
#include "support/TempFolder.h"
#include "world/ModelCache.h"

namespace {

// The player's three weapons as the game arms them: what the drawing reads.
HandWeapon armedWeapon(int index) {
    Body body;
    initHandWeapons(body);
    HandWeapon weapon = body.handWeapons[static_cast<size_t>(index)];
    weapon.viewer = nullptr;  // the body is gone; the drawing turns streaks to its own eye
    return weapon;
}
HandWeapon laserPistol() { return armedWeapon(kPistol); }
HandWeapon plasmaGun() { return armedWeapon(kPlasmaGun); }
HandWeapon chainGun() { return armedWeapon(kChainGun); }

struct Armed {
    const char* name;
    HandWeapon (*make)();
};
const Armed kWeapons[] = {{"laser pistol", laserPistol}, {"plasma gun", plasmaGun}, {"chain gun", chainGun}};

int channelSum(const Rgba& p) { return p.r + p.g + p.b; }

class HandWeaponDraw : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (HasFatalFailure()) return;
        saved_ = processSettings;
        processSettings.useShader = 0;  // the fixed pipeline: the same pixels on every driver
        linkGameFolders({"Textures", "Models", "Programs"});
        initRenderer();
        models.graphics = true;
    }
    void TearDown() override {
        models.clear();
        processSettings = saved_;
        GlTest::TearDown();
    }
    // A 90-degree view from the origin down -z, lit by a white lamp at the
    // eye as an interior's light would light the hand.
    void beginFrame() {
        clear(0, 0, 0);
        glViewport(0, 0, kWidth, kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(90.0, 1.0, 0.1, 500.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        const GLfloat at[4] = {0, 0, 0, 1}, white[4] = {1, 1, 1, 1};
        glLightfv(GL_LIGHT1, GL_POSITION, at);
        glLightfv(GL_LIGHT1, GL_DIFFUSE, white);
        glLightfv(GL_LIGHT1, GL_AMBIENT, white);
        setLightSwitch(1, true);
    }
    void endFrame() {
        EXPECT_EQ(takeGlError(), static_cast<GLenum>(GL_NO_ERROR));
        glFinish();
    }
    void prepare(const HandWeapon& weapon) {
        prepareHandWeaponArt(art, weapon);
        model = models.get(weapon.viewModelPath);
    }
    // A grey wall across the view at depth z, writing depth.
    void drawWall(float z) {
        glDisable(GL_LIGHTING);
        glDisable(GL_TEXTURE_2D);
        glColor3f(0.2f, 0.2f, 0.2f);
        glBegin(GL_QUADS);
        glVertex3f(-50, -50, z); glVertex3f(50, -50, z); glVertex3f(50, 50, z); glVertex3f(-50, 50, z);
        glEnd();
        glColor3f(1, 1, 1);
    }
    // Sum of brightness over a square of pixels around (x, y).
    long light(int x, int y, int half = 3) {
        long sum = 0;
        for (int dy = -half; dy <= half; ++dy)
            for (int dx = -half; dx <= half; ++dx) sum += channelSum(readPixel(x + dx, y + dy));
        return sum;
    }
    // Where a point in front of the eye lands on the surface.
    static void pixelOf(const Vector3& p, int& x, int& y) {
        x = static_cast<int>(kWidth / 2 + p.x / -p.z * kWidth / 2);
        y = static_cast<int>(kHeight / 2 + p.y / -p.z * kHeight / 2);
    }

    TempFolder folder;
    ProcessSettings saved_;
    ModelCache models;
    HandWeaponArt art;
    ObjModel* model = nullptr;
    HandWeaponMotion still;
};

}  // namespace

// Counted by quarter of the view: a weapon held in the right hand below the
// eye covers part of the lower right and nothing of the upper left.
TEST_F(HandWeaponDraw, EachWeaponShowsInTheLowerRightOfTheView) {
    for (const Armed& armed : kWeapons) {
        SCOPED_TRACE(armed.name);
        const HandWeapon weapon = armed.make();
        prepare(weapon);
        ASSERT_NE(model, nullptr) << weapon.viewModelPath;
        beginFrame();
        drawHandWeapon(weapon, still, model, art);
        endFrame();
        const std::vector<uint8_t> pixels = readRegion(0, 0, kWidth, kHeight);
        int quarter[2][2] = {};  // [upper][right]
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const uint8_t* p = &pixels[(static_cast<size_t>(y) * kWidth + x) * 4];
                if (p[0] + p[1] + p[2] > 0) ++quarter[y >= kHeight / 2][x >= kWidth / 2];
            }
        const int lowerRight = quarter[0][1], area = kWidth * kHeight / 4;
        EXPECT_GT(lowerRight, area / 20) << "the weapon is in view";
        EXPECT_LT(lowerRight, area * 3 / 4) << "and does not fill the corner";
        EXPECT_EQ(quarter[1][0], 0) << "nothing in the upper left";
        EXPECT_GT(lowerRight, 4 * (quarter[0][0] + quarter[1][1])) << "mostly in the lower right";
    }
}

// Lowered for a switch (or put away in the seat), the weapon leaves the view.
TEST_F(HandWeaponDraw, ALoweredWeaponIsOutOfView) {
    HandWeapon weapon = laserPistol();
    prepare(weapon);
    weapon.viewOffset = {0, -12, 10};
    beginFrame();
    drawHandWeapon(weapon, still, model, art);
    endFrame();
    const std::vector<uint8_t> pixels = readRegion(0, kHeight / 8, kWidth, kHeight - kHeight / 8);
    long lit = 0;
    for (size_t i = 0; i < pixels.size(); i += 4) lit += pixels[i] + pixels[i + 1] + pixels[i + 2];
    EXPECT_EQ(lit, 0) << "at most a sliver along the bottom edge";
}

// The flash is drawn at the muzzle while flashTimer > 0, over the model.
TEST_F(HandWeaponDraw, TheMuzzleFlashShowsOnlyWhileTheShotsFlashLasts) {
    for (const Armed& armed : kWeapons) {
        SCOPED_TRACE(armed.name);
        HandWeapon weapon = armed.make();
        prepare(weapon);
        int x = 0, y = 0;
        pixelOf((handWeaponPlace(weapon, still) + weapon.flashOffset) * kViewModelScale, x, y);
        long dark = 0, flashing = 0;
        for (int timer : {0, 2}) {
            weapon.flashTimer = timer;
            beginFrame();
            drawHandWeapon(weapon, still, model, art);
            endFrame();
            (timer > 0 ? flashing : dark) = light(x, y);
        }
        EXPECT_GT(flashing, dark + 49 * 150) << "a bright flash over the muzzle at (" << x << ", " << y << ")";
    }
}

// One projectile in flight 5 ahead and 1 to the right: a bright glow at its
// pixel, nothing on the far side of the view; behind a wall it is hidden.
TEST_F(HandWeaponDraw, AProjectileInFlightGlowsWhereItIsUnlessAWallHidesIt) {
    for (const Armed& armed : kWeapons) {
        SCOPED_TRACE(armed.name);
        HandWeapon weapon = armed.make();
        prepare(weapon);
        Projectile& p = weapon.projectiles[3];
        p.active = true;
        p.position = {1, 0, -5};
        p.velocity = {0, 0, -3};
        p.flicker = 0.5f;
        int x = 0, y = 0;
        pixelOf(p.position, x, y);
        beginFrame();
        drawProjectiles(weapon, {0, 0, 0}, art);
        endFrame();
        EXPECT_GT(light(x, y, 1), 9 * 200) << "bright at (" << x << ", " << y << ")";
        EXPECT_EQ(light(kWidth - x, y), 0) << "nothing where it is not";

        beginFrame();
        drawWall(-3);
        drawProjectiles(weapon, {0, 0, 0}, art);
        endFrame();
        EXPECT_EQ(light(x, y, 1), 9 * channelSum(readPixel(kWidth - x, y))) << "only the wall shows";
    }
}

// A burst at the point where a shot met a wall: bright at first, dimmer
// halfway, gone at 30; it stands out of the wall rather than into it.
TEST_F(HandWeaponDraw, ABurstFadesOutByTheEndOfItsThirtyTicks) {
    for (const Armed& armed : kWeapons) {
        SCOPED_TRACE(armed.name);
        HandWeapon weapon = armed.make();
        prepare(weapon);
        Projectile& p = weapon.projectiles[0];
        p.active = true;
        p.exploded = true;
        p.position = p.impactPoint = {0, 0, -10};
        const int cx = kWidth / 2, cy = kHeight / 2;
        beginFrame();
        drawWall(-10);
        endFrame();
        const long wall = light(cx, cy);
        std::vector<long> seen;
        for (int timer : {0, 16, 30}) {
            p.explodeTimer = timer;
            beginFrame();
            drawWall(-10);
            drawProjectiles(weapon, {0, 0, 0}, art);
            endFrame();
            seen.push_back(light(cx, cy) - wall);
        }
        EXPECT_GT(seen[0], 49 * 200) << "bright where it struck, in front of the wall";
        EXPECT_LT(seen[1], seen[0]);
        EXPECT_GT(seen[1], 0);
        EXPECT_EQ(seen[2], 0) << "gone at 30";
    }
}
