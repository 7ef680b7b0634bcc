// The space cameras: chase and seat placement per CameraMode as a ship flies
// and turns, the dying view, look angles, zoom and the steering upkeep.
#include <gtest/gtest.h>

#include "ShipFixture.h"
#include "space/CameraRig.h"

namespace {

// Compares vectors per component, because the camera maths is only expected to agree within a
// tolerance.
void expectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

Vector3 viewDirection(const CameraView& v) { return normalised(v.target - v.eye); }

class CameraRig : public ShipFixture {
protected:
    // The camera the play view uses for a CameraMode while piloting.
    CameraView cameraFor(const Ship& ship, int cameraMode, int mouseType = 2, LookAngles look = {}) {
        // Mirrors the play view while piloting. Modes that use the chase camera get the chase view
        // along chaseDirection. The rest get the forward seat pose with no shake amount.
        if (usesChaseCamera(cameraMode, true)) return chaseView(ship, chaseDirection(ship, mouseType, look));
        return seatView(ship, forwardSeatPose(ship), mouseType, look, 0, {});
    }
};

}  // namespace

TEST_F(CameraRig, EachModeFollowsAFlyingTurningShip) {
    Ship* ship = add("fighter.ship");
    ASSERT_NE(ship, nullptr);
    const float r = ship->collisionRadius;
    ASSERT_GT(r, 0);
    ship->velocity = {0, 0, 3};
    ship->angularThrust.y = 0.05f;
    for (int tick = 0; tick < 5; ++tick) {
        ship->update();
        for (int mode = 0; mode <= 2; ++mode) {
            SCOPED_TRACE(testing::Message() << "tick " << tick << " mode " << mode);
            const CameraView v = cameraFor(*ship, mode);
            expectNear(v.up, ship->up);
            // Mode 2 is the chase camera: the eye is 2.9 radii behind and 0.85 radii above, aimed
            // 1000 units ahead. Modes 0 and 1 sit at the ship's origin looking along forward, and
            // every mode keeps the ship's up.
            if (mode == 2) {
                expectNear(v.eye, ship->position - ship->forward * (2.9f * r) + ship->up * (0.85f * r));
                expectNear(v.target, ship->position + ship->forward * 1000.0f, 1e-2f);
            } else {
                expectNear(v.eye, ship->position);  // the seat at the ship's origin
                expectNear(viewDirection(v), ship->forward);
            }
        }
    }
}

TEST_F(CameraRig, DyingShipIsWatchedFromBehindAndAbove) {
    Ship* ship = add("fighter.ship", {10, 20, 30});
    ship->deathTimer = 3;
    const float r = ship->collisionRadius;
    // Look angles do not move the dying view.
    const CameraView v = chaseView(*ship, chaseDirection(*ship, 1, {0.5f, 0.2f}));
    // With deathTimer set, the eye sits two radii behind and two above, aimed at the ship. This
    // holds even though mouseType 1 with look angles would otherwise turn the view.
    expectNear(v.eye, ship->position - ship->forward * (2 * r) + ship->up * (2 * r));
    expectNear(v.target, ship->position);
}

TEST_F(CameraRig, LookAnglesTurnTheViewOnlyInLookMode) {
    Ship* ship = add("fighter.ship");
    const LookAngles look{0.3f, 0.0f};
    expectNear(chaseDirection(*ship, 2, look), ship->forward);
    // Only mouseType 1 applies look angles. A yaw of 0.3 turns the direction about up, so it stays
    // square to up and its dot with forward is cos 0.3.
    const Vector3 turned = chaseDirection(*ship, 1, look);
    EXPECT_NEAR(dot(turned, ship->forward), std::cos(0.3f), 1e-4f);
    EXPECT_NEAR(dot(turned, ship->up), 0, 1e-4f);
    // The seat view turns the same way.
    const CameraView seat = seatView(*ship, forwardSeatPose(*ship), 1, look, 0, {});
    expectNear(viewDirection(seat), turned);
}

TEST_F(CameraRig, SeatEyeMapsInteriorCoordinatesByShipKind) {
    writeText("Ships/carrier.ship", "shipModel: Models/station.obj\ndockingStation: 0 40 0 10 20 10\n");
    Ship* fighter = add("fighter.ship", {100, 0, 0});
    Ship* carrier = add("carrier.ship", {0, 0, 0});
    ASSERT_NE(carrier, nullptr);
    ASSERT_TRUE(carrier->isStation());
    SeatPose pose = forwardSeatPose(*fighter);
    pose.eye = {1, 2, 3};
    // Without berths: x along forward, z along side.
    expectNear(seatView(*fighter, pose, 2, {}, 0, {}).eye,
               fighter->position + fighter->forward * 1 + fighter->up * 2 + fighter->side * 3);
    // The station maps the eye differently: x goes along minus side and z along forward. The
    // carrier sits at the origin, so the expected eye leaves out its position; its forward seat
    // pose has yaw 0.
    SeatPose inside = forwardSeatPose(*carrier);
    EXPECT_EQ(inside.yaw, 0);
    inside.eye = {1, 2, 3};
    expectNear(seatView(*carrier, inside, 2, {}, 0, {}).eye, -carrier->side * 1 + carrier->up * 2 + carrier->forward * 3);
}

TEST_F(CameraRig, ShakeMovesSmallShipsOnly) {
    Ship* ship = add("fighter.ship");
    const SeatPose pose = forwardSeatPose(*ship);
    const Vector3 shake{0.1f, 0, 0};
    // The ship stands at the origin, so the eye is the shake alone. A shake of 0.1 on x at amount
    // 1 moves the eye 2.5, amount 0 leaves it still, and a turret ignores shake.
    expectNear(seatView(*ship, pose, 2, {}, 1.0f, shake).eye, {2.5f, 0, 0});
    expectNear(seatView(*ship, pose, 2, {}, 0.0f, shake).eye, {});  // no shake amount, no shake
    ship->isTurret = 1;
    expectNear(seatView(*ship, pose, 2, {}, 1.0f, shake).eye, {});
}

TEST(CameraModes, ZoomAndPassChoice) {
    // Zoom halves the field of view. The chase pass needs mode 2 and piloting. The interior is
    // drawn in mode 0 while piloting, or in mode 2 on foot.
    EXPECT_FLOAT_EQ(spaceFieldOfView(60, true), 30);
    EXPECT_FLOAT_EQ(spaceFieldOfView(60, false), 60);
    EXPECT_TRUE(usesChaseCamera(2, true));
    EXPECT_FALSE(usesChaseCamera(2, false));  // on foot the seat camera stays
    EXPECT_FALSE(usesChaseCamera(1, true));
    EXPECT_TRUE(drawsInterior(0, true));
    EXPECT_FALSE(drawsInterior(1, true));
    EXPECT_FALSE(drawsInterior(2, true));
    EXPECT_TRUE(drawsInterior(2, false));
}

TEST_F(CameraRig, SteeringOffsetGivesBackWhatTheShipTurned) {
    Ship* ship = add("fighter.ship");
    ShipCamera camera;
    camera.lastForward = ship->forward;
    camera.steerX = 0.2f;
    LookAngles look{0.2f, 0};
    ship->angularThrust.y = 0.05f;
    ship->update();
    // The turn of one update is read off as the asin of the old forward's dot with the new side.
    // The upkeep takes it off both steerX and the look yaw, then stores the new forward.
    const float turned = std::asin(dot(camera.lastForward, ship->side));
    ASSERT_NE(turned, 0.0f);
    steeringOffsetUpkeep(camera, look, *ship);
    EXPECT_NEAR(camera.steerX, 0.2f - turned, 1e-6f);
    EXPECT_NEAR(look.yaw, 0.2f - turned, 1e-6f);
    expectNear(camera.lastForward, ship->forward, 0);
}
