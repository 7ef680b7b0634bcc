// Tab and Shift in a launched mission, with the keys a player has: standing
// up in the fighter, sitting down again, leaving the docked fighter into the
// carrier's hangar, and undocking with the pilot aboard.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "game/CanvasInput.h"
#include "game/CockpitPass.h"
#include "game/GameWorld.h"
#include "game/KeyCodes.h"
#include "interior/OnFootAreas.h"
#include "interior/SeatChange.h"
#include "math/Random.h"
#include "space/CameraRig.h"
#include "space/Ship.h"
#include "support/FakeShell.h"
#include "support/GameFolderLinks.h"
#include "support/TempFolder.h"

#include "InGameFolder.h"

namespace {

namespace fs = std::filesystem;

class SeatChangeRules : public ::testing::Test {
protected:
    void SetUp() override {
        // The test is skipped rather than failed when the generated interior or mission file is
        // absent, so every test below can assume a loaded mission1.
        if (!fs::exists(kGame / "Levels/Valkor1Interior.txt") || !fs::exists(kGame / "Levels/mission1.mission"))
            GTEST_SKIP() << "no generated game folder";
        linkGameFolders({"Ships", "Models", "Levels", "Textures", "Planets"});
        // The world reads the mode through this pointer, so setting mode to Playing after loading
        // the level below takes effect without another call.
        world.appMode = &mode;
        input.resize(850, 650);
        shell.focused = true;
        resetGameRandom();
        world.loadLevel("Levels/mission1.mission");
        mode = Playing;
        world.menuOpen = false;
        world.resourcesReady = true;
        ASSERT_NE(world.player.ship, nullptr);
        // This records the ship the launch seats the player in; later tests compare
        // world.player.ship against it after seat changes move the player elsewhere.
        fighter = world.player.ship;
    }

    // Key down and up are sent back to back with no tick between, so checks right after a press
    // see only what the key handling did, with no frame step.
    void press(int key) {
        input.keyDown(key, {});
        input.keyUp(key);
    }
    // Each tick feeds one idle gamepad state to the input and then advances the world by one
    // frame.
    void run(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            input.tick(GamepadState{});
            world.frameStep();
        }
    }

    TempFolder folder;
    int32_t mode = TitleMenu;
    GameWorld world;
    FakeShell shell;
    CanvasInput input{world, shell};
    // This pointer does not own the ship; it stays valid because the fighter is never removed
    // during these tests.
    Ship* fighter = nullptr;
};

TEST_F(SeatChangeRules, ALaunchSeatsThePilotInTheFightersCockpitLookingAhead) {
    EXPECT_EQ(world.player.activity, Piloting);
    ASSERT_TRUE(interiorBelongsTo(world, *fighter));
    // Twenty frames pass before the pose is read, so the check holds after the seat has been
    // updated, not only at load.
    run(20);
    // The seat looks along the ship from the pilot marker, as before there was a body.
    const SeatPose pose = cockpitSeatPose(world, *fighter);
    const SeatPose marker = seatPoseAtPilotMarker(*fighter, world.interior.pilotMarker.position);
    EXPECT_NEAR(length(pose.eye - marker.eye), 0.0f, 1e-3f);
    // Yaw is compared as the sum with its offset, so the split between the two may differ as long
    // as the overall heading matches.
    EXPECT_NEAR(pose.yaw + pose.yawOffset, marker.yaw + marker.yawOffset, 1e-3f);
}

TEST_F(SeatChangeRules, TabStandsUpAndSitsDownAgainInThePilotArea) {
    press(KeyTab);
    EXPECT_EQ(world.player.activity, OnFoot);
    run(40);
    EXPECT_TRUE(insideMarkerArea(world.interior.pilotMarker, world.player.body.position));
    EXPECT_EQ(world.player.body.onGround, 1) << "the body stands on the cockpit's floor";
    press(KeyTab);
    EXPECT_EQ(world.player.activity, Piloting);
    EXPECT_EQ(world.player.ship, fighter);
}

TEST_F(SeatChangeRules, ShiftFromTheDockedFighterLeavesIntoTheCarriersHangar) {
    ASSERT_EQ(fighter->flightState, Attached);
    Ship* carrier = fighter->carrier;
    ASSERT_NE(carrier, nullptr);
    press(KeyTab);
    press(KeyShift);
    EXPECT_EQ(world.player.activity, OnFoot);
    ASSERT_EQ(world.player.ship, carrier);
    EXPECT_TRUE(interiorBelongsTo(world, *carrier));
    // The arrival point mirrors with the berth: with dockSide 1 the body lands at carrierOffset.x
    // minus kCarrierArrivalSide, and on any other side at plus.
    const float side = fighter->dockSide == 1 ? -kCarrierArrivalSide : kCarrierArrivalSide;
    EXPECT_NEAR(world.player.body.position.x, fighter->carrierOffset.x + side, 1e-3f);
    run(80);
    EXPECT_EQ(world.player.body.onGround, 1);
    // Standing on the bay's deck, the eye 2.5 above it.
    EXPECT_NEAR(world.player.body.position.y, -26.0f + 2.5f, 0.3f);
    EXPECT_EQ(fighter->flightState, Attached) << "the fighter stays in its berth";
}

TEST_F(SeatChangeRules, UndockingWithThePilotAboardKeepsTheCockpitAndItsWayOutShut) {
    // Shift while still seated undocks instead of leaving; five frames let the fighter move off
    // its berth.
    press(KeyShift);
    run(5);
    EXPECT_NE(fighter->flightState, Attached);
    EXPECT_EQ(world.player.activity, Piloting);
    EXPECT_TRUE(interiorBelongsTo(world, *fighter));
    // Standing up in flight: the way out stays shut.
    press(KeyTab);
    ASSERT_EQ(world.player.activity, OnFoot);
    press(KeyShift);
    EXPECT_EQ(world.player.ship, fighter);
    EXPECT_EQ(world.player.activity, OnFoot);
}

TEST_F(SeatChangeRules, ContinuingAfterAFailurePutsThePilotBackInTheOwnFighter) {
    press(KeyTab);
    press(KeyShift);
    ASSERT_EQ(world.player.ship, fighter->carrier);
    // The restart begins while the player is on foot in the carrier, not in the fighter.
    world.restartMission();  // "Continue" on the failure panel
    run(3);
    EXPECT_EQ(world.player.ship, fighter);
    // Both the player record and the solar system's player ship must point back to the fighter.
    EXPECT_EQ(world.solarSystem.playerShip, fighter);
    EXPECT_EQ(world.player.activity, Piloting);
    EXPECT_TRUE(interiorBelongsTo(world, *fighter));
}

}  // namespace
