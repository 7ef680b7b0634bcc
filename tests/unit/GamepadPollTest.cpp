/*
 * Drives input.pollGamepad with hand-built GamepadState values inside the routing fixture, then
 * checks the control slots, the virtual cursor and the world state it changes. The pointer's
 * GamepadIdle value gates the pad. While it is nonzero and the pad reads as untouched, keyboard
 * slots stand. Once the pad is used, GamepadIdle drops to 0 and each poll rewrites the slots from
 * the pad. Fire buttons and the hat act only on a change between polls, so tests poll twice to see
 * an edge end.
 */
#include "support/RoutingFixture.h"

namespace {

// Midpoint of the 0..65534 raw range that every axis here uses.
constexpr int kCentre = 32767;

GamepadState centredPad() {
    GamepadState pad;
    pad.present = true;
    // Each axis gets value kCentre with range 0 to 65534, so each reads as no deflection.
    for (GamepadAxis* axis : {&pad.x, &pad.y, &pad.z, &pad.r, &pad.u}) *axis = {kCentre, 0, 65534};
    pad.pov = kHatCentred;
    return pad;
}

// -1..1 to the raw range; y and r are read negated, so up is +1 here.
void setStick(GamepadAxis& axis, float value, bool negated = false) {
    const float v = negated ? -value : value;
    // Maps -1 to 0, 0 to 32767 and 1 to 65534; -0.3 gives 0.35 × 65534, truncated to 22936.
    axis.value = static_cast<int>((v / 2.0f + 0.5f) * 65534.0f);
}

}  // namespace

class GamepadPoll : public RoutingTest {
protected:
    // Only startPlaying runs here; each test sets GamepadIdle itself.
    void SetUp() override { startPlaying(); }
    void poll(const GamepadState& pad) { input.pollGamepad(pad); }
};

TEST_F(GamepadPoll, UntouchedPadLeavesKeyboardSlotsWhileIdle) {
    world.pointer.GamepadIdle = 2;
    press('W');
    poll(centredPad());
    EXPECT_TRUE(slot(SlotAccelerate));
    EXPECT_EQ(world.pointer.GamepadIdle, 2);

    // A held diagonal up-left sums to zero and still counts as untouched.
    GamepadState diagonal = centredPad();
    // Here x reads -1 and y, read negated, reads +1.
    setStick(diagonal.x, -1.0f);
    setStick(diagonal.y, 1.0f, true);
    poll(diagonal);
    EXPECT_TRUE(slot(SlotAccelerate));
    EXPECT_FALSE(slot(SlotStrafeLeft));
}

TEST_F(GamepadPoll, AfterInputThePadRewritesSlotsEveryTick) {
    world.pointer.GamepadIdle = 2;
    GamepadState pad = centredPad();
    setStick(pad.y, 1.0f, true);
    poll(pad);
    EXPECT_TRUE(slot(SlotAccelerate));
    // Moving the stick marks the pad as used, so GamepadIdle drops from 2 to 0.
    EXPECT_EQ(world.pointer.GamepadIdle, 0);

    press('S');
    poll(centredPad());
    EXPECT_FALSE(slot(SlotDecelerate)) << "the pad overrides the keyboard once it has been used";
    EXPECT_FALSE(slot(SlotAccelerate));
}

TEST_F(GamepadPoll, StickSlotsAndCursor) {
    world.pointer.GamepadIdle = 0;
    world.pointer.VirtualCursor = {100, 100};
    GamepadState pad = centredPad();
    setStick(pad.x, 1.0f);
    poll(pad);
    EXPECT_TRUE(slot(SlotStrafeRight));
    EXPECT_FALSE(slot(SlotStrafeLeft));
    // Full deflection moves the cursor 10 per poll, from 100 to 110.
    EXPECT_NEAR(world.pointer.VirtualCursor.x, 110, 1);
    setStick(pad.x, -0.3f);  // inside the slot threshold, outside the cursor's
    poll(pad);
    EXPECT_FALSE(slot(SlotStrafeLeft));
    // At -0.3 the cursor moves back about 3, to 107, while the strafe slot stays off.
    EXPECT_NEAR(world.pointer.VirtualCursor.x, 107, 1);
}

TEST_F(GamepadPoll, CursorStaysInsideTheView) {
    world.pointer.GamepadIdle = 0;
    world.pointer.VirtualCursor = {5, 5};
    GamepadState pad = centredPad();
    setStick(pad.x, -1.0f);
    setStick(pad.y, -1.0f, true);
    // Ten polls at full deflection would move the cursor 100, but it stops at 0 on both axes.
    for (int i = 0; i < 10; ++i) poll(pad);
    EXPECT_EQ(world.pointer.VirtualCursor.x, 0);
    EXPECT_EQ(world.pointer.VirtualCursor.y, 0);
}

TEST_F(GamepadPoll, ZeroRangeAxesReadAsCentred) {
    world.pointer.GamepadIdle = 2;
    GamepadState pad = centredPad();
    // x has value 5 against a range of 7 to 7, and y a range of 0 to 0; neither range can scale a
    // value.
    pad.x = {5, 7, 7};
    pad.y = {0, 0, 0};
    poll(pad);
    EXPECT_EQ(world.pointer.GamepadIdle, 2) << "zero-range axes read as centred, so the pad is untouched";
    world.pointer.GamepadIdle = 0;
    // With the pad in use, the centred reading moves no cursor and sets no strafe.
    poll(pad);
    EXPECT_EQ(world.pointer.VirtualCursor.x, 0);
    EXPECT_FALSE(slot(SlotStrafeLeft));
    EXPECT_FALSE(slot(SlotStrafeRight));
}

TEST_F(GamepadPoll, PressEdgesLastOnePoll) {
    world.pointer.GamepadIdle = 0;
    GamepadState pad = centredPad();
    pad.buttons = PadB;
    // B fires a missile on the poll it goes down, and not on the next poll while it is held.
    poll(pad);
    EXPECT_TRUE(slot(SlotFireMissile));
    poll(pad);  // still held: no new edge
    EXPECT_FALSE(slot(SlotFireMissile));

    world.player.activity = OnFoot;
    pad.buttons = PadA;
    poll(pad);
    EXPECT_TRUE(slot(SlotFireLaser));
    poll(pad);
    EXPECT_FALSE(slot(SlotFireLaser));

    pad.buttons = PadR3;
    poll(pad);
    EXPECT_TRUE(world.pointer.zoomHeld);
    pad.buttons = PadR3 | PadL3;
    // Adding L3 while R3 is held keeps zoom and sets CameraMode to 1.
    poll(pad);
    EXPECT_TRUE(world.pointer.zoomHeld);
    EXPECT_EQ(world.CameraMode, 1);
}

TEST_F(GamepadPoll, TriggerThirdsFireByActivity) {
    world.pointer.GamepadIdle = 0;
    struct Case {
        int z;
        PlayerActivity activity;
        bool laser, gun;
    };
    // 65000 sits in the top third of 0..65534 and 100 in the bottom third; either fires the laser
    // when piloting and the gun on foot, and the centre fires neither.
    const Case cases[] = {
        {65000, Piloting, true, false},  // left trigger, top third
        {100, Piloting, true, false},    // right trigger, bottom third
        {kCentre, Piloting, false, false},
        {65000, OnFoot, false, true},
        {100, OnFoot, false, true},
        {kCentre, OnFoot, false, false},
    };
    for (const Case& c : cases) {
        GamepadState pad = centredPad();
        pad.z.value = c.z;
        world.player.activity = c.activity;
        poll(pad);
        EXPECT_EQ(slot(SlotFireLaser), c.laser) << c.z;
        EXPECT_EQ(slot(SlotFireGun), c.gun) << c.z;
    }
}

TEST_F(GamepadPoll, HatActsOnlyOnAChange) {
    world.pointer.GamepadIdle = 0;
    GamepadState pad = centredPad();
    pad.pov = kHatLeft;
    poll(pad);
    EXPECT_TRUE(world.missilesArmed);
    poll(pad);
    EXPECT_TRUE(world.missilesArmed) << "a held hat does not repeat";
    // Moving the hat to down is a new change, and it sets MouseType to 2.
    pad.pov = kHatDown;
    poll(pad);
    EXPECT_EQ(world.pointer.MouseType, 2);
}

TEST_F(GamepadPoll, StartActsAsEscapeAndCentresTheCursor) {
    world.pointer.GamepadIdle = 0;
    world.pointer.VirtualCursor = {0, 0};
    GamepadState pad = centredPad();
    pad.buttons = PadStart;
    poll(pad);
    EXPECT_TRUE(world.menuOpen);
    // Start opens the menu and puts the cursor at the view's centre, (400, 300).
    EXPECT_EQ(world.pointer.VirtualCursor.x, 400);
    EXPECT_EQ(world.pointer.VirtualCursor.y, 300);
}

TEST_F(GamepadPoll, ShouldersRoll) {
    world.pointer.GamepadIdle = 0;
    GamepadState pad = centredPad();
    pad.buttons = PadLB;
    poll(pad);
    EXPECT_TRUE(slot(SlotRollLeft));
    EXPECT_FALSE(slot(SlotRollRight));
    // Switching to RB alone clears the left roll, so rolls follow the shoulder held on each poll.
    pad.buttons = PadRB;
    poll(pad);
    EXPECT_FALSE(slot(SlotRollLeft));
    EXPECT_TRUE(slot(SlotRollRight));
}

TEST_F(GamepadPoll, ALeavesACrawl) {
    world.pointer.GamepadIdle = 0;
    mode = StoryCrawl;
    GamepadState pad = centredPad();
    pad.buttons = PadA;
    // In the story crawl, A moves the mode on to MissionMap.
    poll(pad);
    EXPECT_EQ(mode, MissionMap);
}
