// The ships the player can target: found by the game's own scan of the
// frame's view, dropped when they leave it, chosen automatically, and the
// threat call-outs with their flags and cooldown.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "InGameFolder.h"
#include "ShipFixture.h"
#include "game/GameWorld.h"
#include "space/CameraProjection.h"
#include "space/Laser.h"
#include "space/SceneTargetView.h"
#include "space/Targeting.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 800, kHeight = 600;

class Targeting : public ShipFixture {
protected:
    void SetUp() override {
        ShipFixture::SetUp();
        startOver();
    }
    // An empty level but for the player's ship at the origin.
    void startOver() {
        level.clearLevel();
        player = add("fighter.ship", {0, 0, 0});
        ASSERT_NE(player, nullptr);
        player->allegiance = 2;
        level.setPlayerShip(player);
    }
    // The player's seat view: from the ship along its nose.
    void scan() {
        const CameraView view{player->position, player->position + player->forward, player->up};
        const CameraProjection projection(view, 45.0f, kWidth, kHeight, 1.0f, 20000.0f);
        scanTargets(level, view.eye, player->forward, projection);
    }
    Ship* hostileAt(const Vector3& at) {
        Ship* ship = add("fighter.ship", at);
        ship->allegiance = 1;
        return ship;
    }
    // The play frame's view, where ships hide one another: from `eye` along
    // the player's nose, by the query answers or by the sight lines.
    void scanScene(bool queries, const Vector3& eye) {
        const CameraView view{eye, eye + player->forward, player->up};
        const CameraProjection projection(view, 45.0f, kWidth, kHeight, 1.0f, 20000.0f);
        scanTargets(level, eye, player->forward, SceneTargetView(projection, level, *player, queries));
    }
    bool candidate(const Ship* ship) const {
        return std::find(level.targetCandidates.begin(), level.targetCandidates.end(), ship) !=
               level.targetCandidates.end();
    }
    Ship* player = nullptr;
};

}  // namespace

// Without occlusion queries (no graphics, or none on the card) a ship whose
// near side lies behind another hull's sphere is hidden.
TEST_F(Targeting, WithoutQueriesAShipBehindAnotherHullIsHidden) {
    writeText("Ships/hulk.ship", "shipModel: Models/station.obj\n");  // a sphere of about 105
    struct Case {
        const char* what;
        Vector3 hulkAt;
        int hulkDeathTimer;
        bool seen;
    };
    const Case cases[] = {
        {"behind a hulk", {0, 0, 150}, 0, false},
        {"beside a hulk", {150, 0, 150}, 0, true},
        {"in front of a hulk", {0, 0, 600}, 0, true},
        {"behind a wreck", {0, 0, 150}, 5, true},
        {"beside a hulk, within its sphere", {80, 0, 300}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ship* hostile = hostileAt({0, 0, 300});
        Ship* hulk = add("hulk.ship", c.hulkAt);
        ASSERT_NE(hulk, nullptr);
        hulk->allegiance = -1;
        hulk->deathTimer = c.hulkDeathTimer;
        scanScene(false, {0, 0, 0});
        EXPECT_EQ(candidate(hostile), c.seen);
        EXPECT_EQ(hostile->markerY > kNoMarker, c.seen);
        startOver();
    }
}

TEST_F(Targeting, WithoutQueriesTheOwnShipHidesNothingAndTheLockedTargetStays) {
    writeText("Ships/hulk.ship", "shipModel: Models/station.obj\n");
    Ship* hostile = hostileAt({0, 0, 300});
    // From a chase eye behind the player, its own hull lies on the line.
    scanScene(false, {0, 0, -60});
    ASSERT_TRUE(candidate(hostile));
    ASSERT_EQ(player->target, hostile);
    // A hulk drifts in between: the target is kept while the lock holds...
    Ship* hulk = add("hulk.ship", {0, 0, 150});
    hulk->allegiance = -1;
    player->lockCounter = 2;
    scanScene(false, {0, 0, -60});
    EXPECT_TRUE(candidate(hostile));
    // ...and dropped when the lock has not built.
    player->lockCounter = 1;
    scanScene(false, {0, 0, -60});
    EXPECT_FALSE(candidate(hostile));
    EXPECT_LE(hostile->markerY, kNoMarker);
}

// With queries a ship shows by its own last answer; a turret also by its
// carrier's, but only on a neutral carrier.
TEST_F(Targeting, WithQueriesATurretShowsByItsNeutralCarriersAnswer) {
    writeText("Ships/turret.ship", "shipModel: Models/box.obj\nisTurret: 1\n");
    writeText("Ships/carrier.ship", "shipModel: Models/box.obj\n"
                                    "dockedShip: turret.ship 0 2 0 0 1 0 0 2 0 0 1 0 1 0 -1 0 0\n");
    struct Case {
        const char* what;
        uint32_t turretSamples;
        int carrierAllegiance;
        uint32_t carrierSamples;
        bool seen;
    };
    const Case cases[] = {
        {"its own samples", 5, 1, 0, true},
        {"a neutral carrier's samples", 0, -1, 7, true},
        {"a hostile carrier's samples", 0, 1, 7, false},
        {"no samples anywhere", 0, -1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ship* carrier = add("carrier.ship", {0, 0, 300});
        ASSERT_NE(carrier, nullptr);
        Ship* turret = nullptr;
        for (const auto& ship : level.ships)
            if (ship->isTurret != 0 && ship->carrier == carrier) turret = ship.get();
        ASSERT_NE(turret, nullptr);
        turret->position = {0, 4, 300};  // on the hull, as the first tick would put it
        carrier->setAllegiance(static_cast<int8_t>(c.carrierAllegiance));
        turret->allegiance = 1;
        turret->visibleSamples = c.turretSamples;
        carrier->visibleSamples = c.carrierSamples;
        scanScene(true, {0, 0, 0});
        EXPECT_EQ(candidate(turret), c.seen);
        startOver();
    }
}

TEST_F(Targeting, AVisibleShipAheadBecomesTheTargetOfAnEmptyList) {
    Ship* ahead = hostileAt({0, 0, 300});
    player->lockCounter = 7;
    scan();
    ASSERT_EQ(level.targetCandidates, std::vector<Ship*>{ahead});
    EXPECT_EQ(player->target, ahead);
    EXPECT_EQ(player->lockCounter, 0);
    EXPECT_EQ(ahead->playerDistance, 300);
    // The marker sits at the window's centre, the depth between the planes.
    EXPECT_NEAR(ahead->markerX, kWidth / 2, 1);
    EXPECT_NEAR(ahead->markerY, kHeight / 2, 1);
    EXPECT_GT(ahead->markerDepth, 0.0f);
    EXPECT_LT(ahead->markerDepth, 1.0f);
    // A second one joins the end of the list; the target stays.
    Ship* second = hostileAt({40, 0, 500});
    scan();
    EXPECT_EQ(level.targetCandidates, (std::vector<Ship*>{ahead, second}));
    EXPECT_EQ(player->target, ahead);
    EXPECT_EQ(nextTarget(level), second);
    player->target = second;
    EXPECT_EQ(nextTarget(level), ahead) << "the last candidate wraps to the first";
}

TEST_F(Targeting, ShipsThatCannotBeCandidatesAreNot) {
    struct Case {
        const char* what;
        Vector3 at;
        int allegiance;
        void (*change)(Ship&);
    };
    const Case cases[] = {
        {"behind the player", {0, 0, -300}, 1, nullptr},
        {"off the side of the window", {400, 0, 100}, 1, nullptr},
        {"beyond its detection range", {0, 0, 300}, 1, [](Ship& s) { s.detectionRange = 200; }},
        {"neutral", {0, 0, 300}, -1, nullptr},
        {"dormant", {0, 0, 300}, 1, [](Ship& s) { s.flightState = Dormant; }},
        {"dying", {0, 0, 300}, 1, [](Ship& s) { s.deathTimer = 3; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ship* ship = add("fighter.ship", c.at);
        ship->allegiance = static_cast<int8_t>(c.allegiance);
        if (c.change) c.change(*ship);
        scan();
        EXPECT_TRUE(level.targetCandidates.empty());
        EXPECT_LE(ship->markerY, kNoMarker);
        EXPECT_EQ(player->target, nullptr);
        ship->deathTimer = 0;
        removeCandidate(level, *ship);
        level.removeShip(ship);
    }
}

TEST_F(Targeting, ACandidateThatLeavesTheViewIsDroppedAndComesBackLast) {
    Ship* first = hostileAt({0, 0, 300});
    Ship* second = hostileAt({30, 0, 300});
    scan();
    ASSERT_EQ(level.targetCandidates, (std::vector<Ship*>{first, second}));
    first->position = {0, 0, -300};  // now behind
    scan();
    EXPECT_EQ(level.targetCandidates, std::vector<Ship*>{second});
    EXPECT_EQ(first->markerY, kDroppedMarker);
    first->position = {0, 0, 300};
    scan();
    EXPECT_EQ(level.targetCandidates, (std::vector<Ship*>{second, first}));
}

TEST_F(Targeting, TheFirstCandidateIsChosenWhenTheTargetIsLongUnseen) {
    Ship* first = hostileAt({0, 0, 300});
    scan();
    player->target = nullptr;
    for (int tick = 0; tick < 45; ++tick) automaticTargetStep(level);
    EXPECT_EQ(player->target, nullptr) << "chosen before 45 ticks had passed";
    player->lockCounter = 9;
    automaticTargetStep(level);
    EXPECT_EQ(player->target, first);
    EXPECT_EQ(player->lockCounter, 0);
}

TEST_F(Targeting, AThreatBehindIsCalledOutOnceUntilItsFlagClears) {
    Ship* chaser = hostileAt({0, 0, -500});
    chaser->aiMode = 0;
    chaser->forward = {0, 0, -1};  // lined up with the line from the eye
    level.voiceCooldown = 0;
    scan();  // the first scan after a load calls nothing: the flags start set
    EXPECT_EQ(level.voiceCooldown, 0);
    scan();
    EXPECT_TRUE(level.targeting.threatBehind);
    EXPECT_EQ(level.voiceCooldown, 0) << "the flag was already set in the last scan";
    chaser->forward = {1, 0, 0};  // turned across: the flag clears
    scan();
    EXPECT_FALSE(level.targeting.threatBehind);
    chaser->forward = {0, 0, -1};
    scan();
    EXPECT_TRUE(level.targeting.threatBehind);
    EXPECT_EQ(level.voiceCooldown, 300);
    for (int tick = 0; tick < 10; ++tick) lockToneAndCooldownStep(level);
    EXPECT_EQ(level.voiceCooldown, 290);
}

// Where a player starts it: a mission loaded through the game, the player
// piloting, and the frame step's scan of the seat view.
TEST(TargetingInGame, TheFrameStepFindsTheHostileAheadAndMakesItTheTarget) {
    if (!fs::exists(kGame / "Models/Valkor-1.obj")) GTEST_SKIP() << "no generated models";
    TempFolder folder;
    for (const char* dir : {"Ships", "Models", "Levels"}) fs::create_directory_symlink(kGame / dir, dir);
    fs::create_directories("Missions");
    std::ofstream("Missions/ahead.mission") << "Ships:\n"
                                               "pirateFighter.ship\t0\t0\t400\t0\t0\t0\t0\t0\t-1\t0\t1\t0\t1\t0\t0\t1\t0\t0\n";
    GameWorld world;
    int32_t mode = TitleMenu;
    world.appMode = &mode;
    world.setViewport(kWidth, kHeight);
    world.menuOpen = false;
    world.loadLevel("Missions/ahead.mission");
    ASSERT_NE(world.player.ship, nullptr);
    ASSERT_EQ(mode, Playing);
    ASSERT_EQ(world.player.ship->flightState, FreeFlight);
    for (int camera : {0, 2}) {
        SCOPED_TRACE(camera);
        world.CameraMode = camera;
        world.player.ship->target = nullptr;
        world.solarSystem.targetCandidates.clear();
        for (const auto& ship : world.solarSystem.ships) ship->markerY = kDroppedMarker;
        world.tick();
        world.frameStep();
        ASSERT_EQ(world.solarSystem.targetCandidates.size(), 1u);
        const Ship* pirate = world.solarSystem.targetCandidates.front();
        EXPECT_NE(pirate, world.player.ship);
        EXPECT_EQ(world.player.ship->target, pirate);
    }
    // Armed, the missile lock builds on the target the scan found, and the
    // missile Ctrl launches homes on it.
    Ship& own = *world.player.ship;
    Ship* pirate = own.target;
    ASSERT_NE(pirate, nullptr);
    pirate->aiControlled = 0;  // it holds still ahead
    pirate->velocity.zero();
    world.toggleMissilesArmed();
    for (int i = 0; i < 60 && own.lockCounter < 46; ++i) {
        world.tick();
        world.frameStep();
    }
    EXPECT_EQ(own.target, pirate);
    ASSERT_GE(own.lockCounter, 46) << "the lock never completed";
    const int stock = own.missilesLeft;
    world.setControl(SlotFireMissile, true);
    world.tick();
    world.setControl(SlotFireMissile, false);
    EXPECT_EQ(own.missilesLeft, stock - 1);
    const bool homing = std::any_of(own.missiles.begin(), own.missiles.end(),
                                    [&](const auto& m) { return m->target == pirate && m->flightState != Detonating; });
    EXPECT_TRUE(homing) << "no missile flies at the locked target";
    world.solarSystem.clearLevel();
}

// The menu stops a single-player mission where it stands; the title scene
// behind the menu and a multiplayer game go on.
TEST(SinglePlayerPause, TheOpenMenuHoldsTheMissionButNotTheTitleOrMultiplayer) {
    TempFolder folder;
    writeText("Models/box.obj", boxObj(2.0f, 1.0f, 3.0f));
    writeText("Ships/fighter.ship", "shipModel: Models/box.obj\n");
    GameWorld world;
    int32_t mode = Playing;
    world.appMode = &mode;
    Ship* ship = world.solarSystem.addShip("fighter.ship", {0, 0, 0});
    ASSERT_NE(ship, nullptr);
    struct Case {
        const char* what;
        int32_t mode;
        bool menuOpen, multiplayer, moves;
    };
    const Case cases[] = {
        {"mission, menu closed", Playing, false, false, true},
        {"mission, menu open", Playing, true, false, false},
        {"multiplayer, menu open", Playing, true, true, true},
        {"title behind the menu", TitleMenu, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mode = c.mode;
        world.menuOpen = c.menuOpen;
        world.mpJoined = c.multiplayer;
        ship->velocity = {0, 0, 5};
        const Vector3 before = ship->position;
        world.tick();
        EXPECT_EQ(ship->position.z != before.z, c.moves);
    }
    world.mpJoined = false;
    world.solarSystem.clearLevel();
}
