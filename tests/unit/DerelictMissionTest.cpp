// Mission 8, "Derelict", as shipped: the station's interior reads whole,
// its enemies are live and wait behind the locked door, its docking area
// holds the station's berth; and it is won with a player's keys only: from
// the carrier into the station's bay, out of the fighter, the key and the
// gun, through the door, the fight, the charge on the reactor, back to the
// fighter and out of the bay.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/CanvasInput.h"
#include "game/GameWorld.h"
#include "game/KeyCodes.h"
#include "game/MissionEnd.h"
#include "interior/Body.h"
#include "interior/Enemy.h"
#include "interior/InteriorDoors.h"
#include "interior/InteriorFile.h"
#include "interior/InteriorSight.h"
#include "interior/PlayerHandWeapons.h"
#include "interior/ShipInterior.h"
#include "math/Random.h"
#include "space/Ship.h"
#include "space/SolarSystem.h"
#include "support/BayPilot.h"
#include "support/DerelictRoutes.h"
#include "support/CanvasGameTest.h"
#include "support/FakeShell.h"
#include "support/GameFolderLinks.h"
#include "support/TempFolder.h"
#include "support/TestWalker.h"

#include "InGameFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace derelict_routes;

constexpr const char* kDerelictInterior = "Levels/DerelictInterior.txt";
constexpr int kMission = 8;
constexpr int kRookie = 0, kVeteran = 1;

bool haveDerelict() {
    return fs::exists(kGame / kDerelictInterior) && fs::exists(kGame / "Levels/mission8.mission") &&
           fs::exists(kGame / "Models/spacestation.obj");
}

class DerelictContent : public ::testing::Test {
protected:
    void SetUp() override {
        if (!haveDerelict()) GTEST_SKIP() << "game folder not built";
    }
    InGameFolder inGame;
};

TEST_F(DerelictContent, TheInteriorReadsWholeWithLiveEnemiesBehindTheDoor) {
    ShipInterior interior;
    InteriorReadOptions options;
    options.platformListPath.clear();
    testing::internal::CaptureStderr();
    ASSERT_TRUE(readInterior(interior, kDerelictInterior, options));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the file reads without a message";

    std::ifstream in(kDerelictInterior);
    int enemyRows = 0;
    for (std::string line; std::getline(in, line);) enemyRows += line.starts_with("Enemy:") ? 1 : 0;
    for (int i = 0; i < interior.modelCount; ++i)
        EXPECT_NE(interior.modelTable[size_t(i)], nullptr) << interior.modelNames[size_t(i)];
    for (const auto& p : interior.platforms) EXPECT_FALSE(p->collisionMesh.positions.empty());
    EXPECT_EQ(interior.parentModelName, "Models/spacestation.obj");

    const Platform* door = nullptr;
    for (const auto& p : interior.platforms)
        if (isDoor(interior, *p)) door = p.get();
    ASSERT_NE(door, nullptr) << "no locked door";
    EXPECT_TRUE(doorShut(*door));

    // Every enemy named is made, alive and on the far side of the door.
    ASSERT_EQ(int(interior.enemies.size()), enemyRows);
    ASSERT_GE(enemyRows, 3);
    bool soldier = false, drone = false, turret = false;
    for (const auto& enemy : interior.enemies) {
        EXPECT_TRUE(enemy->alive());
        EXPECT_GT(enemy->hull, 0);
        EXPECT_LT(enemy->position.x, door->position.x) << "an enemy waits on the near side of the door";
        soldier |= enemy->floater == 0 && !enemy->isTurret;
        drone |= enemy->floater != 0;
        turret |= enemy->isTurret != 0;
    }
    EXPECT_TRUE(soldier && drone && turret);

    // Key and gun this side of the door; the bomb site beyond it.
    int keys = 0, guns = 0, sites = 0;
    for (const auto& item : interior.pickUps) {
        const bool nearSide = item->position.x > door->position.x;
        if (item->keyItem && item->itemType == 1 && nearSide) ++keys;
        if (item->itemType == 3 && nearSide) ++guns;
        if (item->itemType == 7 && !nearSide) ++sites;
    }
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(guns, 1);
    EXPECT_EQ(sites, 1);
}

// The station's berth, as its frame carries it and seen from inside, lies
// in a docking area of the same size.
TEST_F(DerelictContent, TheDockingAreaHoldsTheStationsBerth) {
    ShipInterior interior;
    InteriorReadOptions options;
    options.platformListPath.clear();
    ASSERT_TRUE(readInterior(interior, kDerelictInterior, options));
    SolarSystem level;
    Ship* station = level.addShip("derelict.ship", {});
    ASSERT_NE(station, nullptr);
    EXPECT_TRUE(station->hasInterior);
    EXPECT_EQ(station->interiorLevel, "DerelictInterior.txt");
    ASSERT_EQ(station->berths.size(), interior.dockingAreas.size());
    station->position = {300.0f, 20.0f, -700.0f};
    station->forward = normalised(Vector3{0.8f, 0.0f, 0.6f});
    station->up = {0.0f, 1.0f, 0.0f};
    station->side = normalised(cross(station->up, station->forward)) * -1.0f;
    for (const LevelMarker& berth : station->berths) {
        const Vector3 d = station->localToWorld(berth.offset) - station->position;
        const Vector3 seen{-dot(station->side, d), dot(station->up, d), dot(station->forward, d)};
        bool inArea = false;
        for (const auto& area : interior.dockingAreas) {
            const Vector3 e = seen - area->position;
            inArea |= std::fabs(e.x) < area->scale.x && std::fabs(e.y) < area->scale.y &&
                      std::fabs(e.z) < area->scale.z && area->scale == berth.scale;
        }
        EXPECT_TRUE(inArea);
    }
}

class DerelictMission : public CanvasGameTest {
protected:
    void SetUp() override {
        if (!haveDerelict()) GTEST_SKIP() << "no generated game folder";
        openGame({"Ships", "Models", "Levels", "Textures", "Planets", "Enemies"});
    }

    // Runs the walker's route; the ticks it took, or -1 when stuck or dead.
    int walk(TestWalker& walker, int limit = 3000) {
        return walkTicks(walker, [this] { tick(); }, limit, [this] { return world.player.body.dead(); });
    }

    // The nearest enemy left standing within a room's reach of the walker;
    // with `inSight`, only one that has the walker in its sight.
    const Enemy* nearestEnemy(bool inSight) const {
        constexpr float kRoom = 32.0f;
        const Vector3 at = world.player.body.position;
        const Enemy* nearest = nullptr;
        for (const auto& enemy : world.interior.enemies) {
            const float d = length(enemy->position - at);
            if (!enemy->alive() || d >= kRoom) continue;
            if (inSight && !lineOfSight(world.interior.platforms, enemy->position, at)) continue;
            if (nearest == nullptr || d < length(nearest->position - at)) nearest = enemy.get();
        }
        return nearest;
    }

    // One burst at an enemy with the better gun in hand: the plasma gun
    // while it has shots, else the pistol.
    void burstAt(TestWalker& walker, const Enemy& enemy) {
        const Body& body = world.player.body;
        const int better = body.handWeapons[kPlasmaGun].owned && body.handWeapons[kPlasmaGun].ammo >= 1.0f ? '2' : '1';
        if (body.currentWeapon != better - '1' && body.switchingTo < 0) walker.press(better);
        walker.fireAt(enemy.position, 12);
        walk(walker);
    }

    // The walker turns to the nearest enemy left standing within sight of a
    // room and fires, until none is left there (the enemies' places are what
    // the player sees of them). Turning away under fire only gives the
    // enemies free shots, so it fights on while any has it in sight; with its
    // shield low and nobody watching, it steps back into cover and stays
    // until the shield is whole again, shooting back at whatever follows it
    // into sight, then steps out again.
    void fight(TestWalker& walker, const char* where, const Vector3& cover) {
        constexpr int kShieldLow = 45;
        const Vector3 stand = world.player.body.position;
        const int start = ticks;
        Body& body = world.player.body;
        while (ticks - start < 6000 && !body.dead()) {
            const Enemy* nearest = nearestEnemy(false);
            if (nearest == nullptr) break;
            if (body.shield < kShieldLow && nearestEnemy(true) == nullptr) {
                walk(walker.walkTo(cover, 0.8f));
                for (int wait = 0; wait < 1500 && body.shield < body.maxShield && !body.dead();) {
                    if (const Enemy* seen = nearestEnemy(true)) {
                        burstAt(walker, *seen);
                        wait += 12;
                    } else {
                        tick();
                        ++wait;
                    }
                }
                walk(walker.walkTo(stand, 0.8f));
                continue;
            }
            burstAt(walker, *nearest);
        }
        // The room is clear: back in cover until the shield is whole again
        // before going on, as a careful player does.
        if (!body.dead() && body.shield < body.maxShield) {
            walk(walker.walkTo(cover, 0.8f));
            for (int wait = 0; wait < 1500 && body.shield < body.maxShield && !body.dead(); ++wait) tick();
            walk(walker.walkTo(stand, 0.8f));
        }
        std::printf("%s took %d ticks, health %d, shield %d\n", where, ticks - start, body.health, body.shield);
    }

    int enemiesLeft() const {
        int n = 0;
        for (const auto& enemy : world.interior.enemies) n += enemy->alive() ? 1 : 0;
        return n;
    }

};

// On Rookie and on Veteran: the pilot flies from the carrier into the
// station's bay and docks; the walker fights as a plain player does, from
// the doorways, with the plasma gun while it has shots, taking the medical
// kit on its way across the control room.
class DerelictWin : public DerelictMission, public ::testing::WithParamInterface<int> {};

TEST_P(DerelictWin, KeyGunDoorFightBombAndOutOfTheBay) {
    resetGameRandom();
    world.difficulty = GetParam();
    world.campaign.destinationNodeID = kMission;
    world.loadLevel("Levels/mission8.mission");
    mode = Playing;
    world.menuOpen = false;
    world.resourcesReady = true;
    Ship* fighter = world.player.ship;
    ASSERT_NE(fighter, nullptr);
    ASSERT_NE(fighter->carrier, nullptr);
    EXPECT_EQ(fighter->carrier->shipName, "Valkor-1") << "the fighter starts in the carrier's bay";

    // Out of the carrier and into the station's bay, where Shift docks.
    BayPilot pilot(world, input, kIntoTheBay);
    int flight = 0;
    for (; flight < 3000 && !pilot.docked(); ++flight) {
        pilot.act();
        tick();
    }
    pilot.releaseAll();
    std::printf("into the station's bay: %d ticks\n", flight);
    ASSERT_TRUE(pilot.docked()) << pilot.where();
    Ship* station = fighter->carrier;
    EXPECT_EQ(station->interiorLevel, "DerelictInterior.txt");
    EXPECT_EQ(fighter->hull, fighter->maxHull) << "docked without a scratch";
    // The walk and the fight play from the dice they were worked out with,
    // however many the flight used.
    resetGameRandom();

    TestWalker walker(world, input);
    ASSERT_GT(walk(toStoreRoom(walker)), 0);
    ASSERT_EQ(world.player.ship, station) << "on foot in the station";
    ASSERT_EQ(world.player.body.inventory.size(), 1u);
    EXPECT_TRUE(world.player.body.inventory[0].key);
    EXPECT_TRUE(world.player.body.handWeapons[kPlasmaGun].owned);

    const int doorTicks = walk(throughTheDoor(walker));
    ASSERT_GT(doorTicks, 0) << "the key opens the door";
    std::printf("store room through the door: %d ticks\n", doorTicks);

    // The control room's crew, then, from its far end, the reactor room's.
    fight(walker, "the control room", kStoreRoomCover);
    ASSERT_GT(walk(acrossTheControlRoom(walker)), 0);
    fight(walker, "the reactor room", kReactorCover);
    ASSERT_EQ(enemiesLeft(), 0);
    ASSERT_FALSE(world.player.body.dead());

    ASSERT_GT(walk(toTheReactor(walker)), 0);
    EXPECT_EQ(world.campaign.interactionValue, 2) << "the charge is set";
    for (int i = 0; i < 3; ++i) tick();
    EXPECT_LT(world.campaign.missionEndCountdown, 0) << "the charge's time limit runs";

    const int back = walk(backToTheFighter(walker, fighter->position));
    std::printf("reactor back to the fighter's seat: %d ticks\n", back);
    ASSERT_GT(back, 0);
    ASSERT_EQ(world.player.ship, fighter);
    ASSERT_EQ(world.player.activity, Piloting);

    // Shift lets go of the berth; W flies out of the bay's mouth.
    input.keyDown(KeyShift, {});
    tick();
    input.keyUp(KeyShift);
    input.keyDown('W', {});
    for (flight = 0; flight < 600 && world.campaign.missionOutcome == 0; ++flight) tick();
    input.keyUp('W');
    std::printf("out of the bay: outcome %d after %d ticks\n", world.campaign.missionOutcome, flight);
    EXPECT_EQ(world.campaign.missionOutcome, mission_end::kWon);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, DerelictWin, ::testing::Values(kRookie, kVeteran),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == kRookie ? "Rookie" : "Veteran";
                         });

}  // namespace
