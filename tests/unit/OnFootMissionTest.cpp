// Mission 7 played with a player's keys only: a walker leaves the fighter,
// crosses the carrier's hangar, climbs to the bridge and reads the log,
// which wakes the raiders; it walks back down to the spare fighter, boards
// it and undocks, and the test pilot takes over to win the fight.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "game/CanvasInput.h"
#include "game/GameWorld.h"
#include "game/KeyCodes.h"
#include "game/MissionEnd.h"
#include "interior/Body.h"
#include "math/Random.h"
#include "space/MissionRuntime.h"
#include "space/Ship.h"
#include "support/CarrierRoutes.h"
#include "support/CanvasGameTest.h"
#include "support/FakeShell.h"
#include "support/GameFolderLinks.h"
#include "support/TempFolder.h"
#include "support/TestPilot.h"
#include "support/TestWalker.h"

#include "InGameFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMission = 7;
constexpr int kWalkLimit = 3000;    // ticks for any one leg on foot
constexpr int kFightLimit = 40000;  // as the campaign pilot has
using carrier_routes::kUpperDeck;

class OnFootMission : public CanvasGameTest {
protected:
    void SetUp() override {
        if (!fs::exists(kGame / "Levels/Valkor1Interior.txt") || !fs::exists(kGame / "Levels/mission7.mission"))
            GTEST_SKIP() << "no generated game folder";
        openGame({"Ships", "Models", "Levels", "Textures", "Planets"});
    }

    void launch(int difficulty) {
        resetGameRandom();
        world.difficulty = difficulty;
        world.campaign.destinationNodeID = kMission;
        world.loadLevel("Levels/mission" + std::to_string(kMission) + ".mission");
        mode = Playing;
        world.menuOpen = false;
        world.resourcesReady = true;
        ASSERT_NE(world.player.ship, nullptr);
        fighter = world.player.ship;
        carrier = fighter->carrier;
        ASSERT_NE(carrier, nullptr);
    }

    // Runs the walker's route; the ticks it took, or -1 when stuck.
    int walk(TestWalker& walker) { return walkTicks(walker, [this] { tick(); }, kWalkLimit); }

    TestWalker& routeToPanel(TestWalker& walker) { return carrier_routes::toLogPanel(walker); }
    TestWalker& routeToSpareFighter(TestWalker& walker) { return carrier_routes::toSpareFighter(walker); }

    int raidersAwake() const {
        int n = 0;
        for (const auto& ship : world.solarSystem.ships) n += isHostile(*ship) && ship->flightState != Dormant ? 1 : 0;
        return n;
    }

    Ship* fighter = nullptr;
    Ship* carrier = nullptr;
};

// The way up proves the doorways and the ladder passable on foot; the log
// read at the top sets the interaction value, unless a bomb set 2 first.
TEST_F(OnFootMission, TheWalkerGoesFromTheHangarUpTheLadderToTheBridgePanel) {
    const struct {
        uint8_t before, after;
    } cases[] = {{0, 1}, {2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.before));
        launch(0);
        world.campaign.interactionValue = c.before;
        TestWalker walker(world, input);
        const int took = walk(routeToPanel(walker));
        std::printf("hangar to the log panel: %d ticks\n", took);
        ASSERT_GT(took, 0);
        EXPECT_LT(took, 1200);
        EXPECT_EQ(world.player.ship, carrier);
        EXPECT_EQ(world.player.activity, AtTerminal);
        EXPECT_GT(world.player.body.position.y, kUpperDeck) << "on the bridge, above the hangar";
        EXPECT_EQ(world.campaign.interactionValue, c.after);
    }
}

class OnFootMissionWins : public OnFootMission, public ::testing::WithParamInterface<int> {};

TEST_P(OnFootMissionWins, ReadTheLogThenTakeTheSpareFighterOutAndWin) {
    launch(GetParam());
    const int raiders = raidersAwake() == 0 ? 1 : 0;
    EXPECT_EQ(raiders, 1) << "the raiders wait dormant";
    TestWalker walker(world, input);
    ASSERT_GT(walk(routeToPanel(walker)), 0);
    ASSERT_EQ(world.player.activity, AtTerminal);
    EXPECT_EQ(world.campaign.interactionValue, 1) << "reading the log";
    for (int i = 0; i < 5; ++i) tick();
    EXPECT_GT(raidersAwake(), 0) << "the log read wakes the raiders";

    Ship* spare = nullptr;
    for (const auto& ship : world.solarSystem.ships)
        if (ship->carrier == carrier && !ship->isTurret && ship.get() != fighter) spare = ship.get();
    ASSERT_NE(spare, nullptr) << "a second fighter in the bay";
    const int back = walk(routeToSpareFighter(walker));
    std::printf("the log panel to the spare fighter's seat: %d ticks\n", back);
    ASSERT_GT(back, 0);
    ASSERT_EQ(world.player.ship, spare);
    ASSERT_EQ(world.player.activity, Piloting);
    EXPECT_EQ(spare->flightState, Attached);

    TestPilot pilot(world, input, false);
    int fight = 0;
    for (; fight < kFightLimit && world.campaign.missionOutcome == 0; ++fight) {
        pilot.act();
        tick();
    }
    std::printf("difficulty %d: outcome %d after %d ticks of flight\n", GetParam(), world.campaign.missionOutcome, fight);
    EXPECT_EQ(world.campaign.missionOutcome, mission_end::kWon);
}

INSTANTIATE_TEST_SUITE_P(Difficulty, OnFootMissionWins, ::testing::Values(0, 1));

}  // namespace
