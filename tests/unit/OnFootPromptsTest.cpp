// Which prompts the walking player sees, from where the player stands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interior/OnFootHudLayout.h"
#include "interior/OnFootPrompts.h"

namespace {

// Only the texts are kept, so a case compares the whole list in order; keys and arrows are checked
// in the next test.
std::vector<std::string> texts(const PromptSituation& s) {
    std::vector<std::string> out;
    for (const OnFootPrompt& p : onFootPrompts(s)) out.push_back(p.text);
    return out;
}

TEST(OnFootPrompts, EachPlaceNamesWhatTheKeyDoes) {
    struct Case {
        const char* what;
        PromptSituation situation;
        std::vector<std::string> expected;
    };
    // Each situation starts from a default PromptSituation, and variants are built by copying one
    // and setting a flag or two.
    PromptSituation seat;
    seat.inPilotArea = true;
    PromptSituation seatTaken = seat;
    seatTaken.shipOccupied = true;
    PromptSituation exitDocked;
    exitDocked.inExitArea = exitDocked.shipAttached = true;
    PromptSituation exitFlying;
    exitFlying.inExitArea = true;
    PromptSituation seatAndExit = seat;  // the pilot's seat wins over the way out
    seatAndExit.inExitArea = seatAndExit.shipAttached = true;
    PromptSituation fighter;
    fighter.nearShip = fighter.nearHasInterior = true;
    PromptSituation turret;
    turret.nearShip = turret.nearTurret = true;
    PromptSituation turretManned = turret;
    turretManned.nearOccupied = true;
    PromptSituation fullShip;
    fullShip.nearShip = fullShip.nearOccupied = true;
    PromptSituation panel;
    panel.atPanel = panel.atBombSite = true;  // the panel wins over a bomb site
    PromptSituation reading = panel;
    reading.activity = AtTerminal;
    PromptSituation bomb;
    bomb.atBombSite = true;
    // A seat while already piloting shows no prompt at all.
    PromptSituation flying = seat;
    flying.activity = Piloting;
    PromptSituation lockedDoor;
    lockedDoor.atLockedDoor = true;
    PromptSituation doorAndBomb = bomb;  // its own row: both are shown
    doorAndBomb.atLockedDoor = true;

    const Case cases[] = {
        {"seat", seat, {"PRESS     TO PILOT SHIP"}},
        {"seat taken", seatTaken, {"CAN'T PILOT UNTIL THIS FOOL GETS UP"}},
        {"exit docked", exitDocked, {"PRESS     TO LEAVE SHIP"}},
        {"exit in flight", exitFlying, {"CAN'T LEAVE SHIP UNLESS DOCKED"}},
        {"seat and exit", seatAndExit, {"PRESS     TO PILOT SHIP"}},
        {"fighter", fighter, {"PRESS     TO BOARD SHIP"}},
        {"turret", turret, {"PRESS     TO MAN TURRET"}},
        {"turret manned", turretManned, {"TURRET IS IN USE"}},
        {"full ship", fullShip, {"SHIP FULL"}},
        {"panel", panel, {"PRESS     TO READ PANEL"}},
        {"reading", reading, {"PRESS     TO STOP READING"}},
        {"bomb site", bomb, {"PRESS     TO PLACE BOMB"}},
        {"flying", flying, {}},
        {"locked door", lockedDoor, {"LOCKED: THE DOOR NEEDS A KEY"}},
        {"locked door by a bomb site", doorAndBomb, {"PRESS     TO PLACE BOMB", "LOCKED: THE DOOR NEEDS A KEY"}},
    };
    for (const Case& c : cases) EXPECT_EQ(texts(c.situation), c.expected) << c.what;
}

// Refusing to pilot carries no key; the free seat carries Tab.
TEST(OnFootPrompts, KeysAndPageArrowsFollowTheText) {
    PromptSituation s;
    s.inPilotArea = s.shipOccupied = true;
    EXPECT_EQ(onFootPrompts(s)[0].key, PromptKey::None);
    s.shipOccupied = false;
    EXPECT_EQ(onFootPrompts(s)[0].key, PromptKey::Tab);

    PromptSituation panel;
    panel.atPanel = true;
    panel.logPageCount = 2;
    // With logPageCount 2, page 0 shows only the right arrow, page 1 both, page 2 only the left.
    const struct {
        int page;
        bool left, right;
    } pages[] = {{0, false, true}, {1, true, true}, {2, true, false}};
    for (const auto& p : pages) {
        panel.panelPage = p.page;
        const OnFootPrompt prompt = onFootPrompts(panel)[0];
        EXPECT_EQ(prompt.leftArrow, p.left) << p.page;
        EXPECT_EQ(prompt.rightArrow, p.right) << p.page;
    }
}

// At height 650 the health bar runs from 10 to 200, a range of 190; half full reaches 10 + 95 =
// 105, and at height 1300 everything doubles to 210. The shield bar spans 15 to 195, and fractions
// outside 0 to 1 clamp to those ends.
TEST(OnFootHudLayout, BarsFillUpwardsInTheScaledFrameAndRowsStayOnScreen) {
    const PixelBox full = healthBarBox(650, 1.0f);
    EXPECT_FLOAT_EQ(full.bottom, 10.0f);
    EXPECT_FLOAT_EQ(full.top, 200.0f);
    EXPECT_FLOAT_EQ(healthBarBox(1300, 0.5f).top, 2.0f * 105.0f);
    EXPECT_FLOAT_EQ(shieldBarBox(650, 3.0f).top, 195.0f);  // over-full shields stay in the frame
    EXPECT_FLOAT_EQ(shieldBarBox(650, -1.0f).top, 15.0f);

    const float text = 20.0f;
    for (int h : {300, 650, 1200}) {
        // A more negative third argument places the row lower; each row keeps its full text height
        // above 0 and stays below half the screen.
        const float low = promptRowY(h, 45.0f, -4.0f, text);
        const float mid = promptRowY(h, 45.0f, -3.5f, text);
        const float high = promptRowY(h, 45.0f, -3.1f, text);
        EXPECT_GE(low - text, 0.0f) << h;
        EXPECT_LT(low, mid) << h;
        EXPECT_LT(mid, high) << h;
        EXPECT_LT(high, h * 0.5f) << h;
    }
    // For an 850 by 650 screen the prompt starts left of the centre, 425, but still on screen.
    EXPECT_LT(promptX(850, 650, 45.0f), 425.0f);
    EXPECT_GT(promptX(850, 650, 45.0f), 0.0f);
}

}  // namespace
