/*
 * Checks how keys reach the game through the routing fixture. press and release send a key, with
 * optional ctrl or shift, and slot reads a player control slot. shell records named calls, pointer
 * show and hide, warps, sent chat lines and whether a server is connected. Each test calls
 * startPlaying or sets mode and the menu flag first, then checks slots, world flags, mouse modes,
 * notices and shell calls. The cases cover flying keys, inverted pitch, the menu, chat, the
 * editor, the galaxy map, crawls, refusals while connected, and laser sets.
 */
#include <filesystem>

#include "ShipFixture.h"
#include "support/RoutingFixture.h"

using KeyRouting = RoutingTest;

// Each key must set its slots and, once released, leave every slot clear, so no key leaves another
// slot behind. Control drives two slots, gun and missile.
TEST_F(KeyRouting, PlayKeysSetAndReleaseTheirSlots) {
    startPlaying();
    struct Case {
        int key;
        std::vector<int> slots;
    };
    const Case cases[] = {
        {'W', {SlotAccelerate}},  {'S', {SlotDecelerate}},   {'A', {SlotStrafeLeft}},
        {'D', {SlotStrafeRight}}, {'Q', {SlotRollLeft}},     {'E', {SlotRollRight}},
        {KeyUp, {SlotPitchDown}}, {KeyDown, {SlotPitchUp}},  {KeyLeft, {SlotTurnLeft}},
        {KeyRight, {SlotTurnRight}}, {KeySpace, {SlotFireLaser}},
        {KeyControl, {SlotFireGun, SlotFireMissile}},
    };
    for (const Case& c : cases) {
        press(c.key);
        for (int s : c.slots) EXPECT_TRUE(slot(s)) << "key " << c.key << " slot " << s;
        release(c.key);
        for (int s = 0; s < kControlSlotCount; ++s) EXPECT_FALSE(slot(s)) << "key " << c.key << " slot " << s;
    }
}

TEST_F(KeyRouting, InvertedYSwapsThePitchKeysOnDownAndUp) {
    startPlaying();
    // With invertY set, Up and Down swap pitch slots both when pressed and when released.
    processSettings.invertY = 1;
    press(KeyUp);
    EXPECT_TRUE(slot(SlotPitchUp));
    EXPECT_FALSE(slot(SlotPitchDown));
    release(KeyUp);
    EXPECT_FALSE(slot(SlotPitchUp));
    press(KeyDown);
    EXPECT_TRUE(slot(SlotPitchDown));
    release(KeyDown);
    EXPECT_FALSE(slot(SlotPitchDown));
}

// A key released after the menu or chat opened must still clear its slot, or the ship would keep
// the control held.
TEST_F(KeyRouting, KeyUpClearsSlotsWhileMenuOrChatIsOpen) {
    startPlaying();
    press('W');
    press(KeyEscape);  // opens the menu
    ASSERT_TRUE(world.menuOpen);
    release('W');
    EXPECT_FALSE(slot(SlotAccelerate));

    press(KeyEscape);  // back to play
    press('D');
    press(KeyEnter);  // opens chat
    ASSERT_TRUE(world.chat.active);
    release('D');
    EXPECT_FALSE(slot(SlotStrafeRight));
}

TEST_F(KeyRouting, ReleasingAHeldSlotResetsItsHoldCounter) {
    startPlaying();
    press('W');
    // The count is set by hand to stand for a key held 12 ticks.
    world.player.controls.holdCounters[SlotAccelerate] = 12;
    press('W');  // auto-repeat keeps the count
    EXPECT_EQ(world.player.controls.holdCounters[SlotAccelerate], 12);
    release('W');
    EXPECT_EQ(world.player.controls.holdCounters[SlotAccelerate], 0);
}

// Opening the editor with F1 sends play keys to the editor camera. Escape opens no menu, and key
// up leaves play slots as they were, so W stays set from before F1.
TEST_F(KeyRouting, EditorSwallowsPlayKeysEscapeAndKeyUp) {
    startPlaying();
    press('W');
    press(KeyF1);
    ASSERT_TRUE(world.editorActive);
    EXPECT_TRUE(shell.called("showEditor"));
    EXPECT_TRUE(shell.pointer.visible());

    press('S');
    press(KeySpace);
    press(KeyEscape);
    EXPECT_FALSE(slot(SlotDecelerate));
    EXPECT_FALSE(slot(SlotFireLaser));
    EXPECT_FALSE(world.menuOpen);
    release('W');
    EXPECT_TRUE(slot(SlotAccelerate)) << "key up is ignored while editing";
    EXPECT_TRUE(world.editor.keys.back) << "held keys fly the editor camera instead";
    EXPECT_TRUE(world.editor.keys.space);
    release('S');
    EXPECT_FALSE(world.editor.keys.back);

    press(KeyF1);
    EXPECT_FALSE(world.editorActive);
    EXPECT_TRUE(shell.called("hideEditor"));
}

// Escape opens the menu, resets ScoreView to MouseLook, shows the pointer and saves cfg/cfg.txt. A
// second Escape closes the menu and hides the pointer again.
TEST_F(KeyRouting, EscapeTogglesTheMenuWritesSettingsAndBalancesThePointer) {
    startPlaying();
    shell.pointer.hide();  // hidden while flying
    world.pointer.MouseMode = ScoreView;
    press(KeyEscape);
    EXPECT_TRUE(world.menuOpen);
    EXPECT_EQ(world.pointer.MouseMode, MouseLook);
    EXPECT_TRUE(shell.pointer.visible());
    EXPECT_TRUE(std::filesystem::exists("cfg/cfg.txt"));
    press(KeyEscape);
    EXPECT_FALSE(world.menuOpen);
    EXPECT_FALSE(shell.pointer.visible());
}

// Pointer visibility follows a show and hide counter, so every show needs a matching hide. Leaving
// the map by Escape must not show the pointer a second time.
TEST_F(KeyRouting, EscapeFromTheGalaxyMapHidesOnceThenOpensTheMenu) {
    startPlaying();
    shell.isConnected = true;
    shell.pointer.hide();
    press('M');
    ASSERT_EQ(world.pointer.MouseMode, GalaxyMapSmall);
    EXPECT_TRUE(shell.pointer.visible());
    press(KeyEscape);
    EXPECT_TRUE(world.menuOpen);
    EXPECT_EQ(world.pointer.MouseMode, MouseLook);
    EXPECT_EQ(shell.pointer.counter(), 0);
    press(KeyEscape);
    EXPECT_FALSE(shell.pointer.visible());
    // Showing twice against one hide cannot be undone by a single hide.
    shell.pointer.show();
    shell.pointer.show();
    shell.pointer.hide();
    EXPECT_TRUE(shell.pointer.visible());
}

// M goes from MouseLook to the small map, then the large map, then back. A connection is needed
// only to leave MouseLook.
TEST_F(KeyRouting, GalaxyMapKeyNeedsAConnectionOutsideTheMapModes) {
    startPlaying();
    press('M');
    EXPECT_EQ(world.pointer.MouseMode, MouseLook);
    shell.isConnected = true;
    press('M');
    EXPECT_EQ(world.pointer.MouseMode, GalaxyMapSmall);
    shell.isConnected = false;
    press('M');
    EXPECT_EQ(world.pointer.MouseMode, GalaxyMapLarge);
    press('M');
    EXPECT_EQ(world.pointer.MouseMode, MouseLook);
}

TEST_F(KeyRouting, ViewToggleKeysAndNotices) {
    startPlaying();
    press(KeyF2);
    EXPECT_EQ(world.pointer.MouseMode, ScoreView);
    press('I');
    EXPECT_EQ(world.pointer.MouseMode, ItemView);
    press('I');
    EXPECT_EQ(world.pointer.MouseMode, MouseLook);

    // Three presses of Insert bring the camera mode back to 0.
    press(KeyInsert);
    press(KeyInsert);
    press(KeyInsert);
    EXPECT_EQ(world.CameraMode, 0);

    press('3');
    EXPECT_TRUE(world.missilesArmed);
    EXPECT_EQ(world.NoticeText.text, "Missiles Armed");
    press('3');
    EXPECT_EQ(world.NoticeText.text, "Missiles Disarmed");

    const char* const expected[] = {"Follow Mode Off", "Follow Mode On", "Look Mode"};
    // NumLock steps through three notices. Each one restarts the notice timer, and the last leaves
    // MouseType at 1.
    for (const char* notice : expected) {
        press(KeyNumLock);
        EXPECT_EQ(world.NoticeText.text, notice);
        EXPECT_EQ(world.NoticeText.timer, 0);
    }
    EXPECT_EQ(world.pointer.MouseType, 1);
}

TEST_F(KeyRouting, SpaceLeavesCrawlsAndTheBriefing) {
    startPlaying();
    mode = StoryCrawl;
    // Space leaves the crawl and still sets the fire slot, so it is released before the briefing.
    press(KeySpace);
    EXPECT_EQ(mode, MissionMap);
    EXPECT_TRUE(slot(SlotFireLaser));
    release(KeySpace);
    mode = MissionBriefing;
    press(KeySpace);
    EXPECT_EQ(mode, Playing);
}

TEST_F(KeyRouting, EnterOrEscapeSkipTheCreditsCrawl) {
    for (int key : {int(KeyEnter), int(KeyEscape)}) {
        mode = CreditsCrawl;
        world.menuOpen = false;
        press(key);
        EXPECT_EQ(mode, MissionMap) << key;
    }
}

// Tab warps the pointer to (400, 300) and stores that point as the last mouse position.
TEST_F(KeyRouting, TabWarpsToTheCentre) {
    startPlaying();
    press(KeyTab);
    ASSERT_EQ(shell.warps.size(), 1u);
    EXPECT_EQ(shell.warps[0], std::make_pair(400, 300));
    EXPECT_EQ(input.lastMouseX, 400);
    EXPECT_EQ(input.lastMouseY, 300);
}

TEST_F(KeyRouting, CtrlKLoadsIntoPlay) {
    mode = TitleMenu;
    world.menuOpen = false;
    // Ctrl+K loads into play and restarts the timer; K alone does nothing on the title menu.
    press('K', {.ctrl = true});
    EXPECT_EQ(mode, Playing);
    EXPECT_TRUE(shell.called("restartTimer"));
    mode = TitleMenu;
    press('K');
    EXPECT_EQ(mode, TitleMenu);
}

// While connected the server owns the level: neither the intro level nor
// the editor may replace or change it, and the player is told so.
TEST_F(KeyRouting, CtrlKAndTheEditorAreRefusedWhileConnected) {
    // Each refused key adds one message, two in all, and the first says why.
    startPlaying();
    shell.isConnected = true;
    const int before = world.messages.count();
    press('K', {.ctrl = true});
    press(KeyF1);
    EXPECT_FALSE(world.editorActive);
    EXPECT_FALSE(shell.called("showEditor"));
    EXPECT_FALSE(shell.called("restartTimer"));
    ASSERT_EQ(world.messages.count(), before + 2);
    EXPECT_EQ(world.messages.text(before), "Not available while connected to a server");
}

TEST_F(KeyRouting, ChatTypingSendingAndClosing) {
    startPlaying();
    press(KeyEnter);
    ASSERT_TRUE(world.chat.active);
    // Shifted keys give capitals and symbols, unshifted letters give lower case, and Backspace
    // removes the last character.
    press('H', {.shift = true});
    press('I');
    press('1', {.shift = true});
    EXPECT_EQ(world.chat.text.text(), "Hi!");
    EXPECT_FALSE(slot(SlotFireLaser));
    press('W');
    EXPECT_FALSE(slot(SlotAccelerate)) << "typing does not fly";
    EXPECT_EQ(world.chat.text.text(), "Hi!w");
    press(KeyBackspace);
    EXPECT_EQ(world.chat.text.text(), "Hi!");
    // Offline, Enter closes the line without sending it anywhere.
    press(KeyEnter);
    EXPECT_FALSE(world.chat.active);
    EXPECT_TRUE(shell.sent.empty());
    EXPECT_EQ(world.chat.text.text(), "");

    shell.isConnected = true;
    // When connected, Enter sends the line; the text is stored in lower case.
    press(KeyEnter);
    press('O');
    press('K');
    press(KeyEnter);
    ASSERT_EQ(shell.sent.size(), 1u);
    EXPECT_EQ(shell.sent[0], std::make_pair(std::string("ok"), 1));
}

// After 400 presses the line holds only 254 characters.
TEST_F(KeyRouting, ChatLineNeverHoldsMoreThan254Characters) {
    startPlaying();
    press(KeyEnter);
    for (int i = 0; i < 400; ++i) press('X');
    EXPECT_EQ(world.chat.text.text().size(), 254u);
}

// Losing focus clears every held slot, since no key up will arrive for them.
TEST_F(KeyRouting, FocusLossReleasesEveryHeldControl) {
    startPlaying();
    press('W');
    press(KeySpace);
    input.focusLost();
    for (int s = 0; s < kControlSlotCount; ++s) EXPECT_FALSE(slot(s));
}

// With no ship, weapon, target, camera and warp keys must all do nothing.
TEST_F(KeyRouting, KeysWithoutAShipDoNotCrash) {
    startPlaying();
    world.player.ship = nullptr;
    for (int key : {int('1'), int('2'), int('3'), int('F'), int('T'), int(KeyNumLock), int(KeyTab), int(KeyShift)}) {
        press(key);
        release(key);
    }
    SUCCEED();
}

// Keys 1 and 2 choose the laser set of a ship that has more than one.
TEST_F(KeyRouting, OneAndTwoChooseTheLaserSet) {
    // Both ship files share one gun line. With one weapon set, 2 leaves set 0 in place, and 1
    // always returns to set 0.
    startPlaying();
    writeText("Models/box.obj", boxObj(2.0f, 1.0f, 3.0f));
    const std::string gun = "gunPosition: 1 0 3 1 0.5 2 Textures/laser.png 7 10 50\n";
    writeText("Ships/twoSets.ship", "shipModel: Models/box.obj\n" + gun + gun + "weaponSet: 0 0 0\nweaponSet: 1 1 1\n");
    writeText("Ships/oneSet.ship", "shipModel: Models/box.obj\n" + gun + "weaponSet: 0 0 0\n");
    for (const char* file : {"twoSets.ship", "oneSet.ship"}) {
        SCOPED_TRACE(file);
        Ship* ship = world.solarSystem.addShip(file, {0, 0, 0});
        ASSERT_NE(ship, nullptr);
        world.solarSystem.setPlayerShip(ship);
        world.player.ship = ship;
        const bool choice = ship->weaponSetCount > 1;
        press('2');
        release('2');
        EXPECT_EQ(ship->currentWeaponSet, choice ? 1 : 0);
        press('1');
        release('1');
        EXPECT_EQ(ship->currentWeaponSet, 0);
        world.player.ship = nullptr;
        world.solarSystem.clearLevel();
    }
}
