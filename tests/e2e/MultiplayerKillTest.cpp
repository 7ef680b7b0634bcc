// A kill between players over the real server: the game's player (Alice,
// Service) and a client in this test (Bob, Pirate). Bob's ship is
// destroyed with Alice's ship as its destroyer; Bob's kill pass reports it
// naming Alice, and the server tells everyone. Alice's score rises on her
// score table (F2) and on Bob's, her credits rise and reach her progress
// file at once, and they are there again when the game is started anew.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "support/GameProcess.h"
#include "support/NetRigs.h"
#include "support/WindowPlaces.h"
#include "ui/CharacterFile.h"

namespace {
// The multiplayer and characters screens' buttons in the 950 x 650 window.
constexpr int kKillMultiPlayerY = kNewGameY, kKillConnectY = kLoadGameY;
constexpr int kKillServiceX = 142, kKillFactionY = 322, kKillCreateX = 332, kKillCreateY = 387;
constexpr int kKillLaunchX = 760, kKillLaunchY = 582;

// The player's own row of the score table, in screenshot rows (top down):
// its texts hang from 60 pixels under the top; the score column starts at
// 500. The next row starts 10 pixels lower.
constexpr int kOwnRowTop = 59, kOwnRowBottom = 70;
constexpr int kScoreLeft = 495, kScoreRight = 540, kNameLeft = 245, kNameRight = 330;

class KillTestInGameFolder {
public:
    KillTestInGameFolder() : previous_(std::filesystem::current_path()) { std::filesystem::current_path(builtGameDir()); }
    ~KillTestInGameFolder() { std::filesystem::current_path(previous_); }

private:
    std::filesystem::path previous_;
};

// The player's green text on the table's blue panel: which pixels of a
// cell are lit (the panel's green is 153, the text's 255).
std::vector<bool> litPixels(const Screenshot& shot, int left, int right) {
    std::vector<bool> lit;
    for (int y = kOwnRowTop; y < kOwnRowBottom; ++y)
        for (int x = left; x < right; ++x) lit.push_back(shot.pixel(x, y)[1] > 200);
    return lit;
}

bool panelShown(const Screenshot& shot) {
    const uint8_t* p = shot.pixel(300, 300);  // inside the panel, between rows
    return p[0] > 130 && p[0] < 175 && p[1] > 130 && p[1] < 175 && p[2] > 235;
}

// The progress file's Service credits and characters; -1 while unreadable.
std::pair<int, int> serviceProgress(const std::string& bytes) {
    CharacterRoster roster;
    HandWeaponStock weapons;
    if (decodeCharacterFile(bytes, roster, weapons) != CharacterFileStatus::Read) return {-1, -1};
    return {roster.credits[FactionService], roster.characterCount[FactionService]};
}

// Connects from the menu and launches a new Service character.
void joinFromMenu(GameProcess& game) {
    ASSERT_TRUE(game.clickWhenHighlighted(kMenuX, kKillMultiPlayerY)) << game.log();
    ASSERT_TRUE(game.clickWhenHighlighted(kMenuX, kKillConnectY)) << game.log();
    // The faction buttons keep their look while selected and the scene
    // moves behind the menu: each click waits for the button under the
    // pointer to settle, all but the few pixels the scene shows through.
    const auto press = [&](int x, int y) {
        game.moveMouse(x, y);
        std::vector<uint8_t> previous;
        ASSERT_TRUE(game.waitForScreen([&](const Screenshot& shot) {
            std::vector<uint8_t> button;
            for (int row = std::max(0, y - 12); row < std::min(shot.height, y + 12); ++row)
                for (int col = std::max(0, x - 60); col < std::min(shot.width, x + 60); ++col)
                    button.insert(button.end(), shot.pixel(col, row), shot.pixel(col, row) + 3);
            size_t moved = 0;
            if (previous.size() == button.size())
                for (size_t i = 0; i < button.size(); ++i) moved += std::abs(button[i] - previous[i]) > 24;
            const bool still = previous.size() == button.size() && moved * 50 < button.size();
            previous = std::move(button);
            return still;
        })) << game.log();
        game.click(x + 2, y);
    };
    ASSERT_TRUE(game.clickWhenHighlighted(kKillServiceX, kKillFactionY)) << game.log();
    press(kKillCreateX, kKillCreateY);
    press(kKillLaunchX, kKillLaunchY);
}
}  // namespace

TEST(MultiplayerKills, AKillRaisesTheKillersScoreAndCreditsWhichOutliveTheGame) {
    netrig::ServerProcess server;
    ASSERT_NE(server.port, 0);
    GameProcess game;
    const std::string history = "playerName: Alice\nipAddress: 127.0.0.1:" + std::to_string(server.port) + "\n";
    game.writeFile("cfg/ipHistory.txt", history);
    ASSERT_TRUE(game.start());
    ASSERT_TRUE(game.waitForWindow()) << game.log();
    ASSERT_TRUE(game.waitForTitle()) << game.log();
    joinFromMenu(game);
    // The launch writes the new character to the progress file.
    ASSERT_TRUE(game.waitForFileContents(kCharacterFilePath, [](const std::string& bytes) {
        return serviceProgress(bytes) == std::pair{0, 1};
    })) << game.log();

    KillTestInGameFolder inGame;
    netrig::ClientRig bob;
    ASSERT_TRUE(bob.connect(server.port));
    ASSERT_TRUE(netrig::tickUntil({&bob}, [&] { return bob.client.stage() == NetStage::Choosing; }));
    ASSERT_TRUE(bob.client.launch({"Bob", 0, FactionCode::Pirate}));
    ASSERT_TRUE(netrig::tickUntil({&bob}, [&] { return bob.client.joined() && bob.client.remoteShip(0) != nullptr; }))
        << game.log();
    ASSERT_EQ(bob.client.remote(0)->name, "Alice");

    // Alice's score table, before the kill: her name and a 0.
    game.key("F2");
    // The scene behind the table keeps moving: wait until the table's own
    // row reads the same in two shots running.
    Screenshot before;
    std::vector<bool> lastRow;
    ASSERT_TRUE(game.waitForScreen([&](const Screenshot& shot) {
        if (!panelShown(shot)) return false;
        std::vector<bool> row = litPixels(shot, kNameLeft, kScoreRight);
        const bool settled = row == lastRow;
        lastRow = std::move(row);
        before = shot;
        return settled;
    })) << game.log();

    // Bob's ship falls to Alice's: his kill pass reports it.
    Ship* bobShip = bob.host.ship;
    ASSERT_NE(bobShip, nullptr);
    bobShip->killed = 1;
    bobShip->killerId = bob.client.remoteShip(0)->shipId;
    ASSERT_TRUE(netrig::tickUntil({&bob}, [&] { return bob.client.remote(0)->kills == 1; }))
        << "Bob's score table never counted Alice's kill\n" << game.log();
    EXPECT_EQ(bob.host.charactersLost, 1);

    // Alice's credits: a Pirate fighter is worth 1000 to a Service pilot,
    // and the file has them at once.
    EXPECT_TRUE(game.waitForFileContents(kCharacterFilePath, [](const std::string& bytes) {
        return serviceProgress(bytes) == std::pair{1000, 1};
    })) << game.log();
    // Her score on her own table: the score cell changed, her name did not.
    Screenshot after;
    EXPECT_TRUE(game.waitForScreen([&](const Screenshot& shot) {
        after = shot;
        return panelShown(shot) && litPixels(shot, kScoreLeft, kScoreRight) != litPixels(before, kScoreLeft, kScoreRight);
    })) << game.log();
    EXPECT_EQ(litPixels(after, kNameLeft, kNameRight), litPixels(before, kNameLeft, kNameRight));

    // Quit and start again: the credits come back with the character on
    // the next Connect, and the next launch writes them out again.
    EXPECT_EQ(game.stop(), 0) << game.log();
    game.writeFile("cfg/ipHistory.txt", history);
    ASSERT_TRUE(game.start());
    ASSERT_TRUE(game.waitForWindow()) << game.log();
    ASSERT_TRUE(game.waitForTitle()) << game.log();
    joinFromMenu(game);
    EXPECT_TRUE(game.waitForFileContents(kCharacterFilePath, [](const std::string& bytes) {
        return serviceProgress(bytes) == std::pair{1000, 2};
    })) << game.log();
}
