// The flight model over many ticks, against values worked out by hand from
// the rules: thrust and friction, rotation by each control slot, docking,
// riding a moving carrier, turrets, the network mirror, bounces, shields
// and the dying timeline.
#include <gtest/gtest.h>

#include <cmath>

#include "ShipFixture.h"
#include "space/FlightControls.h"

namespace {

constexpr float kEps = 1e-4f;

// Runs the level's update n times with no control input, one step by default, so each test counts
// its own ticks exactly.
void tick(SolarSystem& level, int n = 1) {
    for (int i = 0; i < n; ++i) level.update(false);
}

// Holds one slot for n ticks through the player's control step.
void hold(SolarSystem& level, Ship& ship, int slot, int n) {
    // The flags are built once and applied before every update, so the slot already acts on the
    // first tick; the worked recurrences rely on this, as they add the thrust before moving.
    ControlFlags controls;
    controls.set(slot, true);
    for (int i = 0; i < n; ++i) {
        applyFlightControls(ship, controls);
        level.update(false);
    }
}

// An empty subclass, so these tests share the fixture's folder and level under their own suite
// name.
class FlightTest : public ShipFixture {};

TEST_F(FlightTest, ShipAtRestStaysExactlyWhereItIs) {
    Ship* ship = add("fighter.ship", {1, 2, 3});
    ASSERT_NE(ship, nullptr);
    // With no input for 500 ticks the checks below use exact equality: a ship at rest must not
    // drift or turn by even a rounding step.
    tick(level, 500);
    EXPECT_EQ(ship->position, (Vector3{1, 2, 3}));
    EXPECT_EQ(ship->forward, (Vector3{0, 0, 1}));
    EXPECT_EQ(ship->up, (Vector3{0, 1, 0}));
}

TEST_F(FlightTest, ForwardThrustFollowsTheHandWorkedSteps) {
    Ship* ship = add("fighter.ship");
    hold(level, *ship, SlotAccelerate, 3);
    // v += 0.06, p += v, v /= 1.01, three times.
    EXPECT_NEAR(ship->position.z, 0.3576296f, kEps);
    // Three ticks of v += 0.06, p += v, v /= 1.01: v goes 0.06, 0.1194059, 0.1782237 before each
    // move; p reaches 0.06, 0.1794059, 0.3576296, and the last division leaves v = 0.1764591.
    EXPECT_NEAR(ship->velocity.z, 0.1764591f, kEps);
    EXPECT_FLOAT_EQ(ship->exhaustTarget, 2.0f);
}

TEST_F(FlightTest, ThrustConvergesOnSixWithoutOvershootAndDecaysAfterwards) {
    Ship* ship = add("fighter.ship");
    ControlFlags controls;
    controls.set(SlotAccelerate, true);
    float last = 0.0f;
    // Held thrust settles where (v + 0.06) / 1.01 = v, that is 1.01v = v + 0.06, so v = 6. Each
    // tick must get closer without ever passing it.
    for (int i = 0; i < 3000; ++i) {
        applyFlightControls(*ship, controls);
        tick(level);
        const float speed = length(ship->velocity);
        ASSERT_LE(speed, 6.0f);
        ASSERT_GE(speed, last - 1e-6f);
        last = speed;
    }
    EXPECT_NEAR(last, 6.0f, 1e-2f);
    const float before = ship->velocity.z;
    tick(level);
    // Once nothing is held, the only change expected in one tick is the division by 1.01.
    EXPECT_NEAR(ship->velocity.z, before / 1.01f, 1e-4f);
}

// Each slot for a few ticks: the position along one axis, or one axis of
// the frame, as a scalar recurrence worked out separately.
struct SlotCase {
    int slot;
    const char* what;
};

TEST_F(FlightTest, EverySlotMovesOrTurnsTheShipAsWorkedOut) {
    // Twelve ticks take the counted turn slots past their tenth tick, so the cases cover both the
    // ramp and the full rate.
    constexpr int kTicks = 12;
    // Thrust slots: speed s along the axis, p += (s + a), s = (s + a) / 1.01.
    auto linear = [](float a, int n) {
        // The same order as the flight step: add the acceleration, move, then divide by 1.01.
        // Decelerate and both strafes use 0.03, which is half of the 0.06 for accelerate.
        float s = 0, p = 0;
        for (int i = 0; i < n; ++i) {
            s += a;
            p += s;
            s /= 1.01f;
        }
        return p;
    };
    // Turn slots: angular speed w, angle += (w + a_k), w = (w + a_k) / 1.03,
    // a_k = 0.005 * k / 10 for the counted slots, 0.005 for roll.
    auto angle = [](bool counted, int n) {
        float w = 0, total = 0;
        for (int k = 1; k <= n; ++k) {
            // For the counted slots the rate is 0.0005 on tick 1 and rises by 0.0005 each tick up
            // to 0.005 on tick 10. After that it stays at 0.005.
            w += 0.005f * (counted ? std::fmin(k, 10) / 10.0f : 1.0f);
            total += w;
            w /= 1.03f;
        }
        return total;
    };
    struct Expect {
        int slot;
        Vector3 position;      // for thrust slots
        float forwardX, forwardY, upX;  // for turn slots
    };
    const float back = linear(-0.03f, kTicks), strafe = linear(0.03f, kTicks), ahead = linear(0.06f, kTicks);
    // A turn about one axis from the start frame moves one component of the turned vector by the
    // sine of the angle. For example, yawing forward (0,0,1) gives forward.x = sin(angle).
    const float turn = std::sin(angle(true, kTicks)), roll = std::sin(angle(false, kTicks));
    const Expect cases[] = {
        {SlotAccelerate, {0, 0, ahead}, 0, 0, 0},
        {SlotDecelerate, {0, 0, back}, 0, 0, 0},
        {SlotStrafeLeft, {strafe, 0, 0}, 0, 0, 0},  // left is the model's +x
        {SlotStrafeRight, {-strafe, 0, 0}, 0, 0, 0},
        {SlotRollLeft, {}, 0, 0, roll},
        {SlotRollRight, {}, 0, 0, -roll},
        {SlotTurnLeft, {}, turn, 0, 0},
        {SlotTurnRight, {}, -turn, 0, 0},
        {SlotPitchDown, {}, 0, -turn, 0},
        {SlotPitchUp, {}, 0, turn, 0},
    };
    // The level is cleared before each case, so every slot starts from the origin at rest with the
    // default frame.
    for (const Expect& c : cases) {
        SCOPED_TRACE(kControlSlotLabels[c.slot]);
        level.clearLevel();
        Ship* ship = add("fighter.ship");
        ASSERT_NE(ship, nullptr);
        hold(level, *ship, c.slot, kTicks);
        EXPECT_NEAR(ship->position.x, c.position.x, kEps);
        EXPECT_NEAR(ship->position.y, c.position.y, kEps);
        EXPECT_NEAR(ship->position.z, c.position.z, kEps);
        EXPECT_NEAR(ship->forward.x, c.forwardX, kEps);
        EXPECT_NEAR(ship->forward.y, c.forwardY, kEps);
        EXPECT_NEAR(ship->up.x, c.upX, kEps);
        // Whatever the slot, the frame must stay orthogonal, and side must match forward cross up.
        EXPECT_NEAR(dot(ship->forward, ship->up), 0.0f, kEps);
        EXPECT_NEAR(length(ship->side - cross(ship->forward, ship->up)), 0.0f, 1e-3f);
    }
}

TEST_F(FlightTest, LastThrustOfATickWinsWhileTurnsAddUp) {
    Ship* ship = add("fighter.ship");
    ControlFlags controls;
    controls.set(SlotAccelerate, true);
    controls.set(SlotStrafeLeft, true);
    controls.set(SlotTurnLeft, true);
    controls.set(SlotTurnRight, true);
    // Accelerate and strafe-left are expected to replace each other, and only the strafe's 0.03 on
    // x remains. Turn-left and turn-right add up to zero on y.
    applyFlightControls(*ship, controls);
    EXPECT_NEAR(ship->thrust.z, 0.0f, 1e-7f);
    EXPECT_NEAR(ship->thrust.x, 0.03f, 1e-7f);
    EXPECT_NEAR(ship->angularThrust.y, 0.0f, 1e-7f);
}

TEST_F(FlightTest, FrameStaysOrthonormalUnderLongRandomSteering) {
    Ship* ship = add("fighter.ship");
    ship->rotForce = {0.01f, -0.02f, 0.03f};
    // rotForce turns the ship on every tick, and pitch and roll pulses are added on top. Over
    // 20000 ticks, any drift left by renormalising would build up enough for the checks below to
    // catch it.
    for (int i = 0; i < 20000; ++i) {
        if (i % 7 == 0) ship->pitchUp(1.0f);
        if (i % 5 == 0) ship->rollRight(1.0f);
        tick(level);
    }
    EXPECT_NEAR(length(ship->forward), 1.0f, 1e-4f);
    EXPECT_NEAR(dot(ship->forward, ship->up), 0.0f, 1e-3f);
    EXPECT_NEAR(dot(ship->forward, ship->side), 0.0f, 1e-3f);
    EXPECT_NEAR(length(ship->side - cross(ship->forward, ship->up)), 0.0f, 1e-3f);
}

TEST_F(FlightTest, LookModeTurnsTheShipUntilTheOffsetIsUsedUp) {
    Ship* ship = add("fighter.ship");
    ship->setCamera(&level.camera);
    SteerInput input;  // look mode
    ship->steerMouseMoved(20.0f, 0.0f, input);  // 20 / 400 = 0.05 rad to the left
    EXPECT_NEAR(level.camera.steerX, 0.05f, 1e-6f);
    // In look mode each steer call turns the ship toward the offset and uses up the offset. After
    // 600 ticks the ship should face about 0.05 rad to the left, with no spin left over.
    for (int i = 0; i < 600; ++i) {
        ship->steer(input);
        tick(level);
    }
    // The ship turned by the offset, and the offset is used up.
    EXPECT_NEAR(std::asin(ship->forward.x), 0.05f, 0.01f);
    EXPECT_NEAR(level.camera.steerX, 0.0f, 0.01f);
    EXPECT_NEAR(ship->angularVelocity.y, 0.0f, 1e-4f);
    // The offset never leaves its 0.9 radian circle.
    ship->steerMouseMoved(4000.0f, 4000.0f, input);
    EXPECT_NEAR(std::hypot(level.camera.steerX, level.camera.steerY), 0.9f, 1e-5f);
}

TEST_F(FlightTest, FollowModePointerStaysInTheViewAndDampingModeOnlyBrakes) {
    Ship* ship = add("fighter.ship");
    ship->setCamera(&level.camera);
    SteerInput follow;
    follow.mouseType = 3;
    ship->steerMouseMoved(-70.0f, 0.0f, follow);  // (-dx) * 1 / 700 = 0.1 to the right of the plane's x
    EXPECT_NEAR(level.camera.pointerX, 0.1f, 1e-6f);
    // The x step of 10 would leave the view, so x keeps 0.1. The y step is applied alone: 35 / 700
    // = 0.05.
    ship->steerMouseMoved(-7000.0f, 35.0f, follow);  // x would leave the view: only y moves
    EXPECT_NEAR(level.camera.pointerX, 0.1f, 1e-6f);
    EXPECT_NEAR(level.camera.pointerY, 0.05f, 1e-6f);
    ship->steer(follow);
    // Follow mode turns in proportion to the pointer: yaw thrust is -(0.1 / 0.35) ≈ -0.2857 times
    // rotationSpeed, and pitch thrust is +(0.05 / 0.35) ≈ 0.1429 times rotationSpeed.
    EXPECT_NEAR(ship->angularThrust.y, -(0.1f / 0.35f) * ship->rotationSpeed, 1e-7f);
    EXPECT_NEAR(ship->angularThrust.x, (0.05f / 0.35f) * ship->rotationSpeed, 1e-7f);
    ship->angularThrust.zero();
    ship->angularVelocity = {0.1f, -0.2f, 0};
    SteerInput off;
    off.mouseType = 2;
    ship->steer(off);
    // Damping mode only pushes against the current spin, by 0.2 of it: 0.1 gives -0.02 and -0.2
    // gives 0.04.
    EXPECT_NEAR(ship->angularThrust.x, -0.02f, 1e-7f);
    EXPECT_NEAR(ship->angularThrust.y, 0.04f, 1e-7f);
}

TEST_F(FlightTest, DockingAttachesOnlyWhenPositionAndForwardHaveArrived) {
    writeText("Ships/station.ship", "shipModel: Models/station.obj\ndockingStation: 0 40 0 10 20 10\n");
    Ship* carrier = add("station.ship", {0, 0, 500});
    Ship* ship = add("fighter.ship", {30, 0, 0});
    // The fighter is turned and then stopped, so the approach has to bring both its position and
    // its facing onto the target from rest.
    ship->yawRight(20.0f);
    tick(level);
    ship->velocity.zero();
    ship->toggleDock(carrier, 0);
    ASSERT_EQ(ship->flightState, DockingApproach);
    EXPECT_EQ(ship->carrier, carrier);
    // Dock side 0: up U, side -F, forward S of the carrier.
    EXPECT_EQ(ship->targetForward, carrier->side);
    // The carrier has no rotation, so the dock's local (0, 40, 0) is at world (0, 40, 500).
    ship->targetPosition = {0, 40, 500};
    int ticks = 0;
    while (ship->flightState == DockingApproach && ticks < 1000) {
        tick(level);
        ++ticks;
        if (ship->flightState == DockingApproach) {
            // Once both gaps are under 0.05, the ship must already be Attached on that same tick
            // and never keep approaching.
            const bool close = length(ship->position - ship->targetPosition) < 0.05f &&
                               length(ship->forward - ship->targetForward) < 0.05f;
            ASSERT_FALSE(close) << "still approaching at tick " << ticks;
        }
    }
    ASSERT_EQ(ship->flightState, Attached);
    EXPECT_LT(length(ship->position - ship->targetPosition), 0.05f);
    EXPECT_GT(ticks, 40);  // 1/1.1 of the gap left each tick: about 70 ticks for 500 units
    // Undocking lets it go.
    ship->toggleDock(carrier, 1);
    EXPECT_EQ(ship->flightState, FreeFlight);
    EXPECT_EQ(ship->carrier, nullptr);
}

TEST_F(FlightTest, AttachedShipRidesAMovingTurningCarrier) {
    writeText("Ships/station.ship", "shipModel: Models/station.obj\ndockingStation: 0 40 0 10 20 10\n");
    Ship* carrier = add("station.ship", {0, 0, 0});
    Ship* ship = add("fighter.ship", {0, 0, 0});
    ship->placeAt({70, 10, 20}, carrier);
    ASSERT_EQ(ship->flightState, Attached);
    const Vector3 offset = ship->carrierOffset;
    // The test relies on a friction of 1 keeping the carrier at 1.5 per tick. Over 300 ticks that
    // is about 450 along x, past the 400 checked below.
    carrier->spaceFriction = 1.0f;
    carrier->velocity = {1.5f, 0, 0};
    carrier->rotForce = {0, 0.0001f, 0};
    tick(level, 300);
    // The stored carrier offset is re-applied every tick through localToWorld, so the ship follows
    // both the carrier's motion and its slow turn.
    EXPECT_LT(length(ship->position - carrier->localToWorld(offset)), 1e-3f);
    // Placed on the carrier's left (-side): dock side 1, forward -S.
    EXPECT_EQ(ship->dockSide, 1);
    EXPECT_LT(length(ship->forward + carrier->side), 1e-5f);
    EXPECT_GT(carrier->position.x, 400.0f);
}

TEST_F(FlightTest, TurretPitchStaysInItsRangeAndYawIsFree) {
    writeText("Ships/turret.ship", "shipModel: Models/box.obj\nisTurret: 1\nminTurretAngle: 0.2\n");
    writeText("Ships/station.ship",
              "shipModel: Models/station.obj\ndockingStation: 0 40 0 10 20 10\n"
              "dockedShip: turret.ship\t0\t32\t0\t0\t1\t0\t0\t2\t0\t0\t1\t0\t1\t0\t-1\t0\t0\n");
    Ship* carrier = add("station.ship", {0, 0, 0});
    // Only the carrier and its one docked turret: the dockedShip row creates the turret as a
    // second ship.
    ASSERT_EQ(level.ships.size(), 2u);
    Ship* turret = level.ships[1].get();
    ASSERT_EQ(turret->carrier, carrier);
    ASSERT_EQ(turret->flightState, Attached);
    turret->aiControlled = 0;  // turned by hand here, not by the AI
    for (int i = 0; i < 2000; ++i) {
        turret->pitchUp(1.0f);
        tick(level);
        // Pitch is checked on every tick and must never go past the upper limit. At the limit, the
        // pitch spin is expected to be zeroed.
        ASSERT_LE(turret->rotation.x, Ship::kMaxTurretPitch);
    }
    EXPECT_FLOAT_EQ(turret->rotation.x, Ship::kMaxTurretPitch);
    EXPECT_EQ(turret->angularVelocity.x, 0.0f);
    for (int i = 0; i < 2000; ++i) {
        turret->pitchDown(1.0f);
        tick(level);
    }
    // The file's minTurretAngle of 0.2 is the lower limit that pitching down stops at.
    EXPECT_FLOAT_EQ(turret->rotation.x, 0.2f);
    for (int i = 0; i < 3000; ++i) {
        turret->yawLeft(1.0f);
        tick(level);
    }
    // 7 radians is more than 2π ≈ 6.283, so yaw is neither clamped nor wrapped back.
    EXPECT_GT(turret->rotation.y, 7.0f);  // more than a full turn
    // Aim: yaw about the carrier's up, then pitch about the turned side.
    Vector3 f = rotateAbout(carrier->forward, carrier->up, turret->rotation.y);
    const Vector3 s = rotateAbout(carrier->side, carrier->up, turret->rotation.y);
    f = rotateAbout(f, s, turret->rotation.x);
    EXPECT_LT(length(turret->forward - f), 1e-3f);
    EXPECT_LT(length(turret->position - carrier->localToWorld({0, 32, 0})), 1e-4f);
}

TEST_F(FlightTest, NetworkMirrorJumpsOrClosesByDistance) {
    struct Case {
        float gap;
        float expectedAfter;
    };
    // Own motion is zero: > 100 jumps, 50..100 keeps 1/4.2, below keeps 1/1.05.
    const Case cases[] = {{150.0f, 0.0f}, {70.0f, 70.0f / 4.2f}, {10.0f, 10.0f / 1.05f}};
    // The remote velocity equals the ship's own, so the ship's own motion cancels. The remaining
    // gaps are 150 → 0, 70 → 70/4.2 ≈ 16.667, and 10 → 10/1.05 ≈ 9.524.
    for (const Case& c : cases) {
        level.clearLevel();
        Ship* ship = add("fighter.ship");
        ship->isRemote = 1;
        ship->velocity = {0, 0, 0.02f};  // moving, as remote ships are
        ship->remotePosition = {c.gap, 0, 0};
        ship->remoteVelocity = ship->velocity;
        tick(level);
        EXPECT_NEAR(ship->remotePosition.x - ship->position.x, c.expectedAfter, 1e-3f) << c.gap;
    }
}

TEST_F(FlightTest, ShipBouncesOffAStationInsteadOfPassingThrough) {
    writeText("Ships/station.ship", "shipModel: Models/station.obj\ndockingStation: 0 40 0 10 20 10\n");
    Ship* station = add("station.ship", {0, 0, 200});
    Ship* ship = add("fighter.ship", {0, 0, 0});
    ship->velocity = {0, 0, 3.0f};
    bool bounced = false;
    for (int i = 0; i < 200; ++i) {
        tick(level);
        // The station's box spans -100 to 100 in z, so its near face is at z = 100. At 3 units per
        // tick the fighter would reach that face well inside 200 ticks unless it bounces.
        ASSERT_LT(ship->position.z, station->position.z + station->boundsMin.z) << "tick " << i;
        if (ship->velocity.z < 0.0f) bounced = true;
    }
    EXPECT_TRUE(bounced);
    // The bounce must move only the fighter; the station keeps its exact position.
    EXPECT_EQ(station->position, (Vector3{0, 0, 200}));
}

TEST_F(FlightTest, ShieldRegrowsFromTheHundredAndFirstTickAfterAHit) {
    writeText("Ships/shielded.ship", "shipModel: Models/box.obj\nmaxShield: 30\n");
    Ship* ship = add("shielded.ship");
    ASSERT_EQ(ship->shield, 30);
    ship->shield = 0;
    // The hit counter starts at zero, so ticks 1 to 100 give nothing and tick 101 adds the first
    // point.
    ship->ticksSinceHit = 0;
    tick(level, 100);
    EXPECT_EQ(ship->shield, 0);
    tick(level);
    EXPECT_EQ(ship->shield, 1);
    // Reaching 30 takes 29 more points, so 200 ticks also check that the shield stops at its
    // maximum.
    tick(level, 200);
    EXPECT_EQ(ship->shield, 30);
}

TEST_F(FlightTest, DyingStationShakesInPhasesAndGoesInertAtAThousand) {
    writeText("Ships/station.ship", "shipModel: Models/station.obj\ndockingStation: 0 40 0 10 20 10\n");
    Ship* station = add("station.ship", {0, 0, 0});
    station->setCamera(&level.camera);
    // Placing the eye 1000 units away halves the shake. Each expected value is already scaled by s
    // = 0.5.
    level.camera.eye = {0, 0, 1000};  // half strength: s = 0.5
    station->velocity = {1, 0, 0};
    station->deathTimer = 1;
    struct Phase {
        int timer;
        float shake;
    };
    const Phase phases[] = {{249, 0.05f}, {250, 0.3f}, {350, 0.15f}, {448, 0.003f}, {449, 0.0f}};
    for (const Phase& p : phases) {
        while (station->deathTimer < p.timer) tick(level);
        tick(level);  // the step that sees deathTimer == p.timer
        EXPECT_NEAR(level.camera.shake, p.shake, 1e-3f) << p.timer;
    }
    while (station->deathTimer < Ship::kDeathEnd) tick(level);
    // Fifty more ticks show that the timer stays at kDeathEnd and does not count past it.
    tick(level, 50);
    EXPECT_EQ(station->deathTimer, Ship::kDeathEnd);
    EXPECT_EQ(station->position, (Vector3{0, 0, 0}));  // dying ships do not fly
    // Placing the ship again revives it: the death timer goes back to zero and the hull to full.
    station->placeAt({5, 5, 5}, nullptr);
    EXPECT_EQ(station->deathTimer, 0);
    EXPECT_EQ(station->hull, station->maxHull);
}

}  // namespace
