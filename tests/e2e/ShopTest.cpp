// The ship shop in the real game against the real server: a Service pilot
// with credits from an earlier run launches docked at the station, walks
// from the fighter into the station's bay and to a terminal, buys the Eris
// and chooses to fly it. The deal is in the characters' file at once, and
// after quitting and starting again the next launch is in the Eris, as
// another player sees.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

#include "config/Controls.h"
#include "game/KeyCodes.h"
#include "support/GameProcess.h"
#include "support/NetRigs.h"
#include "support/PlayScreen.h"
#include "support/WindowPlaces.h"
#include "support/WindowWalker.h"
#include "ui/CharacterFile.h"

namespace shop_e2e {

// The multiplayer and characters screens' places in the 950 x 650 window;
// the first Service character's entry sits under the faction's balance.
constexpr int kMultiPlayerY = kNewGameY, kConnectY = kLoadGameY;
constexpr int kServiceX = 142, kFactionY = 322, kEntryX = 760, kFirstServiceEntryY = 69, kCharLaunchX = 760, kCharLaunchY = 582;
// In the station's bay, beside the first berth: the terminal's front.
const Vector3 kBesideTerminal{137.0f, 0.0f, -14.5f};
constexpr auto kWalkTimeout = std::chrono::seconds(240);

CharacterRoster characterFile(const GameProcess& game) {
    CharacterRoster roster;
    HandWeaponStock weapons;
    decodeCharacterFile(game.readFile(kCharacterFilePath), roster, weapons);
    return roster;
}

// Clicks once the button under the pointer has settled (the faction
// buttons and entries keep their look while selected, and the scene
// behind the menu moves).
void pressSettled(GameProcess& game, int x, int y) {
    game.moveMouse(x, y);
    std::vector<uint8_t> previous;
    ASSERT_TRUE(game.waitForScreen([&](const Screenshot& shot) {
        std::vector<uint8_t> button;
        for (int row = std::max(0, y - 12); row < std::min(shot.height, y + 12); ++row)
            for (int col = std::max(0, x - 60); col < std::min(shot.width, x + 60); ++col)
                button.insert(button.end(), shot.pixel(col, row), shot.pixel(col, row) + 3);
        const bool still = button == previous;
        previous = std::move(button);
        return still;
    })) << game.log();
    game.click(x + 2, y);
}

// From the title: Multi Player, Connect, the first Service character, Launch,
// until the pilot sits in the fighter docked at the station.
void launchFirstServiceCharacter(GameProcess& game) {
    ASSERT_TRUE(game.start());
    ASSERT_TRUE(game.waitForWindow()) << game.log();
    ASSERT_TRUE(game.waitForTitle()) << game.log();
    ASSERT_TRUE(game.clickWhenHighlighted(kMenuX, kMultiPlayerY)) << game.log();
    ASSERT_TRUE(game.clickWhenHighlighted(kMenuX, kConnectY)) << game.log();
    // The characters screen (its Service button lights under the pointer),
    // with the character from the file under the faction's balance.
    ASSERT_TRUE(game.clickWhenHighlighted(kServiceX, kFactionY)) << game.log();
    pressSettled(game, kEntryX, kFirstServiceEntryY);
    pressSettled(game, kCharLaunchX, kCharLaunchY);
    ASSERT_TRUE(waitForTrace(game, [](const PlayTrace& t) { return t.activity == Piloting && t.shipFlight > 0; }))
        << "no docked launch\n" << game.log();
}

}  // namespace shop_e2e

TEST(Shop, APilotBuysTheErisAtTheStationAndLaunchesInItAfterARestart) {
    using namespace shop_e2e;
    netrig::ServerProcess server;
    ASSERT_NE(server.port, 0);
    GameProcess game;
    CharacterRoster roster;
    roster.credits[FactionService] = 130000;
    roster.characterCount[FactionService] = 1;
    std::strcpy(roster.characters[0].name, "Alice");
    game.writeFile(kCharacterFilePath, encodeCharacterFile(roster, {}));
    game.writeFile("cfg/ipHistory.txt", "playerName: Alice\nipAddress: 127.0.0.1:" + std::to_string(server.port) + "\n");
    askForPlayTrace();
    launchFirstServiceCharacter(game);
    if (HasFatalFailure()) return;

    // Tab stands the pilot up, Shift leaves the fighter into the bay.
    game.key("Tab");
    ASSERT_TRUE(waitForTrace(game, [](const PlayTrace& t) { return t.activity == OnFoot; })) << game.log();
    game.key("shift");
    ASSERT_TRUE(waitForTrace(game, [](const PlayTrace& t) {
        return t.view.onGround && std::fabs(t.view.position.x - 137.0f) < 3.0f;
    })) << "Shift did not lead into the station's bay\n" << game.log();
    EXPECT_EQ(game.log().find("Missing interior"), std::string::npos) << game.log();

    auto walker = windowWalker(game);
    walker->walkTo(kBesideTerminal, 0.6f).press(KeyTab);
    ASSERT_TRUE(walkRoute(game, *walker, kWalkTimeout)) << walker->where() << "\n" << game.log();
    ASSERT_TRUE(waitForTrace(game, [](const PlayTrace& t) { return t.activity == AtTerminal; }))
        << "Tab at the terminal did not start the shop";
    const Screenshot aphexShown = game.screenshot();

    // The Eris, bought: the file has the deal before anything else happens.
    game.key("Right");
    ASSERT_TRUE(game.waitForScreen([&](const Screenshot& shot) { return shotDifference(aphexShown, shot, 0, 3) > 0.01; }))
        << "Right did not show the next ship";
    game.key("Return");
    ASSERT_TRUE(game.waitForFileContents(kCharacterFilePath, [&](const std::string&) {
        return characterFile(game).record(FactionService, 0).ownsShip[1] == 1;
    })) << game.log();
    EXPECT_EQ(characterFile(game).credits[FactionService], 30000);

    // Down to "Fly", Enter: the Eris is the character's ship.
    game.key("Down");
    game.key("Return");
    ASSERT_TRUE(game.waitForFileContents(kCharacterFilePath, [&](const std::string&) {
        return characterFile(game).record(FactionService, 0).shipType == 3;
    })) << game.log();
    EXPECT_EQ(game.stop(), 0) << game.log();

    // Started again: the character keeps its credits and ships, and flies the Eris.
    std::filesystem::remove(game.folder() / kPlayTraceFile);
    launchFirstServiceCharacter(game);
    if (HasFatalFailure()) return;
    const CharacterRoster kept = characterFile(game);
    EXPECT_EQ(kept.credits[FactionService], 30000);
    EXPECT_EQ(kept.record(FactionService, 0).ownsShip[0], 1);
    EXPECT_EQ(kept.record(FactionService, 0).ownsShip[1], 1);

    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(builtGameDir());
    netrig::ClientRig bob;
    ASSERT_TRUE(bob.connect(server.port));
    ASSERT_TRUE(netrig::tickUntil({&bob}, [&] { return bob.client.stage() == NetStage::Choosing; }));
    ASSERT_TRUE(bob.client.launch({"Bob", 0, FactionCode::Service}));
    const bool seen = netrig::tickUntil({&bob}, [&] {
        for (int slot = 0; slot < bob.client.remoteCount(); ++slot)
            if (bob.client.remote(slot) && bob.client.remote(slot)->name == "Alice" && bob.client.remoteShip(slot))
                return true;
        return false;
    });
    std::string aliceShip;
    for (int slot = 0; slot < bob.client.remoteCount(); ++slot)
        if (bob.client.remote(slot) && bob.client.remote(slot)->name == "Alice" && bob.client.remoteShip(slot))
            aliceShip = bob.client.remoteShip(slot)->modelFile;
    std::filesystem::current_path(previous);
    ASSERT_TRUE(seen) << game.log();
    EXPECT_NE(aliceShip.find("Eris"), std::string::npos) << aliceShip;
    EXPECT_EQ(game.stop(), 0) << game.log();
}
