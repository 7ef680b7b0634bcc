// The body on foot over many ticks among box-shaped platforms: floors,
// walls, steps and ladders, the jump, the controls and the pick-ups.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>

#include "interior/Body.h"
#include "interior/BodyCollision.h"
#include "interior/BodyControls.h"
#include "interior/BodyTick.h"
#include "interior/InteriorTick.h"
#include "interior/ShipInterior.h"
#include "math/Random.h"
#include "render/ObjModel.h"
#include "support/BoxPlatforms.h"

namespace {

constexpr float kHalfPi = 1.5707963f;
constexpr float kEyeHeight = 2.5f;  // the eye above the feet

class BodyPhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { resetGameRandom(); }

    // A platform filling lo..hi, placed at its centre so that its mesh
    // lies in its own frame as the interior's platforms do.
    Platform& addBox(const Vector3& lo, const Vector3& hi, bool ladder = false) {
        return addBoxPlatform(platforms, *cube_, lo, hi, ladder);
    }
    // A wide floor whose top is at y.
    void addFloor(float y = 0.0f) { addBox({-50, y - 1, -50}, {50, y, 50}); }

    // Stands the body's feet at (x, feet, z).
    void standAt(float x, float feet, float z) { body.placeAt({x, feet + kEyeHeight, z}); }

    // Ticks with the given slots held; returns how many jumps went off.
    int run(int ticks, std::initializer_list<int> slots = {}) {
        ControlFlags controls;
        for (int slot : slots) controls.set(slot, true);
        int jumps = 0;
        for (int i = 0; i < ticks; ++i) {
            if (applyBodyControls(body, controls).jumpVoice != 0) ++jumps;
            bodyTick(body, platforms);
        }
        return jumps;
    }

    float feet() const { return body.position.y - kEyeHeight; }

    std::unique_ptr<ObjModel> cube_ = unitCubeModel();
    PlatformList platforms;
    Body body;
};

TEST_F(BodyPhysicsTest, WalkingSettlesOnTheFloorAtTheWalkingSpeed) {
    addFloor();
    standAt(0, 1.5f, 0);  // dropped from a little above
    run(60, {SlotAccelerate});
    EXPECT_EQ(body.onGround, 1);
    EXPECT_FLOAT_EQ(feet(), 0.0f);
    EXPECT_FLOAT_EQ(body.velocity.y, 0.0f);
    // The velocity left after friction: 0.15 / 0.44.
    EXPECT_NEAR(body.velocity.z, 0.341f, 0.002f);
    EXPECT_NEAR(body.velocity.x, 0.0f, 1e-5f);
    EXPECT_GT(body.position.z, 20.0f);
}

TEST_F(BodyPhysicsTest, FallingReachesItsTerminalSpeedAndLandsOnTheFloor) {
    addFloor(-200);
    standAt(0, 0, 0);
    run(60);
    EXPECT_EQ(body.onGround, 0);
    EXPECT_NEAR(body.velocity.y, -0.7075f, 0.002f);  // 0.15 / 0.212 after friction
    run(300);
    EXPECT_EQ(body.onGround, 1);
    EXPECT_FLOAT_EQ(feet(), -200.0f);
}

TEST_F(BodyPhysicsTest, TheHigherOfTwoOverlappingFloorsWinsInEitherListOrder) {
    for (bool higherFirst : {false, true}) {
        SCOPED_TRACE(higherFirst ? "higher floor listed first" : "lower floor listed first");
        platforms.clear();
        if (higherFirst) addBox({-5, 0.5f, -5}, {5, 1, 5});
        addFloor();
        if (!higherFirst) addBox({-5, 0.5f, -5}, {5, 1, 5});
        // One tick whose move crosses both tops.
        standAt(0, 0.5f, 0);
        body.velocity.y = -0.8f;
        body.position.y -= 0.8f;
        collideBody(body, platforms);
        EXPECT_EQ(body.hitFloor, 1);
        EXPECT_FLOAT_EQ(body.groundHeight, 1.0f + kEyeHeight);
        // And over whole ticks from high above.
        standAt(0, 12, 0);
        run(80);
        EXPECT_FLOAT_EQ(feet(), 1.0f);
    }
}

TEST_F(BodyPhysicsTest, OfTwoWallsTheNearerPushBackWins) {
    struct Case {
        const char* what;
        int axis;     // 0 x, 2 z
        float sign;   // direction of the move
        bool nearFirst;
    };
    const Case cases[] = {
        {"+x, near wall listed first", 0, 1, true},  {"+x, far wall listed first", 0, 1, false},
        {"-x, far wall listed first", 0, -1, false}, {"+z, far wall listed first", 2, 1, false},
        {"-z, near wall listed first", 2, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platforms.clear();
        const auto wall = [&](float face) {
            Vector3 lo{-5, -1, -5}, hi{5, 9, 5};
            lo[c.axis] = c.sign > 0 ? face : -face - 1;
            hi[c.axis] = c.sign > 0 ? face + 1 : -face;
            addBox(lo, hi);
        };
        if (c.nearFirst) wall(5.0f);
        wall(5.3f);
        if (!c.nearFirst) wall(5.0f);
        standAt(0, 0, 0);
        body.previousPosition[c.axis] = c.sign * 3.5f;
        body.velocity[c.axis] = c.sign * 1.0f;  // the leading face reaches past both
        body.position[c.axis] = c.sign * 4.5f;
        collideBody(body, platforms);
        const int hit = c.axis == 0 ? body.hitX : body.hitZ;
        const float pushBack = c.axis == 0 ? body.wallX : body.wallZ;
        EXPECT_EQ(hit, 1);
        EXPECT_FLOAT_EQ(pushBack, c.sign * 4.0f);  // the near face less the half width
        EXPECT_EQ(body.climbing, 0);
    }
}

TEST_F(BodyPhysicsTest, WalkingIntoAWallStopsAtIt) {
    addFloor();
    addBox({6, 0, -20}, {7, 8, 20});
    standAt(0, 0, 0);
    body.yaw = kHalfPi;  // facing +x
    run(60, {SlotAccelerate});
    EXPECT_FLOAT_EQ(body.position.x, 5.0f);
    EXPECT_FLOAT_EQ(body.velocity.x, 0.0f);
    EXPECT_EQ(body.hitX, 1);
    EXPECT_EQ(body.onGround, 1);
}

TEST_F(BodyPhysicsTest, AStepUpSnapsTheBodyWhileTheCameraFollows) {
    addBox({-20, -1, -5}, {10, 0, 5});
    addBox({10, -1, -5}, {30, 1, 5});  // one unit higher beyond x = 10
    standAt(0, 0, 0);
    body.yaw = kHalfPi;
    run(5);
    ControlFlags forward;
    forward.set(SlotAccelerate, true);
    int ticks = 0;
    while (feet() < 0.5f && ticks++ < 100) {
        applyBodyControls(body, forward);
        bodyTick(body, platforms);
    }
    ASSERT_FLOAT_EQ(feet(), 1.0f) << "never stepped up";
    EXPECT_GT(body.position.x, 10.0f);
    EXPECT_EQ(body.onGround, 1);
    EXPECT_LT(body.eyePosition.y, body.position.y - 0.3f);
    run(20);
    // Standing, the eye eases toward where gravity put the body before the
    // floor held it: one tick's fall below.
    EXPECT_NEAR(body.eyePosition.y, body.position.y - Body::kGravity, 0.05f);
}

TEST_F(BodyPhysicsTest, JumpFiresOncePerPressAndLands) {
    addFloor();
    standAt(0, 0, 0);
    run(3);
    ControlFlags space;
    space.set(SlotFireLaser, true);
    const BodyControlResult first = applyBodyControls(body, space);
    EXPECT_GE(first.jumpVoice, 51);
    EXPECT_LE(first.jumpVoice, 54);
    float highest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        bodyTick(body, platforms);
        highest = std::max(highest, feet());
        EXPECT_EQ(applyBodyControls(body, space).jumpVoice, 0) << "tick " << i;
    }
    EXPECT_GT(highest, 3.0f);
    EXPECT_FLOAT_EQ(feet(), 0.0f);
    EXPECT_EQ(body.onGround, 1);
    EXPECT_EQ(run(1), 0);              // released
    EXPECT_EQ(run(1, {SlotFireLaser}), 1);  // pressed again
}

TEST_F(BodyPhysicsTest, JumpingInTheAirDoesNothing) {
    standAt(0, 10, 0);
    run(2);
    EXPECT_EQ(run(1, {SlotFireLaser}), 0);
    EXPECT_LT(body.velocity.y, 0.0f);
}

// A ladder: a tall special platform at x = 6..7 across z = -1..1.
class LadderTest : public BodyPhysicsTest {
protected:
    void SetUp() override {
        BodyPhysicsTest::SetUp();
        addFloor();
        addBox({6, 0, -1}, {7, 30, 1}, true);
        standAt(0, 0, 0);
        body.yaw = kHalfPi;
        run(30, {SlotAccelerate});
    }
};

TEST_F(LadderTest, TouchingTheLadderClimbsWithTheForwardKey) {
    ASSERT_EQ(body.climbing, 1);
    EXPECT_FLOAT_EQ(body.position.x, 5.0f);
    run(30, {SlotAccelerate});
    EXPECT_EQ(body.climbing, 1);
    EXPECT_GT(feet(), 8.0f);
    // Holding on without keys: no gravity, so once the climb glides out the
    // body stays put.
    run(20);
    const float held = feet();
    run(30);
    EXPECT_EQ(body.climbing, 1);
    EXPECT_NEAR(feet(), held, 0.05f);
}

TEST_F(LadderTest, JumpOnlyLetsGoThenASecondPressJumpsFromTheFloor) {
    run(10, {SlotAccelerate});
    EXPECT_EQ(run(1, {SlotFireLaser}), 0);
    EXPECT_EQ(body.climbing, 0);
    // Falls from where it let go and stands on the floor again.
    run(80);
    EXPECT_EQ(body.onGround, 1);
    EXPECT_FLOAT_EQ(feet(), 0.0f);
    body.yaw = -kHalfPi;  // away from the ladder, so it does not catch it again
    run(1);
    EXPECT_EQ(run(1, {SlotFireLaser}), 1);
}

TEST_F(LadderTest, WalkingAwayLetsGo) {
    struct Case {
        const char* what;
        float yaw;
        int slot;
        int ticks;
    };
    const Case cases[] = {
        {"turning round", -kHalfPi, SlotAccelerate, 1},
        {"sidestepping off its edge", kHalfPi, SlotStrafeLeft, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        standAt(0, 0, 0);
        body.yaw = kHalfPi;
        run(30, {SlotAccelerate});
        ASSERT_EQ(body.climbing, 1);
        body.yaw = c.yaw;
        run(c.ticks, {c.slot});
        EXPECT_EQ(body.climbing, 0);
    }
}

TEST_F(BodyPhysicsTest, ADeadBodyNeitherMovesNorCollidesAndItsCameraSinks) {
    addFloor();
    standAt(0, 3, 0);
    body.velocity = {1, -1, 1};
    body.health = -1;
    body.hitFloor = 0;
    const Vector3 where = body.position;
    run(40, {SlotAccelerate});
    EXPECT_EQ(body.position, where);
    EXPECT_EQ(body.hitFloor, 0);
    EXPECT_EQ(body.onGround, 0);
    EXPECT_NEAR(body.eyePosition.y, where.y - 2.2f, 0.02f);
}

TEST_F(BodyPhysicsTest, ThePlatformsPositionPlacesItsMesh) {
    // The same box far from the origin: its mesh must be tested where it stands.
    addBox({95, -1, 95}, {105, 0, 105});
    standAt(100, 4, 100);
    run(40);
    EXPECT_FLOAT_EQ(feet(), 0.0f);
    standAt(0, 4, 0);
    run(40);
    EXPECT_LT(feet(), -10.0f);
}

TEST_F(BodyPhysicsTest, ShieldRecoversAfterAQuietSpell) {
    addFloor();
    standAt(0, 0, 0);
    body.shield = 40;
    run(100);
    EXPECT_EQ(body.shield, 40);
    run(10);
    EXPECT_EQ(body.shield, 50);
    run(200);
    EXPECT_EQ(body.shield, body.maxShield);
}

TEST(BodyMouseLookTest, TurnsClampsAndSwaysTheWeapon) {
    Body body;
    mouseLookOnFoot(body, 18, 9, 10, false);  // s / 180 = 1/18 per pixel
    EXPECT_FLOAT_EQ(body.yaw, 1.0f);
    EXPECT_FLOAT_EQ(body.pitch, 0.5f);
    EXPECT_EQ(body.lookTimer, 2);
    EXPECT_FLOAT_EQ(body.weaponMotion.swayX, 0.2f);   // clamped
    EXPECT_FLOAT_EQ(body.weaponMotion.swayY, -0.2f);
    mouseLookOnFoot(body, -0.5f, 0, 10, false);  // a smaller swing keeps the sway
    EXPECT_FLOAT_EQ(body.weaponMotion.swayX, 0.2f);
    mouseLookOnFoot(body, 0, 100, 10, true);  // inverted and held at the limit
    EXPECT_FLOAT_EQ(body.pitch, -Body::kPitchLimit);
}

TEST(BodyControlsTest, KeysTurnClampAndStrafeAtTheControlsAngle) {
    Body body;
    ControlFlags controls;
    controls.set(SlotPitchDown, true);
    controls.set(SlotTurnLeft, true);
    controls.set(SlotStrafeLeft, true);
    for (int i = 0; i < 20; ++i) applyBodyControls(body, controls);
    EXPECT_FLOAT_EQ(body.pitch, Body::kPitchLimit);
    EXPECT_NEAR(body.yaw, 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(body.weaponMotion.swayY, -0.1f);
    EXPECT_FLOAT_EQ(body.weaponMotion.swayX, 0.1f);
    EXPECT_TRUE(body.weaponMotion.walking);
    EXPECT_FLOAT_EQ(body.bobInput, -1.0f);
    // Each strafe tick adds walkSpeed along yaw + 1.579, not a right angle.
    Body fresh;
    ControlFlags strafe;
    strafe.set(SlotStrafeLeft, true);
    applyBodyControls(fresh, strafe);
    EXPECT_FLOAT_EQ(fresh.acceleration.x, std::sin(1.579f) * 0.15f);
    EXPECT_FLOAT_EQ(fresh.acceleration.z, std::cos(1.579f) * 0.15f);
}

// Pick-ups lying in the player's way in a real interior tick.
class PickUpTest : public BodyPhysicsTest {
protected:
    pickUp& lay(int itemType, const char* name = "keycard") {
        interior.pickUps.push_back(std::make_unique<pickUp>());
        pickUp& item = *interior.pickUps.back();
        item.itemType = itemType;
        item.itemName = name;
        item.setBox(0.5f);
        item.setPosition(body.position);
        return item;
    }
    InteriorTickResult tick() { return interiorTick(interior, body, false); }

    ShipInterior interior;
};

TEST_F(PickUpTest, HealthIsTakenOnlyWhenBelowFull) {
    struct Case {
        int health;
        bool taken;
        int after;
    };
    for (const Case& c : {Case{100, false, 100}, Case{60, true, 100}, Case{30, true, 80}}) {
        SCOPED_TRACE(c.health);
        interior.pickUps.clear();
        standAt(0, 0, 0);
        pickUp& pack = lay(4);
        body.health = c.health;
        EXPECT_EQ(tick().pickUpsTaken, c.taken ? 1 : 0);
        EXPECT_EQ(pack.collected, c.taken ? 1 : 0);
        EXPECT_EQ(body.health, c.after);
    }
}

TEST_F(PickUpTest, ItemsGoToTheInventoryOnceAndTheRestWait) {
    standAt(0, 0, 0);
    pickUp& key = lay(1, "bridge key");
    key.keyItem = 1;
    key.rotating = 1;
    pickUp& ammo = lay(2);
    pickUp& site = lay(7);
    pickUp& odd = lay(9);
    pickUp& distant = lay(1);
    distant.setPosition({40, 0, 0});
    distant.rotating = 1;
    EXPECT_EQ(tick().pickUpsTaken, 2);
    EXPECT_EQ(tick().pickUpsTaken, 0);
    ASSERT_EQ(body.inventory.size(), 1u);
    EXPECT_EQ(body.inventory[0].name, "bridge key");
    EXPECT_TRUE(body.inventory[0].key);
    EXPECT_EQ(odd.collected, 1);
    EXPECT_EQ(ammo.collected, 0);
    EXPECT_EQ(site.collected, 0);
    EXPECT_FLOAT_EQ(key.rotation.y, 5.0f);  // a taken one stops turning
    EXPECT_FLOAT_EQ(distant.rotation.y, 10.0f);
}

}  // namespace
