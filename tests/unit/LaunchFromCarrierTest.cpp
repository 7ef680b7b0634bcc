// A mission started through the game flow with the shipped carrier: the
// player's fighter waits at the carrier's launch berth on the player's side,
// and once let go it flies out of the bay without touching the hull.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "game/GameWorld.h"
#include "math/Random.h"
#include "space/Ship.h"
#include "space/SolarSystem.h"
#include "support/TempFolder.h"

#include "InGameFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(LaunchFromCarrierTest, FighterStartsInTheBayAndFliesOut) {
    if (!fs::exists(kGame / "Models/Valkor-1.obj")) GTEST_SKIP() << "no generated models";
    TempFolder folder;
    for (const char* dir : {"Ships", "Models"}) fs::create_directory_symlink(kGame / dir, dir);
    fs::create_directories("Levels");
    std::ofstream("Levels/launch.mission") << "Ships:\n"
                                              "Valkor1.ship\t0\t0\t0\t0\t0\t0\t0\t0\t1\t0\t1\t0\t-1\t0\t0\t0\t0\t2\n"
                                              "pirateFighter.ship\t0\t0\t3000\t0\t0\t0\t0\t0\t-1\t0\t1\t0\t1\t0\t0\t1\t0\t0\n";
    GameWorld world;
    int32_t mode = TitleMenu;
    world.appMode = &mode;
    world.menuOpen = false;  // as a launched mission has it: the menu closed
    world.loadLevel("Levels/launch.mission");
    Ship* fighter = world.player.ship;
    ASSERT_NE(fighter, nullptr);
    Ship* carrier = world.solarSystem.ships[0].get();
    EXPECT_EQ(mode, Playing);
    EXPECT_EQ(fighter->allegiance, 2);
    EXPECT_EQ(world.solarSystem.playerShip, fighter);
    ASSERT_EQ(fighter->flightState, Attached);
    EXPECT_EQ(fighter->carrier, carrier);
    EXPECT_EQ(fighter->forward, carrier->forward);  // this carrier always lines ships up with itself

    // The carrier stays put and the fighter with it.
    for (int i = 0; i < 30; ++i) world.tick();
    EXPECT_EQ(fighter->flightState, Attached);
    const Vector3 start = fighter->position;
    EXPECT_LT(start.y, 0.0f);  // in the bay under the prow

    fighter->toggleDock(carrier, 1);
    ASSERT_EQ(fighter->flightState, FreeFlight);
    world.setControl(SlotAccelerate, true);
    for (int i = 0; i < 150; ++i) world.tick();
    EXPECT_GT(fighter->position.z, carrier->boundsMax.z + 20.0f) << "the fighter did not leave the bay";
    EXPECT_NEAR(fighter->position.x, start.x, 0.5f) << "it scraped a wall";
    EXPECT_NEAR(fighter->position.y, start.y, 0.5f) << "it scraped the deck or the roof";
    world.solarSystem.clearLevel();
    EXPECT_EQ(world.player.ship, nullptr);
}

TEST(LaunchFromCarrierTest, WithoutALaunchBerthTheFighterStartsFreeAtTheOrigin) {
    if (!fs::exists(kGame / "Models/Valkor-1.obj")) GTEST_SKIP() << "no generated models";
    TempFolder folder;
    for (const char* dir : {"Ships", "Models"}) fs::create_directory_symlink(kGame / dir, dir);
    fs::create_directories("Levels");
    std::ofstream("Levels/rocks.mission") << "Ships:\nasteroid.ship\t0\t0\t500\n";
    GameWorld world;
    int32_t mode = TitleMenu;
    world.appMode = &mode;
    world.menuOpen = false;  // as a launched mission has it: the menu closed
    world.loadLevel("Levels/rocks.mission");
    ASSERT_NE(world.player.ship, nullptr);
    EXPECT_EQ(world.player.ship->flightState, FreeFlight);
    EXPECT_EQ(world.player.ship->position, (Vector3{0, 0, 0}));
    EXPECT_EQ(world.spawnAtBerth(world.player.ship->shipId, -1), 0);
    EXPECT_EQ(world.solarSystem.dockingTarget, nullptr);
}

TEST(LaunchFromCarrierTest, DockKeySettlesTheFighterOnTheBayDeckAndLetsItGo) {
    if (!fs::exists(kGame / "Models/Valkor-1.obj")) GTEST_SKIP() << "no generated models";
    TempFolder folder;
    for (const char* dir : {"Ships", "Models"}) fs::create_directory_symlink(kGame / dir, dir);
    SolarSystem level;
    Ship* carrier = level.addShip("Valkor1.ship", {100, 50, 0});
    Ship* fighter = level.addShip("Fighter1.ship", {90, 38, 200});  // in the bay, over the deck
    ASSERT_NE(carrier, nullptr);
    ASSERT_NE(fighter, nullptr);
    EXPECT_FALSE(dockAction(*fighter, nullptr));  // nothing touched or placed at yet
    Ship* outside = level.addShip("Fighter1.ship", {100, 300, 0});
    EXPECT_FALSE(dockAction(*outside, carrier));  // not in a docking zone

    ASSERT_TRUE(dockAction(*fighter, carrier));
    EXPECT_EQ(fighter->flightState, DockingApproach);
    int ticks = 0;
    while (fighter->flightState != Attached && ticks < 500) {
        level.update(false);
        ++ticks;
    }
    ASSERT_EQ(fighter->flightState, Attached);
    // The generated bay's deck is at y = -26 in the carrier's frame.
    EXPECT_NEAR(fighter->position.y - carrier->position.y, -24.0f, 0.1f);
    EXPECT_NEAR(fighter->position.x, 90.0f, 0.1f);
    carrier->velocity = {0, 0, 1};
    level.update(false);
    EXPECT_NEAR(fighter->position.z - carrier->position.z, 200.0f, 0.1f);

    ASSERT_TRUE(dockAction(*fighter, carrier));
    EXPECT_EQ(fighter->flightState, FreeFlight);
    EXPECT_EQ(fighter->carrier, nullptr);
}


// The mouse moves while the fighter waits in the bay (the pointer comes back
// to the centre from the briefing's "Launch" button, the player looks
// around): none of it may turn the fighter once it is let go. Every shipped
// mission, both launch berths, every mouse mode, several random hands.
TEST(LaunchFromCarrierTest, ShiftThenWLeavesTheBayStraightWhateverTheMouseDidInIt) {
    if (!fs::exists(kGame / "Levels/mission6.mission")) GTEST_SKIP() << "no generated game folder";
    TempFolder folder;
    for (const char* dir : {"Ships", "Models", "Levels", "Textures", "Planets"})
        if (fs::exists(kGame / dir)) fs::create_directory_symlink(kGame / dir, dir);
    for (int mission = 1; mission <= 6; ++mission) {
        resetGameRandom(static_cast<unsigned>(mission));
        GameWorld world;
        int32_t mode = Playing;
        world.appMode = &mode;
        world.menuOpen = false;
        world.loadLevel("Levels/mission" + std::to_string(mission) + ".mission");
        Ship* fighter = world.player.ship;
        ASSERT_NE(fighter, nullptr);
        for (int berth = 0; berth < 2; ++berth)
            for (int mouseType = 1; mouseType <= 3; ++mouseType)
                for (unsigned seed = 1; seed <= 3; ++seed) {
                    SCOPED_TRACE("mission " + std::to_string(mission) + " berth " + std::to_string(berth) +
                                 " mouse type " + std::to_string(mouseType) + " seed " + std::to_string(seed));
                    world.setControl(SlotAccelerate, false);
                    world.pointer.MouseType = mouseType;
                    ASSERT_EQ(world.spawnAtBerth(fighter->shipId, berth), berth);
                    Ship* carrier = fighter->carrier;
                    ASSERT_NE(carrier, nullptr);
                    std::mt19937 hand(seed);
                    std::uniform_real_distribution<float> motion(-300.0f, 300.0f);
                    for (int i = 0; i < 20; ++i) {
                        world.mouseLook(motion(hand), motion(hand));
                        world.tick();
                    }
                    ASSERT_EQ(fighter->flightState, Attached);
                    const Vector3 start = carrier->worldToModel(fighter->position - carrier->position);

                    world.action();
                    ASSERT_EQ(fighter->flightState, FreeFlight);
                    world.setControl(SlotAccelerate, true);
                    Vector3 at = start;
                    for (int tick = 0; tick < 300 && at.z <= carrier->boundsMax.z; ++tick) {
                        world.tick();
                        const Vector3 next = carrier->worldToModel(fighter->position - carrier->position);
                        ASSERT_GT(next.z, at.z) << "it stopped or bounced back at tick " << tick;
                        ASSERT_NEAR(next.x, start.x, 1.0f) << "it turned into a wall at tick " << tick;
                        ASSERT_NEAR(next.y, start.y, 1.0f) << "it turned into the deck or roof at tick " << tick;
                        at = next;
                    }
                    EXPECT_GT(at.z, carrier->boundsMax.z) << "it never left the bay";
                }
        world.solarSystem.clearLevel();
    }
}

}  // namespace
