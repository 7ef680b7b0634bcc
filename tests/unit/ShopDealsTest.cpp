// Enter at the station's shop: buying at the credit limit, selling all but
// the last ship, choosing a ship to fly only while the server can hear it,
// and nothing at all without a character. A deal is written to the
// characters' file at once.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>

#include "game/GameWorld.h"
#include "interior/PanelCommands.h"
#include "interior/ShipInterior.h"
#include "interior/ShopShips.h"
#include "support/TempFolder.h"
#include "ui/CharacterFile.h"

namespace {

// The second Pirate deals; the other balances must never move.
constexpr int kFaction = FactionPirate;
constexpr int kSlot = 1;
constexpr int32_t kOtherBalance = 777;

CharacterRoster pirateRoster(int32_t credits, uint8_t ownsAphex, uint8_t ownsEris, uint8_t shipType) {
    CharacterRoster roster;
    for (int32_t& c : roster.credits) c = kOtherBalance;
    roster.credits[kFaction] = credits;
    roster.characterCount[kFaction] = 2;
    roster.currentFaction = kFaction;
    roster.currentSlot = kSlot;
    CharacterRecord& me = roster.characters[kFaction * kCharactersPerFaction + kSlot];
    me.ownsShip[0] = ownsAphex;
    me.ownsShip[1] = ownsEris;
    me.shipType = shipType;
    return roster;
}

const CharacterRecord& me(const CharacterRoster& roster) { return roster.record(kFaction, kSlot); }

struct DealCase {
    const char* what;
    int32_t credits;
    uint8_t owns[2];
    int page, choice;
    bool connected;
    // after Enter
    int32_t credits2;
    uint8_t owns2[2];
    uint8_t shipType2;  // the character starts in type 4, the Pirate's own
    int chosen;
};

const DealCase kDeals[] = {
    {"one credit short buys nothing", 99999, {1, 0}, 1, 0, true, 99999, {1, 0}, 4, -1},
    {"exactly the price buys", 100000, {1, 0}, 1, 0, true, 0, {1, 1}, 4, -1},
    {"Fly on a ship not owned buys it", 250000, {1, 0}, 1, 1, true, 150000, {1, 1}, 4, -1},
    {"the only ship is not sold", 5, {1, 0}, 0, 0, true, 5, {1, 0}, 4, -1},
    {"the only ship (the second) is not sold", 5, {0, 1}, 1, 0, true, 5, {0, 1}, 4, -1},
    {"with both, the first sells for half", 0, {1, 1}, 0, 0, false, 50000, {0, 1}, 4, -1},
    {"with both, the second sells for half", 10, {1, 1}, 1, 0, false, 50010, {1, 0}, 4, -1},
    {"a refund never wraps the balance", INT_MAX - 10, {1, 1}, 1, 0, true, INT_MAX, {1, 0}, 4, -1},
    {"Fly an owned ship while connected", 10, {1, 1}, 1, 1, true, 10, {1, 1}, 3, 1},
    {"Fly the first ship flies type 2", 10, {1, 0}, 0, 1, true, 10, {1, 0}, 2, 0},
    {"Fly without a connection does nothing", 10, {1, 1}, 1, 1, false, 10, {1, 1}, 4, -1},
    {"a page kept from a long log deals in the second ship", 100000, {1, 0}, 4, 0, true, 0, {1, 1}, 4, -1},
};

}  // namespace

TEST(ShopDeals, EnterBuysSellsAndFliesWithinTheRules) {
    for (const DealCase& c : kDeals) {
        SCOPED_TRACE(c.what);
        CharacterRoster roster = pirateRoster(c.credits, c.owns[0], c.owns[1], 4);
        const CharacterRoster before = roster;
        ShipInterior interior;
        interior.logFlag = 1;
        interior.panelPage = c.page;
        interior.panelChoice = c.choice;
        const PanelOutcome outcome = terminalCommand(interior, PanelEnter, ShopAccount{&roster, c.connected});

        EXPECT_EQ(roster.credits[kFaction], c.credits2);
        EXPECT_EQ(me(roster).ownsShip[0], c.owns2[0]);
        EXPECT_EQ(me(roster).ownsShip[1], c.owns2[1]);
        EXPECT_EQ(me(roster).shipType, c.shipType2);
        EXPECT_EQ(outcome.chosenShip, c.chosen);
        const bool changed = c.credits2 != c.credits || c.owns2[0] != c.owns[0] || c.owns2[1] != c.owns[1] ||
                             c.shipType2 != 4;
        EXPECT_EQ(outcome.charactersChanged, changed);
        for (int f = 0; f < kFactionCount; ++f) {
            if (f == kFaction) continue;
            EXPECT_EQ(roster.credits[f], kOtherBalance) << "faction " << f;
        }
        // Nobody else's record moves.
        for (size_t i = 0; i < roster.characters.size(); ++i) {
            if (i == size_t(kFaction * kCharactersPerFaction + kSlot)) continue;
            EXPECT_EQ(std::memcmp(&roster.characters[i], &before.characters[i], sizeof(CharacterRecord)), 0) << i;
        }
    }
}

// Without a character the keys still move the highlight and the page, but
// Enter deals in nothing.
TEST(ShopDeals, WithoutACharacterEnterDoesNothing) {
    CharacterRoster none = pirateRoster(500000, 1, 0, 4);
    none.characterCount[kFaction] = 1;  // the current slot no longer exists
    CharacterRoster badFaction = pirateRoster(500000, 1, 0, 4);
    badFaction.currentFaction = 7;
    CharacterRoster* rosters[] = {nullptr, &none, &badFaction};
    for (CharacterRoster* roster : rosters) {
        SCOPED_TRACE(roster == nullptr ? "no roster" : roster == &none ? "slot past the count" : "no such faction");
        const CharacterRoster before = roster ? *roster : CharacterRoster{};
        ShipInterior interior;
        interior.logFlag = 1;
        for (int key : {PanelRight, PanelDown, PanelEnter, PanelUp, PanelEnter}) {
            const PanelOutcome outcome = terminalCommand(interior, key, ShopAccount{roster, true});
            EXPECT_FALSE(outcome.charactersChanged);
            EXPECT_EQ(outcome.chosenShip, -1);
        }
        EXPECT_EQ(interior.panelPage, 1);
        if (roster == nullptr) continue;
        EXPECT_EQ(std::memcmp(roster->credits, before.credits, sizeof before.credits), 0);
        EXPECT_EQ(std::memcmp(&roster->characters, &before.characters, sizeof before.characters), 0);
    }
}

// The ship a launch asks for: the shop ship the character flies, when it
// still owns it, else the faction's own.
TEST(ShopDeals, LaunchAsksForTheOwnedShipOfTheCharactersType) {
    struct Case {
        uint8_t shipType, owns0, owns1;
        int expected;
    } cases[] = {{2, 1, 0, 0}, {3, 1, 1, 1}, {3, 1, 0, -1}, {4, 1, 1, -1}, {10, 0, 1, -1}};
    for (const Case& c : cases) {
        CharacterRecord record;
        record.shipType = c.shipType;
        record.ownsShip[0] = c.owns0;
        record.ownsShip[1] = c.owns1;
        EXPECT_EQ(ownedShopShipOfType(record), c.expected) << int(c.shipType) << " " << int(c.owns0) << int(c.owns1);
    }
}

// The game's side: a deal at the terminal reaches "cfg/mpProgress.bn" at
// once, and a key that deals in nothing leaves the file alone.
TEST(ShopDeals, ADealAtTheTerminalIsSavedToTheCharactersFile) {
    TempFolder folder;
    std::filesystem::create_directory("cfg");
    GameWorld world;
    // A character is chosen after Connect, which reads the characters file
    // (none here) before anything is saved to it.
    world.net.connect("127.0.0.1:1", "Tess");
    world.menus.roster = pirateRoster(120000, 1, 0, 4);
    world.interior.logFlag = 1;
    world.player.activity = AtTerminal;

    world.terminalCommand(PanelRight);
    EXPECT_FALSE(std::filesystem::exists(kCharacterFilePath)) << "turning the page is no deal";
    world.terminalCommand(PanelEnter);

    CharacterRoster saved;
    HandWeaponStock weapons;
    ASSERT_EQ(readCharacterFile(kCharacterFilePath, saved, weapons), CharacterFileStatus::Read);
    EXPECT_EQ(saved.credits[kFaction], 20000);
    EXPECT_EQ(me(saved).ownsShip[1], 1);
    EXPECT_EQ(saved.credits[FactionService], kOtherBalance);

    // Away from the terminal the keys are not the shop's.
    world.player.activity = OnFoot;
    world.interior.panelChoice = 0;
    world.terminalCommand(PanelEnter);
    ASSERT_EQ(readCharacterFile(kCharacterFilePath, saved, weapons), CharacterFileStatus::Read);
    EXPECT_EQ(me(saved).ownsShip[1], 1);
    EXPECT_EQ(world.menus.roster.credits[kFaction], 20000);
}
