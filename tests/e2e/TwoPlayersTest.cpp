// Two real game windows join one real server from their menus: each sees
// the other's ship arrive, a line typed into one's chat shows in the other's
// message list, and a window that closes takes its ship out of the other's
// level. Both games report through their play trace.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "support/GameProcess.h"
#include "support/MultiplayerMenu.h"
#include "support/NetRigs.h"
#include "support/WindowWalker.h"

namespace {
// Escape until the trace shows the menu open or closed as asked: a key
// pressed while the game is still entering play may find no menu to toggle.
bool setMenu(GameProcess& game, bool open) {
    const auto shows = [&] {
        PlayTrace t;
        return readPlayTrace(game, t) && t.menuOpen == open;
    };
    for (int tries = 0; tries < 3; ++tries) {
        if (shows()) return true;
        game.key("Escape");
        if (game.waitFor(shows, std::chrono::seconds(10))) return true;
    }
    return false;
}

std::string traceOf(const GameProcess& game) {
    PlayTrace trace;
    if (!readPlayTrace(game, trace)) return "no trace\n" + game.log();
    return "tick " + std::to_string(trace.tick) + " remotes " + std::to_string(trace.remoteShips) + " news \"" +
           trace.newestMessage + "\"\n" + game.log();
}
}  // namespace

TEST(TwoPlayers, EachSeesTheOtherArriveTalkAndLeave) {
    netrig::ServerProcess server;
    ASSERT_NE(server.port, 0);
    askForPlayTrace();
    GameProcess alice, bob;
    mpmenu::writeHistory(alice, "Alice", server.port);
    mpmenu::writeHistory(bob, "Bob", server.port);
    // Both load at once; the menus are then clicked one window at a time,
    // each click raising its window over the other.
    ASSERT_TRUE(alice.start());
    ASSERT_TRUE(bob.start());
    ASSERT_TRUE(alice.waitForWindow() && alice.waitForTitle()) << alice.log();
    ASSERT_TRUE(bob.waitForWindow() && bob.waitForTitle()) << bob.log();

    ASSERT_EQ(mpmenu::joinFromTitle(alice), "") << alice.log();
    ASSERT_TRUE(waitForTrace(alice, [](const PlayTrace& t) { return t.shipFlight >= 0 && !t.menuOpen; }))
        << traceOf(alice);
    // Flying, Alice's game keeps the shared pointer at its window's centre:
    // her menu lets go of it while Bob clicks through his.
    ASSERT_TRUE(setMenu(alice, true)) << traceOf(alice);
    ASSERT_EQ(mpmenu::joinFromTitle(bob), "") << bob.log();

    // Each has the other's ship in its level.
    EXPECT_TRUE(waitForTrace(bob, [](const PlayTrace& t) { return t.remoteShips == 1; })) << traceOf(bob);
    EXPECT_TRUE(waitForTrace(alice, [](const PlayTrace& t) { return t.remoteShips == 1; })) << traceOf(alice);

    // Back in flight, Enter opens Alice's chat line, the keys type into it,
    // Enter sends it.
    ASSERT_TRUE(setMenu(alice, false)) << traceOf(alice);
    alice.key("Return");
    for (const char* k : {"h", "i", "space", "b", "o", "b"}) alice.key(k);
    alice.key("Return");
    EXPECT_TRUE(waitForTrace(bob, [](const PlayTrace& t) { return t.newestMessage == "Alice: hi bob"; }))
        << traceOf(bob);

    // Bob closes his window: his ship leaves Alice's level.
    EXPECT_EQ(bob.stop(), 0) << bob.log();
    EXPECT_TRUE(waitForTrace(alice, [](const PlayTrace& t) { return t.remoteShips == 0; })) << traceOf(alice);
    EXPECT_EQ(alice.stop(), 0) << alice.log();
}
