// The campaign's shipped missions flown headless in the built game folder:
// each loads with its carrier, briefing and triggers, is won once its
// hostile ships are destroyed (the ice field once its fuse has burnt down
// with the player outside), and is lost when the player's ship goes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/GameWorld.h"
#include "game/MissionEnd.h"
#include "space/Laser.h"
#include "space/Ship.h"
#include "support/GameFolderLinks.h"
#include "support/TempFolder.h"
#include "space/MissionRuntime.h"

#include "InGameFolder.h"

namespace {

namespace fs = std::filesystem;

// Members are built in the order they are declared, so the temporary folder exists before the
// world and outlives it, and mode is in place before the world is given a pointer to it.
class CampaignMissionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These two files stand for the whole generated game folder; if either is missing, every
        // test here is skipped rather than failed.
        if (!fs::exists(kGame / "Models/Valkor-1.obj") || !fs::exists(kGame / "Levels/mission6.mission"))
            GTEST_SKIP() << "no generated game folder";
        linkGameFolders({"Ships", "Models", "Levels", "Textures", "Planets"});
        world.appMode = &mode;
        world.menuOpen = false;  // as a launched mission has it: the menu closed
    }

    void load(const std::string& file) {
        // Mode is set to Playing before each load, so a reload in the middle of a test starts from
        // the same state as the first load.
        mode = Playing;
        world.loadLevel("Levels/" + file);
        ASSERT_NE(world.player.ship, nullptr);
    }

    // A collision's worth of damage at a time, the way ships die in flight.
    static void wreck(Ship& ship) {
        // The loop stops as soon as deathTimer turns nonzero, and 200 hits is a cap that ends it
        // even for a ship that never dies.
        for (int i = 0; i < 200 && ship.deathTimer == 0; ++i) takeDamage(ship, nullptr, -1, 0, 1.0f);
    }

    int destroyHostiles() {
        int destroyed = 0;
        for (size_t i = 0; i < world.solarSystem.ships.size(); ++i) {
            Ship& ship = *world.solarSystem.ships[i];
            // Ships already dying are skipped, so the count covers only ships this call wrecked
            // and a second call returns 0.
            if (!isHostile(ship) || ship.deathTimer != 0) continue;
            wreck(ship);
            ++destroyed;
        }
        return destroyed;
    }

    // Frames of the end panel until the outcome is judged.
    int judged() {
        // Steps only while the countdown is nonzero and no outcome is set, capped at 3000 frames;
        // if no countdown is running, the current outcome comes back without any step.
        for (int i = 0; i < 3000 && world.campaign.missionOutcome == 0 && world.campaign.missionEndCountdown != 0; ++i)
            world.missionEndStep();
        return world.campaign.missionOutcome;
    }

    TempFolder folder;
    int32_t mode = TitleMenu;
    GameWorld world;
};

TEST_F(CampaignMissionsTest, EveryMissionStartsInTheCarriersBayWithABriefingAndTriggers) {
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        load("mission" + std::to_string(n) + ".mission");
        SolarSystem& level = world.solarSystem;
        // The carrier is expected at ships[0], ahead of every other ship the level lists.
        EXPECT_EQ(level.ships[0]->sourceFile, "Ships/Valkor1.ship");
        EXPECT_EQ(world.player.ship->carrier, level.ships[0].get()) << "the fighter waits in the bay";
        EXPECT_EQ(level.selected, nullptr) << "reading a level leaves the editor's selection alone";
        EXPECT_EQ(level.dragOrigin, Vector3{});
        int lines = 0;
        for (const std::string& line : level.briefing) lines += line.empty() ? 0 : 1;
        EXPECT_GE(lines, 8);
        EXPECT_LE(lines, 15);
        EXPECT_FALSE(level.triggers.empty());
        int hostiles = 0;
        for (const auto& ship : level.ships) hostiles += isHostile(*ship) ? 1 : 0;
        EXPECT_GE(hostiles, 3);
        // Sixty ticks with nothing done must neither start the end countdown nor kill the player.
        for (int i = 0; i < 60; ++i) world.tick();
        EXPECT_EQ(world.campaign.missionEndCountdown, 0) << "nothing ends a mission at the start";
        EXPECT_EQ(world.player.ship->deathTimer, 0);
    }
}

TEST_F(CampaignMissionsTest, MissionOneIsWonByDestroyingItsPiratesAndLostByDying) {
    load("mission1.mission");
    for (int i = 0; i < 200; ++i) world.tick();
    EXPECT_GE(destroyHostiles(), 5);
    // Destroying the hostiles puts the countdown at 1000, the same value the loss case below
    // reaches.
    EXPECT_EQ(world.campaign.missionEndCountdown, 1000);
    EXPECT_EQ(judged(), mission_end::kWon);

    // Loading again replaces the won level, so the loss is judged on a fresh copy of the mission.
    load("mission1.mission");
    for (int i = 0; i < 200; ++i) world.tick();
    wreck(*world.player.ship);
    EXPECT_EQ(world.campaign.missionEndCountdown, 1000);
    EXPECT_EQ(judged(), mission_end::kFailed);
    // After a restart the world's player and the level's player ship are the same fighter,
    // undamaged, with no countdown running.
    world.restartMission();
    EXPECT_EQ(world.player.ship, world.solarSystem.playerShip);
    EXPECT_EQ(world.player.ship->sourceFile, "Ships/Fighter1.ship");
    EXPECT_EQ(world.player.ship->deathTimer, 0);
    EXPECT_EQ(world.campaign.missionEndCountdown, 0);
}

TEST_F(CampaignMissionsTest, EveryMissionWithTheObjectiveIsWonWhenItsHostilesAreGone) {
    // Mission 3 is left out here because its objective is kObjectiveNone; it is covered by the ice
    // field test.
    for (int n : {2, 4, 5, 6}) {
        SCOPED_TRACE(n);
        load("mission" + std::to_string(n) + ".mission");
        EXPECT_EQ(world.solarSystem.missionObjective, mission::kObjectiveDestroyHostiles);
        for (int i = 0; i < 30; ++i) world.tick();
        destroyHostiles();
        EXPECT_EQ(world.campaign.missionEndCountdown, 1000);
        EXPECT_EQ(judged(), mission_end::kWon);
    }
}

TEST_F(CampaignMissionsTest, TheIceFieldIsWonOutsideTheBlastAndLostInsideIt) {
    for (bool stayInside : {false, true}) {
        SCOPED_TRACE(stayInside ? "inside" : "outside");
        load("mission3.mission");
        SolarSystem& level = world.solarSystem;
        EXPECT_EQ(level.missionObjective, mission::kObjectiveNone);
        Ship& fighter = *world.player.ship;
        const Trigger& field = *level.triggers.front();
        fighter.toggleDock(fighter.carrier, 1);
        fighter.setPosition(field.position + Vector3{0, 400, 0});
        world.tick();
        // A negative countdown is the fuse. Entering the field sets it to -1900, and after 1900
        // steps it reaches the blast and the usual 1000 of the end panel.
        ASSERT_EQ(world.campaign.missionEndCountdown, -1900) << "the fuse starts in the field";
        // The fighter is moved out before the fuse burns down only in the outside case; in the
        // inside case it stays in the field.
        if (!stayInside) fighter.setPosition(0, 600, -800);
        Ship* pirate = nullptr;
        for (const auto& ship : level.ships)
            if (isHostile(*ship) && length(ship->position - field.position) < field.radiusValue()) pirate = ship.get();
        ASSERT_NE(pirate, nullptr);
        pirate->setPosition(field.position);
        pirate->aiControlled = 0;  // holds still in the blast
        // Exactly the fuse's length of steps, so the blast has just happened when the checks below
        // run.
        for (int i = 0; i < 1900; ++i) world.missionEndStep();
        EXPECT_EQ(world.campaign.missionEndCountdown, 1000);
        EXPECT_EQ(pirate->flightState, Detonating);
        EXPECT_EQ(fighter.flightState == Detonating, stayInside);
        EXPECT_EQ(judged(), stayInside ? mission_end::kFailed : mission_end::kWon);
    }
}

}  // namespace
