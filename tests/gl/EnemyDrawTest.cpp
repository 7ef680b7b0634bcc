// The enemies in the interior's play view, with a real context and the
// shipped drone (guns, flames and a shield): it shows where it stands; behind
// a wall it is skipped through its query and shows again one frame after
// it comes out; while it dies its flash shines over the wall and from death
// tick 100 nothing is left; its shield bubble flares only after a hit; its
// shots show in flight.
#include <gtest/gtest.h>

#include <sstream>

#include "config/ProcessSettings.h"
#include "interior/Enemy.h"
#include "interior/EnemyTick.h"
#include "interior/EnemyUpdate.h"
#include "interior/InteriorDraw.h"
#include "interior/InteriorFile.h"
#include "interior/ShipInterior.h"
#include "render/Lighting.h"
#include "render/OcclusionQuery.h"
#include "support/GameFolderLinks.h"
#include "support/GlFixture.h"
#include "support/InteriorFrame.h"
#include "support/TempFolder.h"
#include "../unit/ShipFixture.h"

namespace {

// Eye at the origin looking down -z; a wall at z -6 across the middle of the
// view, and a white light at the eye.
const char* kRoom =
    "Models:\n"
    "Test/wall.obj\n"
    "Platforms:\n"
    "0\t0\t0\t-6\t0\t0\t0\t1\t1\t1\t1\t1\t1\t0\n"
    "Lights:\n"
    "0\t0\t0\t0\t0\t0\t0\t0\t1\t1\t1\n";

const Vector3 kAway{0, 0, 50};  // the wall's place behind the eye

// A block from lo to hi with a normal on each face: lit from the eye
// whichever way it is turned.
std::string blockObj(const Vector3& lo, const Vector3& hi) {
    std::string out;
    for (int i = 0; i < 8; ++i)
        out += "v " + std::to_string(i & 1 ? hi.x : lo.x) + " " + std::to_string(i & 2 ? hi.y : lo.y) + " " +
               std::to_string(i & 4 ? hi.z : lo.z) + "\n";
    out += "vt 0 0\nvn 0 0 -1\nvn 0 0 1\nvn 0 -1 0\nvn 0 1 0\nvn -1 0 0\nvn 1 0 0\n";
    const int faces[][3] = {{1, 3, 4}, {1, 4, 2}, {5, 6, 8}, {5, 8, 7}, {1, 2, 6}, {1, 6, 5},
                            {3, 7, 8}, {3, 8, 4}, {1, 5, 7}, {1, 7, 3}, {2, 4, 8}, {2, 8, 6}};
    for (int f = 0; f < 12; ++f) {
        out += "f";
        for (int k : faces[f]) out += " " + std::to_string(k) + "/1/" + std::to_string(f / 2 + 1);
        out += "\n";
    }
    return out;
}

int brightness(const Rgba& p) { return p.r + p.g + p.b; }
bool litPixel(const Rgba& p) { return brightness(p) > 30; }

class EnemyDraw : public InteriorGlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (HasFatalFailure()) return;
        useFixedPipeline({"Textures", "Programs", "Models", "Enemies"});
        writeText("Test/wall.obj", boxObj(3.0f, 3.0f, 0.25f));
        ASSERT_TRUE(readRoom(kRoom));
        ASSERT_EQ(interior.platforms.size(), 1u);
        wall = interior.platforms[0].get();
        drone = interior.addEnemy("Enemies/drone", {0, 0, -12}, 0);
        ASSERT_NE(drone, nullptr);
        ASSERT_NE(drone->shieldBubble, nullptr);
        ASSERT_FALSE(drone->weapons.empty());
        prepareInteriorDrawState(state);
        prepareInteriorEnemies(state, interior);
        view.eye = {0, 0, 0};
        view.viewDirection = {0, 0, -1};
    }
    // Where a point in front of the eye lands on the surface.
    static void pixelOf(const Vector3& p, int& x, int& y) {
        x = static_cast<int>(kWidth / 2 + p.x / -p.z * kWidth / 2);
        y = static_cast<int>(kHeight / 2 + p.y / -p.z * kHeight / 2);
    }
    Rgba at(const Vector3& p) {
        int x = 0, y = 0;
        pixelOf(p, x, y);
        return readPixel(x, y);
    }
    // Any lit pixel within two of where p lands: a streak is thin.
    bool litNear(const Vector3& p) {
        int x = 0, y = 0;
        pixelOf(p, x, y);
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (litPixel(readPixel(x + dx, y + dy))) return true;
        return false;
    }
    // Lit pixels along the middle row.
    int litAcross() {
        int n = 0;
        for (int x = 0; x < kWidth; ++x) n += litPixel(readPixel(x, kHeight / 2)) ? 1 : 0;
        return n;
    }

    Platform* wall = nullptr;
    Enemy* drone = nullptr;
};

}  // namespace

// Left, in the middle and right of the view: lit where it stands, dark
// where it does not.
TEST_F(EnemyDraw, ALivingEnemyShowsWhereItStands) {
    wall->position = kAway;
    for (float x : {-6.0f, 0.0f, 6.0f}) {
        SCOPED_TRACE(x);
        drone->setPosition({x, 0, -12});
        drawFrame();
        EXPECT_TRUE(litPixel(at({x, 0, -12})));
        EXPECT_FALSE(litPixel(at({x == 0.0f ? 6.0f : -x, 0, -12})));
    }
}

// A block reaching out ahead of its enemy (+z) and above it (+y), turned by
// the frame: R's columns are (-side, up, forward).
TEST_F(EnemyDraw, AnEnemyIsTurnedByItsFrame) {
    writeText("Test/nose.obj", blockObj({-0.5f, 0, 0}, {0.5f, 3, 4}));
    Enemy* nose = interior.addEnemy("Test/nose.obj", {0, 0, -10}, 0);
    ASSERT_NE(nose, nullptr);
    drone->setPosition(kAway);
    wall->position = kAway;
    const struct {
        const char* name;
        Vector3 forward, up, side;
        Vector3 lit, dark;
    } cases[] = {
        {"facing the eye", {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}, {0, 1.5f, -6}, {0, -1.5f, -6}},
        {"facing right", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {2, 1.5f, -9.5f}, {-2, 1.5f, -9.5f}},
        {"facing left", {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}, {-2, 1.5f, -9.5f}, {2, 1.5f, -9.5f}},
        {"right, upside down", {1, 0, 0}, {0, -1, 0}, {0, 0, -1}, {2, -1.5f, -9.5f}, {2, 1.5f, -9.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        nose->forward = c.forward;
        nose->up = c.up;
        nose->side = c.side;
        drawFrame();
        EXPECT_TRUE(litPixel(at(c.lit)));
        EXPECT_FALSE(litPixel(at(c.dark)));
    }
}

TEST_F(EnemyDraw, AnEnemyBehindAWallIsSkippedAndShowsAgainOneFrameAfterItComesOut) {
    if (!OcclusionQuery::supported()) GTEST_SKIP() << "no occlusion queries on this driver";
    view.queriesEnabled = true;
    drawFrame();  // no answer yet: drawn
    EXPECT_EQ(drone->visibleSamples, 1);
    drawFrame();
    EXPECT_EQ(drone->visibleSamples, 0) << "measured hidden behind the wall";

    wall->position = kAway;
    drawFrame();
    EXPECT_FALSE(litPixel(centre())) << "still skipped: its box was hidden last frame";
    drawFrame();
    EXPECT_GT(drone->visibleSamples, 0);
    EXPECT_TRUE(litPixel(centre())) << "drawn again one frame after its box showed";
}

// Queries off, so the enemy is drawn behind the wall every frame: only the
// flash, drawn over everything, can show through it.
TEST_F(EnemyDraw, ADyingEnemyFlashesThroughTheWallAndIsGoneFromTickOneHundred) {
    drawFrame();
    const Rgba wallOnly = centre();
    EXPECT_TRUE(litPixel(wallOnly));

    drone->deathTicks = 1;
    for (int frame = 0; frame < 10; ++frame) {
        advanceEnemyEffects(*drone);
        ++drone->deathTicks;
    }
    drawFrame();
    EXPECT_GT(brightness(centre()), brightness(wallOnly) + 60) << "the flash over the wall";

    // Fading out: dimmer late in the death than early.
    const int early = brightness(centre());
    drone->deathTicks = 95;
    advanceEnemyEffects(*drone);
    drawFrame();
    EXPECT_LT(brightness(centre()), early);

    drone->deathTicks = kEnemyDeathShown;
    drawFrame();
    EXPECT_EQ(centre(), wallOnly);
    wall->position = kAway;
    drawFrame();
    EXPECT_EQ(litAcross(), 0) << "nothing left of it";
}

// The bubble stands 1.4 times the drone's half-size around it: after a hit
// the lit middle row is wider than the drone alone.
TEST_F(EnemyDraw, TheShieldBubbleFlaresAfterAHitAndNotAfterThirtyTicks) {
    wall->position = kAway;
    drone->setPosition({0, 0, -7});
    drawFrame();
    const int droneAlone = litAcross();
    ASSERT_GT(droneAlone, 0);

    EnemyEvents events;
    takeDamage(*drone, 20, events);
    ASSERT_GT(drone->shield, 0);
    ASSERT_EQ(drone->ticksSinceHit, 0);
    drawFrame();
    EXPECT_GT(litAcross(), droneAlone + 6) << "the bubble around the drone";

    drone->ticksSinceHit = 31;
    drawFrame();
    EXPECT_EQ(litAcross(), droneAlone);

    // A shield beaten down to nothing shows no bubble.
    drone->shield = 0;
    drone->ticksSinceHit = 0;
    drawFrame();
    EXPECT_EQ(litAcross(), droneAlone);
}

// The drone on the left facing right fires across the view: one tick later
// its streaks are well clear of it, on the right.
TEST_F(EnemyDraw, AnEnemysStreaksShowInFlight) {
    wall->position = kAway;
    drone->setPosition({-4, 0, -5});
    drone->forward = {1, 0, 0};
    drone->side = {0, 0, 1};  // R's columns (-side, up, forward) stay right-handed
    for (HandWeapon& w : drone->weapons) weaponTick(w);  // ready to fire
    EnemyEvents events;
    fireEnemyGuns(*drone, interior.platforms, events);
    for (HandWeapon& w : drone->weapons) weaponTick(w);
    const Projectile* shot = nullptr;
    for (const Projectile& p : drone->weapons[0].projectiles)
        if (p.active && !p.exploded) shot = &p;
    ASSERT_NE(shot, nullptr);
    ASSERT_GT(shot->position.x, 1.0f);
    const Vector3 where = shot->position;

    drawFrame();
    EXPECT_TRUE(litNear(where)) << "the streak at x " << where.x;

    for (HandWeapon& w : drone->weapons)
        for (Projectile& p : w.projectiles) p.active = false;
    drawFrame();
    EXPECT_FALSE(litNear(where));
}
