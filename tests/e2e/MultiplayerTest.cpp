// The real game joins the real server from its menu: another player (a
// client in this test) sees the game's ship arrive, fly while the player
// holds thrust, and leave when the game is closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <filesystem>

#include "support/GameProcess.h"
#include "support/NetRigs.h"
#include "support/WindowPlaces.h"

namespace {
// The multiplayer and characters screens' buttons in the 950 x 650 window.
constexpr int kMultiPlayerY = kNewGameY, kConnectY = kLoadGameY;
constexpr int kServiceX = 142, kFactionY = 322, kCreateX = 332, kCreateY = 387, kCharLaunchX = 760, kCharLaunchY = 582;

// The test's own client reads the ship files from the built game folder.
class InBuiltGameFolder {
public:
    InBuiltGameFolder() : previous_(std::filesystem::current_path()) { std::filesystem::current_path(builtGameDir()); }
    ~InBuiltGameFolder() { std::filesystem::current_path(previous_); }

private:
    std::filesystem::path previous_;
};
}  // namespace

TEST(Multiplayer, TheGameJoinsFromItsMenuAndIsSeenFlyingAndLeaving) {
    netrig::ServerProcess server;
    ASSERT_NE(server.port, 0);
    GameProcess game;
    // The history fills the name and address boxes.
    game.writeFile("cfg/ipHistory.txt", "playerName: Alice\nipAddress: 127.0.0.1:" + std::to_string(server.port) + "\n");
    ASSERT_TRUE(game.start());
    ASSERT_TRUE(game.waitForWindow()) << game.log();
    ASSERT_TRUE(game.waitForTitle()) << game.log();
    ASSERT_TRUE(game.clickWhenHighlighted(kMenuX, kMultiPlayerY)) << game.log();
    ASSERT_TRUE(game.clickWhenHighlighted(kMenuX, kConnectY)) << game.log();
    // Connected: the characters screen. A new Service character launches.
    // The faction buttons keep their look while selected, and the scene
    // behind the menu keeps moving, so these clicks wait for the button
    // under the pointer to settle rather than for a highlight.
    const auto press = [&](int x, int y) {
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
    };
    ASSERT_TRUE(game.clickWhenHighlighted(kServiceX, kFactionY)) << game.log();
    press(kCreateX, kCreateY);
    press(kCharLaunchX, kCharLaunchY);
    EXPECT_TRUE(game.waitForFileContents("cfg/ipHistory.txt", [&](const std::string& text) {
        return text.find("ipAddress: 127.0.0.1:" + std::to_string(server.port)) != std::string::npos;
    }));

    InBuiltGameFolder inGame;
    netrig::ClientRig bob;
    ASSERT_TRUE(bob.connect(server.port));
    ASSERT_TRUE(netrig::tickUntil({&bob}, [&] { return bob.client.stage() == NetStage::Choosing; }));
    ASSERT_TRUE(bob.client.launch({"Bob", 0, FactionCode::Service}));
    ASSERT_TRUE(netrig::tickUntil({&bob}, [&] { return bob.client.joined(); }));
    // The game's player is in slot 0, flying the ship the server gave it.
    ASSERT_TRUE(netrig::tickUntil({&bob}, [&] { return bob.client.remoteShip(0) != nullptr; })) << game.log();
    EXPECT_EQ(bob.client.remote(0)->name, "Alice");
    Ship* alice = bob.client.remoteShip(0);
    const Vector3 start = alice->remotePosition;

    // The ship starts docked at the system's station: Shift lets go, and
    // holding thrust moves it in Bob's copy of the system.
    game.keyDown("w");
    game.key("shift");
    const bool flew = netrig::tickUntil(
        {&bob}, [&] { return length(bob.client.remoteShip(0)->remotePosition - start) > 20.0f; });
    game.keyUp("w");
    EXPECT_TRUE(flew) << "the ship stayed at " << start.z << "\n" << game.log();

    // Closing the game takes its player and ship out of Bob's system.
    const int16_t aliceShip = alice->shipId;
    EXPECT_EQ(game.stop(), 0) << game.log();
    EXPECT_TRUE(netrig::tickUntil({&bob}, [&] { return bob.level.findShip(aliceShip) == nullptr; }));
    EXPECT_TRUE(bob.host.heard("Alice left the game."));
}
