/*
 * Feeds mouse events through input.mouse and checks where each one lands: fire slots held while a
 * button is down, the zoom flag and the lock counter on the player's ship, the last pointer
 * position, and the menu taking clicks away from play. The RoutingTest fixture supplies world and
 * input, and startPlaying is called first wherever firing is expected. Tests that point
 * world.player.ship at a local Ship set it back to nullptr before returning, so the world keeps no
 * pointer to a ship that has gone out of scope.
 */
#include "space/Ship.h"
#include "support/RoutingFixture.h"

namespace {

// Only the matching Down type sets a held flag, so Up and DoubleClick events carry no button held;
// a LeftDoubleClick, for example, has leftHeld false.
MouseEvent event(MouseEventType type, int x, int y) {
    MouseEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.leftHeld = type == MouseEventType::LeftDown;
    e.middleHeld = type == MouseEventType::MiddleDown;
    e.rightHeld = type == MouseEventType::RightDown;
    return e;
}

}  // namespace

using MouseRouting = RoutingTest;

TEST_F(MouseRouting, ButtonsInMouseLookSetAndClearSlots) {
    startPlaying();
    Ship ship;  // a bare ship: no level, no camera
    world.player.ship = &ship;
    input.mouse(event(MouseEventType::LeftDown, 10, 10));
    EXPECT_TRUE(slot(SlotFireLaser));
    input.mouse(event(MouseEventType::LeftUp, 10, 10));
    EXPECT_FALSE(slot(SlotFireLaser));

    world.player.activity = OnFoot;
    // On foot the left button drives the gun slot instead of the laser, and a double click is
    // enough to set it.
    input.mouse(event(MouseEventType::LeftDoubleClick, 10, 10));
    EXPECT_TRUE(slot(SlotFireGun));
    EXPECT_FALSE(slot(SlotFireLaser));
    input.mouse(event(MouseEventType::LeftUp, 10, 10));
    EXPECT_FALSE(slot(SlotFireGun));

    input.mouse(event(MouseEventType::MiddleDown, 10, 10));
    EXPECT_TRUE(slot(SlotFireMissile));
    input.mouse(event(MouseEventType::MiddleUp, 10, 10));
    EXPECT_FALSE(slot(SlotFireMissile));

    input.mouse(event(MouseEventType::RightDown, 10, 10));
    EXPECT_TRUE(world.pointer.zoomHeld);
    // A nonzero count is set before the release so the test can see it drop back to 0.
    ship.lockCounter = 30;
    input.mouse(event(MouseEventType::RightUp, 10, 10));
    EXPECT_FALSE(world.pointer.zoomHeld);
    EXPECT_EQ(ship.lockCounter, 0) << "letting go of the zoom restarts the lock";
    world.player.ship = nullptr;
}

TEST_F(MouseRouting, EveryEventRemembersItsPosition) {
    for (auto type : {MouseEventType::Motion, MouseEventType::Wheel, MouseEventType::Leave}) {
        input.mouse(event(type, 123, 45));
        EXPECT_EQ(input.lastMouseX, 123);
        EXPECT_EQ(input.lastMouseY, 45);
        // Resetting to 0,0 before the next type stops a stale 123,45 from passing that type's
        // check.
        input.mouse(event(type, 0, 0));
    }
}

TEST_F(MouseRouting, WithoutAShipTheButtonsDoNotFire) {
    startPlaying();
    input.mouse(event(MouseEventType::LeftDown, 10, 10));
    EXPECT_FALSE(slot(SlotFireLaser));
    // With no ship, a right double click leaves the virtual cursor at the origin.
    input.mouse(event(MouseEventType::RightDoubleClick, 10, 10));
    EXPECT_EQ(world.pointer.VirtualCursor.x, 0);
    EXPECT_EQ(world.pointer.VirtualCursor.y, 0);
}

TEST_F(MouseRouting, MenuOpenRoutesToTheMenuNotToPlay) {
    startPlaying();
    Ship ship;
    world.player.ship = &ship;
    world.menuOpen = true;
    input.mouse(event(MouseEventType::LeftDown, 10, 10));
    EXPECT_FALSE(slot(SlotFireLaser));
    world.player.ship = nullptr;
}

TEST_F(MouseRouting, SlidersApplyTheirValues) {
    // The stored setting is not always the slider fraction: 1.0 on slider 19 gives an FOV of 60,
    // and 0.5 on slider 21 gives a sensitivity of 1.0.
    world.applySlider(7, 0.25f);
    EXPECT_FLOAT_EQ(world.soundBank.musicVolume, 0.25f);
    world.applySlider(8, 0.75f);
    EXPECT_FLOAT_EQ(world.soundBank.effectsVolume, 0.75f);
    world.applySlider(19, 1.0f);
    EXPECT_FLOAT_EQ(world.FOV, 60.0f);
    world.applySlider(20, 0.3f);
    EXPECT_FLOAT_EQ(world.solarSystem.nebulaeDetail, 0.3f);
    world.applySlider(21, 0.5f);
    EXPECT_FLOAT_EQ(world.mouseSensitivity, 1.0f);
}
