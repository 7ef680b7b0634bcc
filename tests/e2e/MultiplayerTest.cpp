// The real game joins the real server from its menu: another player (a
// client in this test) sees the game's ship arrive, fly while the player
// holds thrust, and leave when the game is closed.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/GameProcess.h"
#include "support/NetRigs.h"
#include "support/MultiplayerMenu.h"

namespace {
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
    mpmenu::writeHistory(game, "Alice", server.port);
    ASSERT_TRUE(game.start());
    ASSERT_TRUE(game.waitForWindow()) << game.log();
    ASSERT_TRUE(game.waitForTitle()) << game.log();
    const std::string joined = mpmenu::joinFromTitle(game);
    ASSERT_EQ(joined, "") << game.log();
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
