// The end of a mission: the panel's state machine frame by frame, then the
// game flow around it on a real level and map of box-shaped ships: back to
// the map with the next node open, the credits after the last mission,
// "Continue" after a failure, and a win that a later death cannot undo.
#include <gtest/gtest.h>

#include <string>

#include "ShipFixture.h"
#include "game/GameWorld.h"
#include "game/MissionEnd.h"
#include "math/Random.h"
#include "space/Laser.h"
#include "space/MissionRuntime.h"

namespace {

// Record of one run of the panel: firstVoice stays -1 until a frame speaks, outcome is copied from
// the first frame only, and last holds the frame that ended the run.
struct EndRun {
    int frames = 0;  // frames until the panel finished
    int voices = 0;
    int firstVoice = -1;
    int outcome = 0;  // as judged
    MissionEndFrame last;
};

// Runs the panel from the request to its end.
EndRun runEnd(bool playerAlive, int node, int lastVoice = -1) {
    // The panel starts where an ended mission leaves it, at kEvaluate with no outcome yet; the
    // 20000-frame cap stops the loop if the panel never reports a finish, and the 9999-frame
    // failure still fits under it.
    int countdown = mission::kEvaluate, outcome = 0;
    EndRun run;
    while (countdown > 0 && run.frames < 20000) {
        const MissionEndFrame f = advanceMissionEnd(countdown, outcome, playerAlive, lastVoice, node);
        ++run.frames;
        // Only the judging frame centres the cursor, so every later frame must leave it alone.
        if (run.frames == 1) {
            run.outcome = outcome;
            EXPECT_TRUE(f.centreCursor);
        } else {
            EXPECT_FALSE(f.centreCursor);
        }
        if (f.voice >= 0) {
            // The post-increment tests the old count, so firstVoice is written only for the first
            // frame that speaks.
            if (run.voices++ == 0) run.firstVoice = f.voice;
        }
        run.last = f;
        // The frame that names a finish is the last one; by then the countdown has to be back at
        // 0.
        if (f.finish != MissionEndFinish::None) break;
    }
    EXPECT_EQ(countdown, 0);
    EXPECT_EQ(outcome, 0) << "the next mission starts unjudged";
    return run;
}

TEST(MissionEndStateTest, OutcomesByNode) {
    struct Case {
        bool alive;
        int node;
        MissionEndFinish finish;
        bool unlock;
        int frames;
    };
    // Frame counts include the judging frame: a win takes 399 frames and a failure 9999, whatever
    // the node. Only the unlock flag and the finish depend on the node.
    const Case cases[] = {
        {true, 1, MissionEndFinish::Map, true, 399},        // 1000 -> 400 -> ... -> 1
        {true, 4, MissionEndFinish::Map, true, 399},
        {true, 5, MissionEndFinish::Map, false, 399},       // the side mission opens nothing
        {true, 6, MissionEndFinish::Credits, false, 399},   // the last one rolls the credits
        {false, 1, MissionEndFinish::Map, false, 9999},     // a failure counts 10000 down to the map
        {false, 6, MissionEndFinish::Map, false, 9999},
    };
    // Resets the game's generator once, so every case in the table draws the same sequence on
    // every run.
    resetGameRandom();
    for (const Case& c : cases) {
        SCOPED_TRACE("node " + std::to_string(c.node) + (c.alive ? " won" : " lost"));
        const EndRun run = runEnd(c.alive, c.node);
        EXPECT_EQ(run.outcome, c.alive ? mission_end::kWon : mission_end::kFailed);
        EXPECT_EQ(run.last.finish, c.finish);
        EXPECT_EQ(run.last.unlockNeighbours, c.unlock);
        EXPECT_EQ(run.frames, c.frames);
        EXPECT_EQ(run.voices, 1) << "one commander line, never a second judgement";
        if (c.alive) {
            EXPECT_GE(run.firstVoice, 0);
            EXPECT_LE(run.firstVoice, 2);
        } else {
            EXPECT_GE(run.firstVoice, 3);
            EXPECT_LE(run.firstVoice, 5);
        }
    }
}

// A lastVoice of kQuietAfterVoice takes the place of the commander's win line. A failure is still
// spoken, and any other lastVoice, such as 63, leaves the win line in.
TEST(MissionEndStateTest, AMissionLineThatSpeaksTheWinKeepsTheCommanderQuiet) {
    EXPECT_EQ(runEnd(true, 1, mission_end::kQuietAfterVoice).voices, 0);
    EXPECT_EQ(runEnd(false, 1, mission_end::kQuietAfterVoice).voices, 1) << "only the win is spoken for";
    EXPECT_EQ(runEnd(true, 1, 63).voices, 1);
}

// With a countdown of 0 there is no end to run, so the panel speaks nothing and finishes nothing.
TEST(MissionEndStateTest, NothingHappensWithoutAnEnd) {
    int countdown = 0, outcome = 0;
    const MissionEndFrame f = advanceMissionEnd(countdown, outcome, true, -1, 1);
    EXPECT_EQ(countdown, 0);
    EXPECT_EQ(f.voice, -1);
    EXPECT_EQ(f.finish, MissionEndFinish::None);
    // A negative countdown is a running time limit; the panel leaves it alone.
    countdown = -40;  // a time limit is not the panel's business
    advanceMissionEnd(countdown, outcome, true, -1, 1);
    EXPECT_EQ(countdown, -40);
}

// --- the game flow around it ---

class MissionEndFlowTest : public ShipFixture {
protected:
    // Every fighter-sized ship uses the box model, and the carrier gets a docking station. The
    // mission holds a carrier and one pirate, has objective 1, and has one trigger at the origin
    // with radius 400 and action 5, which starts a time limit.
    void SetUp() override {
        ShipFixture::SetUp();
        writeText("Ships/Fighter1.ship", "shipModel: Models/box.obj\n");
        writeText("Ships/Valkor2.ship", "shipModel: Models/box.obj\n");
        writeText("Ships/pirate.ship", "shipModel: Models/box.obj\n");
        writeText("Ships/carrier.ship", "shipModel: Models/station.obj\ndockingStation: 0 -10 50 10 12 10\n");
        // The enemy sorts in just before the fighter the game adds, so the
        // last-but-one ship of the list is an enemy.
        writeText("Levels/m.mission",
                  "Ships:\n"
                  "carrier.ship\t0\t0\t0\t0\t0\t0\t0\t0\t1\t0\t1\t0\t-1\t0\t0\t0\t0\t2\n"
                  "pirate.ship\t0\t0\t3000\t0\t0\t0\t0\t0\t-1\t0\t1\t0\t1\t0\t0\t1\t0\t0\n"
                  "missionObjective: 1\n"
                  "Trigger: 0\t0\t0\t-1\t400\t\t5\t0\t0\n");
        writeText("Levels/credits.txt", "Briefing:\nThanks for flying\n");
        // Six nodes at z = 100, 200 … 600, all running the same mission, with only node 1
        // unlocked. Node 2 borders 1, 3 and 4, node 5 is reached from 3 and 4, and node 6 is the
        // last.
        std::string map = "Ships:\n";
        for (int i = 1; i <= 6; ++i)
            map += "node: 0\t0\t" + std::to_string(100 * i) + "\tLevels/m.mission\t" + (i == 1 ? "0" : "1") +
                   "\tNode " + std::to_string(i) + "\n";
        map += "edge: 1\t2\nedge: 2\t3\nedge: 2\t4\nedge: 3\t5\nedge: 4\t5\nedge: 3\t6\nedge: 4\t6\n";
        writeText("Levels/missionMap.mission", map);
        // The game writes its mode through this pointer, so the tests read mode changes in the
        // fixture's own field.
        world.appMode = &mode;
        world.menuOpen = false;  // as a launched mission has it: the menu closed
        world.loadLevel("Levels/m.mission");
        // Reset after loading, so whatever the load drew does not shift the draws the tests see.
        resetGameRandom();
    }

    Ship* fighter() { return world.solarSystem.playerShip; }
    Ship* pirate() {
        for (const auto& s : world.solarSystem.ships)
            if (s->sourceFile.find("pirate") != std::string::npos) return s.get();
        return nullptr;
    }
    // A node number the map does not have counts as locked.
    bool locked(int node) {
        const MissionNode* n = world.solarSystem.findNode(node);
        return n == nullptr || n->locked != 0;
    }
    // Frames until the game leaves the mission, at most limit.
    int stepUntilLeft(int limit) {
        int frames = 0;
        while (mode == Playing && frames < limit) {
            world.missionEndStep();
            ++frames;
        }
        return frames;
    }

    int32_t mode = TitleMenu;
    GameWorld world;
};

// Node 2's mission is won by destroying its only hostile, which starts the end countdown at 1000.
TEST_F(MissionEndFlowTest, AWinReturnsToTheMapAndOpensTheNeighboursOfItsNode) {
    world.campaign.currentMissionNode = 2;
    ASSERT_NE(pirate(), nullptr);
    shipDestroyed(world.solarSystem, *pirate());
    EXPECT_EQ(world.campaign.missionEndCountdown, 1000);
    // The first step judges the outcome and centres the virtual cursor in the viewport.
    world.missionEndStep();
    EXPECT_EQ(world.campaign.missionOutcome, mission_end::kWon);
    EXPECT_EQ(world.pointer.VirtualCursor.x, world.viewportWidth / 2);
    EXPECT_EQ(world.pointer.VirtualCursor.y, world.viewportHeight / 2);
    // 398 steps after the judging step add up to the 399 frames of a win.
    EXPECT_EQ(stepUntilLeft(1000), 398);
    EXPECT_EQ(mode, MissionMap);
    EXPECT_EQ(world.campaign.missionEndCountdown, 0);
    EXPECT_FALSE(locked(3));
    EXPECT_FALSE(locked(4));
    // Node 5 is not next to node 2, so it stays locked.
    EXPECT_TRUE(locked(5));
}

// Node 5 borders 3 and 4, yet winning it unlocks neither of them.
TEST_F(MissionEndFlowTest, WinningTheSideMissionOpensNothingAndTheLastRollsTheCredits) {
    world.campaign.currentMissionNode = 5;
    shipDestroyed(world.solarSystem, *pirate());
    stepUntilLeft(1000);
    EXPECT_EQ(mode, MissionMap);
    EXPECT_TRUE(locked(3));
    EXPECT_TRUE(locked(4));

    // The second mission is started by hand: mode back to Playing and the level loaded again.
    mode = Playing;
    world.loadLevel("Levels/m.mission");
    world.campaign.currentMissionNode = 6;
    shipDestroyed(world.solarSystem, *pirate());
    stepUntilLeft(1000);
    // Node 6 has no further node: the game loads the credits level and shows its briefing as a
    // crawl.
    EXPECT_EQ(mode, CreditsCrawl);
    EXPECT_EQ(world.solarSystem.levelPath, mission_end::kCreditsLevel);
    EXPECT_EQ(world.solarSystem.briefing[0], "Thanks for flying");
    EXPECT_EQ(world.campaign.missionEndCountdown, 0);
}

// After 100 panel steps, destroying the player's ship must not turn the judged win into a failure.
TEST_F(MissionEndFlowTest, AWinStaysWonWhenThePlayerDiesDuringTheSuccessPanel) {
    world.campaign.currentMissionNode = 2;
    shipDestroyed(world.solarSystem, *pirate());
    world.missionEndStep();
    ASSERT_EQ(world.campaign.missionOutcome, mission_end::kWon);
    for (int i = 0; i < 100; ++i) world.missionEndStep();
    shipDestroyed(world.solarSystem, *fighter());  // a stray bolt on the way home
    // The countdown keeps running down instead of being restarted by the death.
    EXPECT_LT(world.campaign.missionEndCountdown, 400);
    stepUntilLeft(1000);
    EXPECT_EQ(mode, MissionMap);
    EXPECT_FALSE(locked(3)) << "the win still counts";
}

// Continue must undo what the failed attempt changed: interaction value, fired trigger, moved
// pirate.
TEST_F(MissionEndFlowTest, ContinueAfterAFailurePutsThePlayerBackIntoItsOwnShip) {
    Ship* own = fighter();
    ASSERT_NE(own, nullptr);
    const auto& ships = world.solarSystem.ships;
    ASSERT_GE(ships.size(), 3u);
    // The player's ship is added last, so the ship just before it is the pirate; the restart has
    // to give back the player's own ship and not its neighbour in the list.
    ASSERT_EQ(ships[ships.size() - 2].get(), pirate()) << "the fixture's trap: an enemy next to last";
    Ship* carrier = ships[0].get();
    world.campaign.interactionValue = 2;
    world.solarSystem.triggers[0]->fired = 1;
    pirate()->position = {70, 80, 90};
    shipDestroyed(world.solarSystem, *own);
    world.missionEndStep();
    ASSERT_EQ(world.campaign.missionOutcome, mission_end::kFailed);
    // A failure's first step leaves 9999, the start of its 10000-frame count.
    EXPECT_EQ(world.campaign.missionEndCountdown, 9999);

    world.restartMission();
    EXPECT_EQ(world.player.ship, own);
    EXPECT_EQ(world.player.activity, Piloting);
    EXPECT_EQ(own->deathTimer, 0);
    EXPECT_EQ(own->flightState, Attached) << "back in the launch bay";
    EXPECT_EQ(own->carrier, carrier);
    // The pirate is back where the mission file put it.
    EXPECT_EQ(pirate()->position, (Vector3{0, 0, 3000}));
    EXPECT_EQ(world.solarSystem.triggers[0]->fired, 0);
    EXPECT_EQ(world.campaign.missionEndCountdown, 0);
    EXPECT_EQ(world.campaign.missionOutcome, 0);
    EXPECT_EQ(world.campaign.interactionValue, 0);
    EXPECT_EQ(mode, Playing);

    // The restarted mission runs again: its time limit trigger fires anew.
    world.tick();
    EXPECT_EQ(world.campaign.missionEndCountdown, -1900);
}

// A countdown of -1 is one frame from the end of a time limit; loading a level must clear it, so
// the next step has nothing to expire.
TEST_F(MissionEndFlowTest, ALevelLoadEndsAnyRunningTimeLimit) {
    world.campaign.missionEndCountdown = -1;
    world.loadLevel("Levels/credits.txt");
    EXPECT_EQ(world.campaign.missionEndCountdown, 0);
    world.missionEndStep();
    EXPECT_EQ(world.campaign.missionEndCountdown, 0);
}

}  // namespace
