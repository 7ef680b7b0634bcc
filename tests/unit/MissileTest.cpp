// Missiles in a real level: launching with and without a complete lock,
// homing and striking, losing a target behind, burning out, and the
// player's lock counter.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "ShipFixture.h"
#include "space/Laser.h"
#include "space/Missile.h"

namespace {

// Three gun lines: the one with the laser texture is expected to count as the single laser gun and
// the two with the missile texture as the two launchers; the third line's position (-1.5, 0.5, 2)
// is where the first launched missile is expected to start.
const std::string kLaunchers =
    "gunPosition: 1 0 3 0 0 1 Textures/laser.png 10 10 50\n"
    "gunPosition: 1.5 0 2 0 0 1 Textures/missile.png 40 40 1\n"
    "gunPosition: -1.5 0.5 2 0 0 1 Textures/missile.png 40 40 1\n";

// Before each test the fixture writes three ship files: a launcher that can also turn and thrust,
// a plain turret, and a hulk that docks one turret.
class MissileTest : public ShipFixture {
protected:
    void SetUp() override {
        ShipFixture::SetUp();
        // With maxMissile 3 the launcher is expected to start with 4 missiles left.
        writeText("Ships/launcher.ship", "shipModel: Models/box.obj\nmaxMissile: 3\nrotationSpeed: 0.01\n"
                                         "primaryThrust: 0.05\n" + kLaunchers);
        writeText("Ships/turret.ship", "shipModel: Models/box.obj\nisTurret: 1\n");
        writeText("Ships/hulk.ship", "shipModel: Models/station.obj\n"
                                     "dockedShip: turret.ship 0 40 0 0 1 0 0 2 0 0 1 0 1 0 -1 0 0\n");
    }

    // A failed add is recorded as a test failure, but the null pointer is still returned to the
    // caller.
    Ship* launcher(Vector3 at = {}) {
        Ship* ship = add("launcher.ship", at);
        EXPECT_NE(ship, nullptr);
        return ship;
    }
    // Ticks the level until the missile stops flying or `ticks` pass.
    int flyUntilDone(Ship& missile, int ticks) {
        int n = 0;
        // The loop stops as soon as the missile leaves FreeFlight, so a count below `ticks` means
        // it struck or burned out; a missile that is not flying gives 0.
        while (n < ticks && missile.flightState == FreeFlight) {
            level.update(false);
            ++n;
        }
        return n;
    }
};

// Missiles are created ahead of launch, one per launcher, and wait as Detonating with deathTimer
// kMissileIdleTimer and allegiance -1, which is the state missileIdle accepts.
TEST_F(MissileTest, MissilesWaitIdleInTheirLaunchers) {
    Ship* ship = launcher();
    ASSERT_EQ(ship->missileLauncherCount, 2);
    ASSERT_EQ(ship->missiles.size(), 2u);
    EXPECT_EQ(ship->laserGunCount, 1);
    EXPECT_EQ(ship->missilesLeft, 4) << "Veteran: one more than maxMissile";
    for (const auto& m : ship->missiles) {
        EXPECT_EQ(m->flightState, Detonating);
        EXPECT_EQ(m->deathTimer, kMissileIdleTimer);
        EXPECT_EQ(m->allegiance, -1);
        EXPECT_TRUE(missileIdle(*m));
    }
    // Idle missiles take no part in the tick.
    for (int i = 0; i < 5; ++i) level.update(false);
    // Five level updates leave the timer unchanged, so an idle missile's timer is not counted
    // down.
    EXPECT_EQ(ship->missiles[0]->deathTimer, kMissileIdleTimer);
}

TEST_F(MissileTest, LaunchTakesTheShootersStateAndTheTargetOnlyWithACompleteLock) {
    Ship* ship = launcher();
    Ship* enemy = add("fighter.ship", {0, 0, 300});
    ship->target = enemy;
    ship->velocity = {0, 0, 1};
    // One short of kMissileLockComplete the launch still succeeds, but the missile gets no target.
    ship->lockCounter = kMissileLockComplete - 1;
    ASSERT_TRUE(fireMissile(*ship));
    Ship& first = *ship->missiles[0];
    EXPECT_EQ(first.target, nullptr) << "lock 45 is not complete";
    EXPECT_EQ(first.flightState, FreeFlight);
    EXPECT_EQ(first.deathTimer, 0);
    EXPECT_EQ(first.fuel, kMissileFuel);
    // The missile is tied to its launcher as carrier, flown by the AI in kMissileAiMode, and
    // starts with the shooter's velocity (z = 1).
    EXPECT_EQ(first.isTurret, 1);
    EXPECT_EQ(first.carrier, ship);
    EXPECT_EQ(first.aiControlled, 1);
    EXPECT_EQ(first.aiMode, kMissileAiMode);
    EXPECT_FLOAT_EQ(first.primaryThrust, 0.1f);
    EXPECT_FLOAT_EQ(first.rotationSpeed, 0.007f);
    EXPECT_FLOAT_EQ(first.velocity.z, 1.0f);
    // From the last launcher, in the world.
    EXPECT_FLOAT_EQ(first.position.x, -1.5f);
    EXPECT_FLOAT_EQ(first.position.y, 0.5f);
    EXPECT_FLOAT_EQ(first.position.z, 2.0f);
    EXPECT_FLOAT_EQ(first.collisionRadius, (0.2f + 0.2f + 1.0f) / 2.0f);
    EXPECT_EQ(ship->missilesLeft, 3);
    // missileSlot names the missile to use next: it goes from 0 to 1 after this launch and wraps
    // back to 0 after the second, which is why a third launch fails while missile 0 still flies;
    // missilesLeft drops by one per launch, 4 to 3 to 2.
    EXPECT_EQ(ship->missileSlot, 1);

    ship->lockCounter = kMissileLockComplete;
    ASSERT_TRUE(fireMissile(*ship));
    EXPECT_EQ(ship->missiles[1]->target, enemy);
    EXPECT_EQ(ship->missileSlot, 0);
    EXPECT_FALSE(fireMissile(*ship)) << "slot 0 is still flying";
    EXPECT_EQ(ship->missilesLeft, 2);

    // Ace turns the missile a little slower.
    level.difficulty = 2;
    // Making missile 0 idle frees slot 0 again; at difficulty 2 the relaunched missile turns at
    // 0.006 instead of 0.007.
    makeMissileIdle(first);
    ASSERT_TRUE(fireMissile(*ship));
    EXPECT_FLOAT_EQ(first.rotationSpeed, 0.006f);

    // No stock, or detonating: nothing.
    for (const auto& m : ship->missiles) makeMissileIdle(*m);
    ship->missilesLeft = 0;
    EXPECT_FALSE(fireMissile(*ship));
    ship->missilesLeft = 5;
    ship->flightState = Detonating;
    EXPECT_FALSE(fireMissile(*ship));
    // A fighter with missiles in stock but no launcher cannot fire.
    Ship* plain = add("fighter.ship", {0, 50, 0});
    plain->missilesLeft = 5;
    EXPECT_FALSE(fireMissile(*plain)) << "no launcher";
}

// The hulk is set to allegiance 0 directly, and the turret is targeted as it is; after
// setAllegiance(-1) the same launch is aimed at the hulk, the turret's carrier.
TEST_F(MissileTest, ATurretOnANeutralHulkSendsTheMissileAtTheHulk) {
    Ship* ship = launcher();
    Ship* hulk = add("hulk.ship", {0, 0, 800});
    ASSERT_NE(hulk, nullptr);
    // The last ship in the level is taken as the hulk's docked turret, and the next assertion
    // confirms it by its carrier.
    Ship* turret = level.ships.back().get();
    ASSERT_EQ(turret->carrier, hulk);
    ship->lockCounter = kMissileLockComplete;
    ship->target = turret;
    hulk->allegiance = 0;
    ASSERT_TRUE(fireMissile(*ship));
    EXPECT_EQ(ship->missiles[0]->target, turret);
    hulk->setAllegiance(-1);
    ASSERT_TRUE(fireMissile(*ship));
    EXPECT_EQ(ship->missiles[1]->target, hulk);
}

TEST_F(MissileTest, ALockedMissileHomesAndGoesOffWhileAnUnlockedOneFliesStraight) {
    struct Case {
        int lock;
        bool strikes;
    };
    // The same launch runs once with a lock one short of complete and once with a complete lock;
    // only the complete lock may home and strike.
    for (const Case c : {Case{kMissileLockComplete - 1, false}, Case{kMissileLockComplete, true}}) {
        // Clearing the level gives each case a fresh launcher and enemy, so the first case's
        // missile cannot affect the second.
        level.clearLevel();
        Ship* ship = launcher();
        Ship* enemy = add("fighter.ship", {60, 0, 250});
        ship->target = enemy;
        ship->lockCounter = c.lock;
        ASSERT_TRUE(fireMissile(*ship));
        Ship& m = *ship->missiles[0];
        const int ticks = flyUntilDone(m, 120);
        if (c.strikes) {
            EXPECT_LT(ticks, 120);
            EXPECT_GE(m.deathTimer, 1) << "it goes off on contact";
            // A strike is judged by the missile going off within 15 units of the enemy before the
            // 120-tick limit.
            EXPECT_LT(length(m.position - enemy->position), 15.0f);
        } else {
            EXPECT_EQ(m.flightState, FreeFlight);
            // The enemy sits at x = 60, yet the unlocked missile keeps the x of its launcher and
            // passes z = 400, so it ignored the target.
            EXPECT_NEAR(m.position.x, -1.5f, 0.01f) << "straight ahead";
            EXPECT_GT(m.position.z, 400.0f);
        }
        // In both cases the launcher's hull is untouched, even though its missile starts inside
        // it.
        EXPECT_EQ(ship->hull, ship->maxHull) << "its own launcher is never struck";
    }
}

TEST_F(MissileTest, ATargetBehindIsDroppedAndTheMissileFliesOnStraight) {
    Ship* ship = launcher();
    Ship* enemy = add("fighter.ship", {0, 30, 60});
    ship->target = enemy;
    ship->lockCounter = kMissileLockComplete;
    ASSERT_TRUE(fireMissile(*ship));
    Ship& m = *ship->missiles[0];
    ASSERT_EQ(m.target, enemy);
    // The enemy jumps behind the missile.
    enemy->position = {0, 0, -200};
    // One update after the target moves behind the missile is enough for the missile to drop it.
    level.update(false);
    EXPECT_EQ(m.target, nullptr);
    const Vector3 heading = m.forward;
    for (int i = 0; i < 50; ++i) level.update(false);
    // Over 50 more ticks the heading changes by almost nothing (dot product above 0.9999), so
    // without a target the missile keeps flying straight.
    EXPECT_GT(dot(heading, m.forward), 0.9999f);
    EXPECT_EQ(m.flightState, FreeFlight);
}

TEST_F(MissileTest, BurningOutLeavesTheMissileIdleWithoutAnExplosion) {
    Ship* ship = launcher();
    ASSERT_TRUE(fireMissile(*ship));
    Ship& m = *ship->missiles[0];
    // Every trail point starts fully transparent, so no smoke is drawn before the first update.
    for (const Ship::TrailPoint& p : m.trail) EXPECT_EQ(p.alpha, 0.0f) << "no smoke before the flight";
    level.update(false);
    // The first update lays one puff at index 0, fully opaque, between 0.5 and 2 in size and
    // within 1.5 of the missile.
    EXPECT_EQ(m.trailIndex, 1);
    const Ship::TrailPoint& puff = m.trail[0];
    EXPECT_FLOAT_EQ(puff.alpha, 1.0f);
    EXPECT_GE(puff.size, 0.5f);
    EXPECT_LT(puff.size, 2.0f);
    EXPECT_LE(length(puff.position - m.position), 1.5f);

    bool exploded = false;
    int ticks = 1;
    while (m.flightState == FreeFlight && ticks < 1000) {
        level.update(false);
        // A deathTimer between 1 and kMissileSlotFree at any tick would mean an explosion; a
        // burnout is expected to go straight to the idle timer.
        exploded = exploded || (m.deathTimer > 0 && m.deathTimer < kMissileSlotFree);
        ++ticks;
    }
    // ticks counts every update including the one before the loop, so the missile leaves
    // FreeFlight after kMissileFuel + 1 updates.
    EXPECT_EQ(ticks, kMissileFuel + 1);
    EXPECT_FALSE(exploded);
    EXPECT_TRUE(missileIdle(m));
    EXPECT_EQ(m.deathTimer, kMissileIdleTimer);
    EXPECT_NEAR(m.trail[0].alpha, 0.0f, 1e-5f) << "the smoke has faded";
    EXPECT_TRUE(nextMissileSlotFree(*ship) || ship->missileSlot == 1);
}

TEST_F(MissileTest, AStrikeIsACollisionHitCreditedToTheLauncher) {
    level.difficulty = 2;
    Ship* player = launcher();
    level.setPlayerShip(player);
    Ship* enemy = add("fighter.ship", {0, 0, 100});
    enemy->aiControlled = 1;
    enemy->velocity = {0.5f, 0, 0};
    ASSERT_TRUE(fireMissile(*player));
    Ship& m = *player->missiles[0];
    // The strike is applied directly, without flying the missile to the enemy.
    missileStruck(m, *enemy);
    EXPECT_GE(m.deathTimer, 1);
    EXPECT_EQ(m.flightState, Detonating);
    // The detonating missile takes on the enemy's velocity, 0.5 along x.
    EXPECT_FLOAT_EQ(m.velocity.x, 0.5f);
    // At difficulty 2 the strike leaves the enemy at hull -200, killed and dying, with the kill
    // credited to the launching ship's id.
    EXPECT_EQ(enemy->hull, -200);
    EXPECT_TRUE(enemy->killed);
    EXPECT_EQ(enemy->killerId, player->shipId) << "the launcher, not the missile";
    EXPECT_GE(enemy->deathTimer, 1);

    // The explosion plays out over 100 ticks, then the slot is free.
    for (int i = 0; i < kMissileSlotFree; ++i) level.update(false);
    EXPECT_TRUE(missileIdle(m));
}

TEST_F(MissileTest, AnExplosionIsNotCutShortByTheFuelAndAStillLaunchLeadsSafely) {
    Ship* ship = launcher();
    ASSERT_TRUE(fireMissile(*ship));
    Ship& m = *ship->missiles[0];
    m.fuel = 3;
    // The missile explodes with only 3 fuel left.
    explode(m);
    for (int i = 0; i < 50; ++i) level.update(false);
    // deathTimer is 51 after 50 updates, so it rises by one per tick from 1, and running out of
    // fuel at tick 3 did not end the explosion.
    EXPECT_EQ(m.deathTimer, 51) << "still exploding with its tank empty";
    for (int i = 0; i < 49; ++i) level.update(false);
    EXPECT_TRUE(missileIdle(m));

    // A launcher that cannot thrust, at rest: the missile neither moves nor
    // thrusts at first, and its lead on the target stays finite.
    writeText("Ships/still.ship", "shipModel: Models/box.obj\nprimaryThrust: 0\n" + kLaunchers);
    Ship* still = add("still.ship", {0, 100, 0});
    Ship* enemy = add("fighter.ship", {20, 100, 200});
    ASSERT_TRUE(still && enemy);
    enemy->velocity = {0.5f, 0, 0};
    still->target = enemy;
    still->lockCounter = kMissileLockComplete;
    ASSERT_TRUE(fireMissile(*still));
    Ship& slow = *still->missiles[0];
    for (int i = 0; i < 20; ++i) level.update(false);
    // Position, velocity, heading and desired direction must all stay finite after 20 ticks.
    for (const Vector3& v : {slow.position, slow.velocity, slow.forward, slow.desiredDirection})
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    // The enemy lies at x = 20 and drifts further along +x, so the desired direction must point
    // that way.
    EXPECT_GT(slow.desiredDirection.x, 0.0f) << "it still turns towards the target";
}

// The player's launcher gets an enemy 800 ahead as its target and sole candidate, with piloting
// and arming on; step runs one missileLockStep, which updates player->lockCounter and the shared
// state and returns whether the launch hint is due.
class MissileLockTest : public MissileTest {
protected:
    void SetUp() override {
        MissileTest::SetUp();
        player = launcher();
        level.setPlayerShip(player);
        enemy = add("fighter.ship", {0, 0, 800});
        player->target = enemy;
        level.targetCandidates = {enemy};
        input.piloting = true;
        input.missilesArmed = true;
    }
    bool step() { return missileLockStep(*player, state, input); }

    Ship* player = nullptr;
    Ship* enemy = nullptr;
    // Kept across steps, so the in-range call and its cooldown carry from one step to the next.
    MissileLockState state;
    MissileLockInput input;
};

TEST_F(MissileLockTest, TheLockBuildsWhileTheTargetStaysAheadAndInRange) {
    for (int i = 1; i <= 50; ++i) {
        step();
        // Each step with the target ahead and in range adds exactly one to the lock.
        ASSERT_EQ(player->lockCounter, i);
    }
    // Disarmed: the lock is left as it is.
    input.missilesArmed = false;
    step();
    EXPECT_EQ(player->lockCounter, 50);
    input.missilesArmed = true;

    struct Case {
        const char* what;
        std::function<void()> change;
        int lockAfter;  // from a running lock of 10
    };
    // From a running lock of 10, losing range, cone, target, enemy side or piloting resets the
    // lock to 0, an empty stock freezes it at 10, and an enemy at x = 500 is still inside the cone
    // at z = 800 and adds one.
    const Case cases[] = {
        {"out of range", [&] { enemy->position = {0, 0, 1500}; }, 0},
        {"outside the cone", [&] { enemy->position = {1000, 0, 800}; }, 0},
        {"no target", [&] { player->target = nullptr; }, 0},
        {"own side", [&] { enemy->allegiance = player->allegiance; }, 0},
        {"not piloting", [&] { input.piloting = false; }, 0},
        {"no missiles left", [&] { player->missilesLeft = 0; }, 10},
        {"still within the cone", [&] { enemy->position = {500, 0, 800}; }, 11},
    };
    for (const Case& c : cases) {
        player->lockCounter = 10;
        c.change();
        step();
        EXPECT_EQ(player->lockCounter, c.lockAfter) << c.what;
        // Each case's change is undone afterwards so that every case starts from the same setup.
        enemy->position = {0, 0, 800};
        enemy->allegiance = 0;
        player->target = enemy;
        player->missilesLeft = 4;
        input.piloting = true;
    }
}

TEST_F(MissileLockTest, ALockStartsOnlyOnALiveCandidateWithAFreeSlot) {
    level.targetCandidates.clear();
    step();
    // With no candidates listed, even a valid target starts no lock.
    EXPECT_EQ(player->lockCounter, 0);
    level.targetCandidates = {enemy};
    player->lockCounter = kMissileLockComplete;
    ASSERT_TRUE(fireMissile(*player));
    // Two complete-lock launches put both missiles in flight, so no launcher is free.
    ASSERT_TRUE(fireMissile(*player));
    player->lockCounter = 0;
    step();
    EXPECT_EQ(player->lockCounter, 0) << "both launchers are busy";
    makeMissileIdle(*player->missiles[0]);
    // An enemy with a nonzero deathTimer counts as dead even while it is still a candidate.
    enemy->deathTimer = 5;  // a wreck still on the list
    step();
    EXPECT_EQ(player->lockCounter, 0);
    enemy->deathTimer = 0;
    step();
    EXPECT_EQ(player->lockCounter, 1);
}

TEST_F(MissileLockTest, TheLaunchHintComesInTheTeachingMissionOnly) {
    player->missilesLeft = 6;
    input.hintTicks = 60;
    // The step adds one before the hint check, so 200 becomes 201, which is enough outside the
    // teaching mission only if hintMission were set.
    player->lockCounter = 200;
    EXPECT_FALSE(step()) << "lock 201 in an ordinary mission";
    input.hintMission = true;
    player->lockCounter = 199;
    EXPECT_FALSE(step()) << "lock 200 does not exceed 200";
    // The second step raises 200 to 201, and all the other conditions hold here.
    EXPECT_TRUE(step());
    input.hintTicks = 59;
    EXPECT_FALSE(step());
    input.hintTicks = 60;
    player->missilesLeft = 4;
    // Six missiles left allow the hint and four do not; 60 hint ticks allow it and 59 do not.
    EXPECT_FALSE(step());
    player->missilesLeft = 6;
    player->lockCounter = kMissileLockComplete;
    ASSERT_TRUE(fireMissile(*player));
    player->lockCounter = 300;
    EXPECT_FALSE(step()) << "a missile is in flight";
}

TEST_F(MissileLockTest, TheInRangeCallWaitsSixtyTicksAndItsCooldown) {
    enemy->position = {0, 0, 200};
    // With the enemy at 200, sixty steps in range bring no call and the 61st makes it and starts
    // an 800-tick cooldown.
    for (int i = 0; i < 60; ++i) step();
    EXPECT_FALSE(state.inRangeAnnounced);
    step();
    EXPECT_TRUE(state.inRangeAnnounced);
    EXPECT_EQ(state.inRangeCooldown, 800);
    // Away and back: a new call only after the cooldown.
    enemy->position = {0, 0, 400};
    step();
    // Leaving range clears the call at once.
    EXPECT_FALSE(state.inRangeAnnounced);
    enemy->position = {0, 0, 200};
    for (int i = 0; i < 200; ++i) step();
    EXPECT_FALSE(state.inRangeAnnounced);
    state.inRangeCooldown = 1;
    // With the cooldown cut to 1, 62 steps cover its last tick and then the 61 steps the first
    // call needed.
    for (int i = 0; i < 62; ++i) step();
    EXPECT_TRUE(state.inRangeAnnounced);
}

}  // namespace
