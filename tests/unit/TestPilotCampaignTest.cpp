// A test pilot flies each campaign mission headless from the carrier's bay
// to its end, with only the keys and mouse a player has, at difficulty 0
// and 1; a pilot who does nothing wins none of them (nor the mission on foot).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <tuple>

#include "game/CanvasInput.h"
#include "game/GameWorld.h"
#include "game/MissionEnd.h"
#include "math/Random.h"
#include "space/MissionRuntime.h"
#include "space/Ship.h"
#include "support/GameFolderLinks.h"
#include "support/FakeShell.h"
#include "support/TempFolder.h"
#include "support/TestPilot.h"

#include "InGameFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTickLimit = 40000;  // eleven minutes of play

struct Flight {
    int outcome = 0;
    int ticks = 0;
    int kills = 0;
};

class PilotedMission : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kGame / "Models/Valkor-1.obj") || !fs::exists(kGame / "Levels/mission6.mission"))
            GTEST_SKIP() << "no generated game folder";
        linkGameFolders({"Ships", "Models", "Levels", "Textures", "Planets"});
        world.appMode = &mode;
        input.resize(850, 650);
        shell.focused = true;
    }

    // The mission as "Launch" leaves it: loaded, playing, the menu closed.
    void launch(int mission, int difficulty) {
        resetGameRandom();  // as a freshly started game draws
        world.difficulty = difficulty;
        world.campaign.destinationNodeID = mission;
        world.loadLevel("Levels/mission" + std::to_string(mission) + ".mission");
        mode = Playing;
        world.menuOpen = false;
        world.resourcesReady = true;
        ASSERT_NE(world.player.ship, nullptr);
    }

    int hostilesLeft() const {
        int n = 0;
        for (const auto& ship : world.solarSystem.ships)
            n += isHostile(*ship) && ship->deathTimer == 0 ? 1 : 0;
        return n;
    }

    // Ticks as the canvas timer runs them, each followed by its frame,
    // until the end panel judges the mission.
    Flight fly(TestPilot* pilot, int tickLimit) {
        Flight flight;
        const int hostiles = hostilesLeft();
        for (; flight.ticks < tickLimit && world.campaign.missionOutcome == 0; ++flight.ticks) {
            if (pilot != nullptr) pilot->act();
            input.tick(GamepadState{});
            world.frameStep();
        }
        flight.outcome = world.campaign.missionOutcome;
        flight.kills = hostiles - hostilesLeft();
        return flight;
    }

    TempFolder folder;
    int32_t mode = TitleMenu;
    GameWorld world;
    FakeShell shell;
    CanvasInput input{world, shell};
};

class TestPilotWins : public PilotedMission, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(TestPilotWins, FromLaunchToMissionAccomplished) {
    const auto [mission, difficulty] = GetParam();
    launch(mission, difficulty);
    TestPilot pilot(world, input, mission >= 2);
    const Flight flight = fly(&pilot, kTickLimit);
    std::printf("mission %d, difficulty %d: outcome %d after %d ticks, %d hostiles destroyed, hull %d\n", mission,
                difficulty, flight.outcome, flight.ticks, flight.kills,
                world.player.ship != nullptr ? world.player.ship->hull : -1);
    EXPECT_EQ(flight.outcome, mission_end::kWon);
}

INSTANTIATE_TEST_SUITE_P(Campaign, TestPilotWins,
                         ::testing::Combine(::testing::Range(1, 7), ::testing::Values(0, 1)),
                         [](const auto& info) {
                             return "Mission" + std::to_string(std::get<0>(info.param)) + "Difficulty" +
                                    std::to_string(std::get<1>(info.param));
                         });

using IdlePilot = PilotedMission;

TEST_F(IdlePilot, APilotWhoDoesNothingWinsNoMission) {
    for (int mission = 1; mission <= 7; ++mission) {
        SCOPED_TRACE(mission);
        launch(mission, 0);
        const int hostiles = hostilesLeft();
        const Flight flight = fly(nullptr, 6000);
        // The carrier's turrets may down a raider that comes close; the rest live.
        EXPECT_LE(flight.kills, 1);
        EXPECT_LT(flight.kills, hostiles);
        EXPECT_NE(flight.outcome, mission_end::kWon);
    }
}

}  // namespace
