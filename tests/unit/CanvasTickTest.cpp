/*
 * Checks what one input tick does in each app state, driving it through the routing fixture's fake
 * shell and a blank gamepad state. Startup waits for the drawing surface, then comes to the title
 * over two more ticks with the timer paused around each load. In play the pointer is pulled back
 * to a fixed point only in mouse look, and any of several conditions stops that. Messages age with
 * each tick, and a resize writes the viewport size into the world.
 */
#include "support/RoutingFixture.h"

using CanvasTick = RoutingTest;

// Three ticks: without GL the app stays in Startup, then the renderer and gamepads are set up and
// the app goes to Loading, then resources load, the app reaches TitleMenu and the first world tick
// runs.
TEST_F(CanvasTick, StartupWaitsForTheSurfaceThenReachesTheTitleInTwoTicks) {
    mode = Startup;
    shell.glAvailable = false;
    input.tick(GamepadState{});
    EXPECT_EQ(mode, Startup);
    EXPECT_FALSE(world.glReady);

    shell.glAvailable = true;
    input.tick(GamepadState{});
    EXPECT_EQ(mode, Loading);
    EXPECT_TRUE(world.glReady);
    EXPECT_TRUE(shell.called("setUpRenderer"));
    EXPECT_TRUE(shell.called("createGamepads"));
    EXPECT_TRUE(shell.timerRunning);
    EXPECT_FALSE(world.resourcesReady);
    EXPECT_EQ(world.tickCount, 0) << "no world tick before resources are loaded";

    input.tick(GamepadState{});
    EXPECT_EQ(mode, TitleMenu);
    EXPECT_TRUE(world.resourcesReady);
    EXPECT_TRUE(shell.timerRunning);
    EXPECT_EQ(world.tickCount, 1);

    // The loads ran with the timer stopped, and it came back each time.
    std::vector<std::string> timerCalls;
    for (const auto& c : shell.calls)
        if (c == "stopTimer" || c == "restartTimer") timerCalls.push_back(c);
    // Two stop and restart pairs in order, so the timer is stopped and restarted twice across
    // these ticks and never left stopped.
    EXPECT_EQ(timerCalls, (std::vector<std::string>{"stopTimer", "restartTimer", "stopTimer", "restartTimer"}));

    input.tick(GamepadState{});
    EXPECT_EQ(world.tickCount, 2);
}

TEST_F(CanvasTick, PlayingRecentresThePointerOnlyInMouseLook) {
    startPlaying();
    input.tick(GamepadState{});
    ASSERT_EQ(shell.warps.size(), 1u);
    // In plain mouse look, one tick warps the pointer once to (400, 300).
    EXPECT_EQ(shell.warps[0], std::make_pair(400, 300));

    struct Blocker {
        const char* name;
        void (*apply)(RoutingTest&, GameWorld&, FakeShell&);
    };
    const Blocker blockers[] = {
        {"menu open", [](RoutingTest&, GameWorld& w, FakeShell&) { w.menuOpen = true; }},
        {"editor", [](RoutingTest&, GameWorld& w, FakeShell&) { w.editorActive = true; }},
        {"no focus", [](RoutingTest&, GameWorld&, FakeShell& s) { s.focused = false; }},
        {"mission end", [](RoutingTest&, GameWorld& w, FakeShell&) { w.campaign.missionEndCountdown = 5; }},
        {"score view", [](RoutingTest&, GameWorld& w, FakeShell&) { w.pointer.MouseMode = ScoreView; }},
    };
    // Each pass first resets the state that warped above, so only that pass's blocker can stop the
    // warp.
    for (const Blocker& b : blockers) {
        world.menuOpen = false;
        world.editorActive = false;
        world.campaign.missionEndCountdown = 0;
        world.pointer.MouseMode = MouseLook;
        shell.focused = true;
        shell.warps.clear();
        b.apply(*this, world, shell);
        input.tick(GamepadState{});
        EXPECT_TRUE(shell.warps.empty()) << b.name;
    }
    // Joined to a server the countdown does not stop it.
    world.menuOpen = false;
    world.editorActive = false;
    world.pointer.MouseMode = MouseLook;
    shell.focused = true;
    // On its own a countdown of 5 blocked the warp above; with mpJoined set the warp still
    // happens.
    world.campaign.missionEndCountdown = 5;
    world.mpJoined = true;
    shell.warps.clear();
    input.tick(GamepadState{});
    EXPECT_EQ(shell.warps.size(), 1u);
}

TEST_F(CanvasTick, MessagesAgeWithTheTick) {
    startPlaying();
    world.addMessage("one");
    // A message survives 199 ticks and is gone on the 200th.
    for (int i = 0; i < 199; ++i) input.tick(GamepadState{});
    EXPECT_EQ(world.messages.count(), 1);
    input.tick(GamepadState{});
    EXPECT_EQ(world.messages.count(), 0);
}

TEST_F(CanvasTick, ResizeSetsTheViewport) {
    // A height of 0 is stored as given, with no clamp.
    input.resize(1024, 0);
    EXPECT_EQ(world.viewportWidth, 1024);
    EXPECT_EQ(world.viewportHeight, 0);
}
