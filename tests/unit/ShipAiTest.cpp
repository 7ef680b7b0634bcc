// The ship AI in a real level: whom it picks, when patrols turn into fights,
// the firing cone and bursts, escorts over a station, the jump-out flight
// and the turn law.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ShipFixture.h"
#include "math/Random.h"
#include "space/Laser.h"
#include "space/ShipAi.h"

namespace {

// Gun line shared by the gunner and turret files. The first three numbers are the gun offset (0 0
// 3). The last of the trailing three sets the maximum charge, as the ship file tests show with "5
// 6 7" giving 7.
const std::string kGun = "gunPosition: 0 0 3 1 0.5 2 Textures/laser.png 7 10 50\n";

class ShipAiTest : public ShipFixture {
protected:
    // Resetting the game random generator makes chance-driven choices, such as the one-in-ten
    // ambush, repeat the same way on every run.
    void SetUp() override {
        ShipFixture::SetUp();
        resetGameRandom();
        // A laserCooldown of 0 lets the gun fire on every tick, which the burst test relies on to
        // count ten shots in ten ticks.
        writeText("Ships/gunner.ship", "shipModel: Models/box.obj\nlaserCooldown: 0\n" + kGun);
        writeText("Ships/gunturret.ship", "shipModel: Models/box.obj\nisTurret: 1\nlaserCooldown: 0\n" + kGun);
        writeText("Ships/base.ship", "shipModel: Models/station.obj\ndockingStation: 0 40 0 10 20 10\n");
        // The escort rule recognises this station by its model path. The routine-four test later
        // swaps the path to show that a station of another name is ignored.
        writeText("Models/icarus.obj", boxObj(60.0f, 30.0f, 100.0f));
        writeText("Ships/icarus.ship", "shipModel: Models/icarus.obj\ndockingStation: 0 40 0 10 20 10\n");
        // The docked turret sits at offset 0 32 0. The mounted-turret test checks that the turret
        // stays exactly at that point of the carrier.
        writeText("Ships/gunbase.ship", "shipModel: Models/station.obj\ndockingStation: 0 40 0 10 20 10\n"
                                        "dockedShip: gunturret.ship 0 32 0 0 1 0 0 2 0 0 1 0 1 0 -1 0 0\n");
    }

    // An AI ship of side `side`, patrolling.
    Ship* ai(const std::string& file, Vector3 at, int side, int routine = 0) {
        Ship* s = add(file, at);
        // ASSERT_* cannot be used in a function that returns a pointer, so a failed add is only
        // reported and nullptr is handed back.
        EXPECT_NE(s, nullptr);
        if (s == nullptr) return nullptr;
        // Marks the ship as AI-flown and sets its side and routine. The default routine 0 is the
        // plain patrol used by most tests.
        s->aiControlled = 1;
        s->setAllegiance(static_cast<int8_t>(side));
        s->aiRoutine = routine;
        return s;
    }

    // True if any laser of the ship has a live bolt, so it reports any firing whose bolts are
    // still in flight.
    static bool firedAny(Ship& ship) {
        for (const LaserWeapon& w : lasersOf(ship))
            for (const Bolt& b : w.bolts)
                if (b.active) return true;
        return false;
    }
};

TEST_F(ShipAiTest, TargetsArePickedFromOtherSidesAndNeverNeutral) {
    Ship* hunter = ai("fighter.ship", {0, 0, 0}, 1);
    // Bystanders that do not fly themselves.
    Ship* neutral = ai("fighter.ship", {0, 0, 50}, -1);
    Ship* friendly = ai("fighter.ship", {0, 0, 60}, 1);
    // Zeroing aiControlled keeps both bystanders from flying or choosing targets of their own.
    neutral->aiControlled = friendly->aiControlled = 0;
    // Side -1 and the hunter's own side 1 are both passed over, so the hunter finds nothing.
    selectTarget(*hunter);
    EXPECT_EQ(hunter->target, nullptr) << "neutral and friendly ships are no targets";

    // Without a target the ship patrols out and back around its home.
    std::vector<int> modes;
    for (int tick = 0; tick < 2000; ++tick) {
        level.update(false);
        // Only changes of mode are recorded, so modes is the sequence of distinct phases. Four
        // entries mean at least three switches between going out and coming home.
        if (modes.empty() || modes.back() != hunter->aiMode) modes.push_back(hunter->aiMode);
        ASSERT_EQ(hunter->target, nullptr);
    }
    ASSERT_GE(modes.size(), 4u);
    for (int mode : modes) EXPECT_TRUE(mode == AiPatrolOut || mode == AiReturnHome) << mode;
    EXPECT_LT(length(hunter->position - hunter->homePosition), 2000.0f);

    // Fighters come first, nearest wins; stations, turrets and wrecks only
    // when no fighter is left, and a wreck never.
    Ship* station = ai("base.ship", {0, 0, 400}, 2);
    Ship* turret = ai("gunturret.ship", {0, 0, 200}, 2);
    Ship* wreck = ai("fighter.ship", {0, 0, 100}, 2);
    Ship* far = ai("fighter.ship", {0, 900, 0}, 0);
    Ship* near = ai("fighter.ship", {0, -800, 0}, 2);
    // The patrol moved the hunter, so it is put back at the origin. Distances are then: wreck 100,
    // turret 200, station 400, near 800, far 900.
    hunter->position = {0, 0, 0};
    explode(*wreck);
    selectTarget(*hunter);
    // Near, a fighter at 800, wins although the turret (200) and station (400) are closer, because
    // fighters come first. Side 0 counts as an enemy here, as far's later selection shows.
    EXPECT_EQ(hunter->target, near);
    near->flightState = Detonating;
    // A detonating ship drops out, so far (900) is the only fighter left.
    selectTarget(*hunter);
    EXPECT_EQ(hunter->target, far);
    far->flightState = Dormant;
    // A dormant ship is skipped too, so the search falls back to the non-fighters. The wreck at
    // 100 is nearer than the turret at 200 but is passed over.
    selectTarget(*hunter);
    EXPECT_EQ(hunter->target, turret) << "the nearest of the rest, dormant and dying ships aside";
    turret->setAllegiance(1);
    // With the turret now on the hunter's side, the station at 400 is all that remains.
    selectTarget(*hunter);
    EXPECT_EQ(hunter->target, station);
}

TEST_F(ShipAiTest, ALonePatrolTurnsRoundOnItsOwnTrackAndStaysNearHome) {
    Ship* ship = ai("fighter.ship", {100, 0, 0}, 1);
    float farthest = 0.0f;
    int returns = 0;
    for (int tick = 0; tick < 3000; ++tick) {
        const int before = ship->aiMode;
        level.update(false);
        farthest = std::max(farthest, length(ship->position - ship->homePosition));
        // Counts each switch from going out to coming home within the tick.
        returns += before == AiPatrolOut && ship->aiMode == AiReturnHome;
    }
    EXPECT_GE(returns, 2);
    // Out for at most 399 ticks at 6 units a tick, then back.
    EXPECT_LT(farthest, 3000.0f);

    // Exactly behind, the nose pulls up rather than holding still.
    ship->angularVelocity = {};
    // A desired direction exactly opposite the nose gives no turn axis of its own. The ship must
    // still pick one and pitch up at 0.8 times its rotation speed, the same rate as a straight-up
    // request in the turn-law test.
    ship->desiredDirection = -ship->forward;
    steerTowards(*ship);
    EXPECT_NEAR(ship->angularThrust.x, 0.8f * ship->rotationSpeed, 1e-7f);
}

TEST_F(ShipAiTest, PatrolsEngageOnlyInsideTheirRange) {
    struct Case {
        int routine;
        float distance;
        bool engages;
    };
    // 1499 engages and 1500 does not, so the range check is strictly below 1500 for routines 0 and
    // 2. Routines 5 and 4 do not engage even at 100.
    const Case cases[] = {{0, 1499, true}, {0, 1500, false}, {2, 1499, true}, {5, 100, false}, {4, 100, false}};
    for (const Case& c : cases) {
        level.clearLevel();
        Ship* ship = ai("fighter.ship", {0, 0, 0}, 1, c.routine);
        Ship* enemy = ai("fighter.ship", {0, 0, c.distance}, 2);
        // Each enemy is also made the player ship.
        level.setPlayerShip(enemy);
        selectTarget(*ship);
        ASSERT_EQ(ship->target, enemy);
        ship->aiMode = AiPatrolOut;
        // A full timer keeps the patrol phase from ending on this tick, so only the engage rule
        // can change the mode. A timer of 0 ends a phase, as the attack-phase test shows.
        ship->aiTimer = 300;
        aiTick(*ship);
        EXPECT_EQ(ship->aiMode, c.engages ? AiAttack : AiPatrolOut) << c.routine << " at " << c.distance;
    }

    // Routine 3 ambushes only close by, and at a chance of one in ten.
    level.clearLevel();
    Ship* ambusher = ai("fighter.ship", {0, 0, 0}, 1, 3);
    Ship* enemy = ai("fighter.ship", {0, 0, 299}, 2);
    selectTarget(*ambusher);
    ambusher->aiMode = AiPatrolOut;
    int ticks = 0;
    // Up to 200 tries at one in ten. With the seeded generator the outcome is fixed, and a miss in
    // all of them would have a chance of 0.9^200.
    for (; ticks < 200 && ambusher->aiMode != AiAttack; ++ticks) {
        ambusher->aiTimer = 300;
        aiTick(*ambusher);
    }
    EXPECT_EQ(ambusher->aiMode, AiAttack);
    // ... and drops back to patrol once the enemy is farther than 300.
    enemy->position = {0, 0, 301};
    for (ticks = 0; ticks < 200 && ambusher->aiMode == AiAttack; ++ticks) {
        ambusher->aiTimer = 300;
        aiTick(*ambusher);
    }
    EXPECT_EQ(ambusher->aiMode, AiPatrolOut);
}

TEST_F(ShipAiTest, OutsideTheFiringConeNothingFiresAndBurstsHold) {
    Ship* ship = ai("gunner.ship", {0, 0, 0}, 1);
    // The enemy is behind the ship. With side along -x, an x of -100 puts it to the right.
    Ship* enemy = ai("fighter.ship", {-100, 0, -500}, 2);  // behind, a little to the right
    ship->target = enemy;
    ship->aiMode = AiAttack;
    // Nonzero burst counters that must stay unchanged: outside the cone neither the firing count
    // nor the pause counts down.
    ship->burstTicks = 4;
    ship->burstPause = 3;
    for (int tick = 0; tick < 50; ++tick) {
        // The timer is refreshed each tick so the attack phase never ends during the loop.
        ship->aiTimer = 300;
        aiTick(*ship);
    }
    EXPECT_FALSE(firedAny(*ship));
    EXPECT_EQ(ship->burstTicks, 4);
    EXPECT_EQ(ship->burstPause, 3);
    EXPECT_NE(ship->angularThrust.y, 0.0f) << "it turns to bring the target round";
}

TEST_F(ShipAiTest, BurstsFireTenTicksThenPauseByDistanceHalvedForTurrets) {
    struct Case {
        const char* file;
        float distance;
        int pause;
    };
    // Expected pauses are 10 at 1000 and 6 at 650, which matches the distance divided by 100 and
    // truncated. Turrets get half of that, truncated: 5 and 3.
    const Case cases[] = {{"gunner.ship", 1000, 10}, {"gunturret.ship", 1000, 5}, {"gunner.ship", 650, 6},
                          {"gunturret.ship", 650, 3}};
    for (const Case& c : cases) {
        level.clearLevel();
        Ship* ship = ai(c.file, {0, 0, 0}, 1);
        Ship* enemy = ai("fighter.ship", {0, 0, c.distance}, 2);
        ship->target = enemy;
        ship->aiMode = AiAttack;
        // A timer of 1000 outlasts the ten firing ticks and the pause that follows, so the attack
        // phase does not end midway.
        ship->aiTimer = 1000;
        ship->burstTicks = 10;
        int fired = 0;
        for (int tick = 0; tick < 10; ++tick) {
            // nextBolt moves on each time a bolt is fired, so comparing it before and after a tick
            // counts shots.
            const int before = lasersOf(*ship)[0].nextBolt;
            aiTick(*ship);
            fired += lasersOf(*ship)[0].nextBolt != before;
        }
        EXPECT_EQ(fired, 10) << c.file;
        EXPECT_EQ(ship->burstTicks, 0);
        EXPECT_EQ(ship->burstPause, c.pause) << c.file << " at " << c.distance;
        // After pause − 1 more ticks the burst is still empty. The very next tick refills it to
        // 10.
        for (int tick = 0; tick < c.pause - 1; ++tick) aiTick(*ship);
        EXPECT_EQ(ship->burstTicks, 0) << "still pausing";
        aiTick(*ship);
        EXPECT_EQ(ship->burstTicks, 10) << "the next burst is due";
    }
}

TEST_F(ShipAiTest, AMountedTurretTurnsToItsTargetAndFires) {
    Ship* carrier = add("gunbase.ship", {0, 0, 0});
    ASSERT_NE(carrier, nullptr);
    // The carrier file docks one turret, which the level adds as the second ship.
    ASSERT_EQ(level.ships.size(), 2u);
    Ship* turret = level.ships[1].get();
    ASSERT_TRUE(turret->isTurret);
    ASSERT_EQ(turret->flightState, Attached);
    Ship* enemy = ai("fighter.ship", {400, 150, 300}, 2);
    enemy->aiControlled = 0;  // holds still
    // The whole level is updated, so the turret must choose its target on its own rather than have
    // one set.
    for (int tick = 0; tick < 400; ++tick) level.update(false);
    EXPECT_EQ(turret->target, enemy);
    const Vector3 to = normalised(enemy->position - turret->position);
    // A dot product above 0.95 means the nose is within about 18 degrees of the line to the enemy.
    EXPECT_GT(dot(turret->forward, to), 0.95f);
    EXPECT_TRUE(firedAny(*turret));
    EXPECT_LT(enemy->hull + enemy->shield, 100) << "and hits";
    // Exact equality: the turret is placed at its mount point through the carrier's transform, not
    // flown there.
    EXPECT_EQ(length(turret->position - carrier->localToWorld({0, 32, 0})), 0.0f) << "without leaving its mount";
}

TEST_F(ShipAiTest, AimSkillCollapsesOnTheFirstAttackTickAndRecoversByDifficulty) {
    struct Case {
        int difficulty;
        float afterTen;
    };
    // After ten more ticks the rookie stays at 0, the veteran reaches 0.055 and the ace 0.22, four
    // times the veteran.
    const Case cases[] = {{AiRookie, 0.0f}, {AiVeteran, 0.055f}, {AiAce, 0.22f}};
    for (const Case& c : cases) {
        level.clearLevel();
        level.difficulty = c.difficulty;
        Ship* ship = ai("fighter.ship", {0, 0, 0}, 1);
        Ship* enemy = ai("fighter.ship", {0, 0, 600}, 2);
        ship->target = enemy;
        ship->aiMode = AiAttack;
        ship->aiTimer = 300;
        aiTick(*ship);
        EXPECT_EQ(ship->aimSkill, 0.0f) << "a never-seen target counts as a full turn";
        for (int tick = 0; tick < 10; ++tick) aiTick(*ship);
        EXPECT_NEAR(ship->aimSkill, c.afterTen, 1e-4f) << c.difficulty;
        // A turning target spoils the aim at once.
        enemy->forward = normalised(Vector3{1, 0, 1});
        aiTick(*ship);
        EXPECT_LE(ship->aimSkill, c.afterTen * 0.7f);
    }
}

TEST_F(ShipAiTest, AttackPhasesEndByRoutineAndDifficulty) {
    struct Case {
        int routine, difficulty, mode;
    };
    // When the timer runs out, routines 0, 1 and 4, and routine 2 at veteran, drop to wandering.
    // Routine 2 at ace, routine 3 at rookie and routine 7 at ace stay in the fight.
    const Case cases[] = {{0, AiVeteran, AiWander}, {1, AiAce, AiWander},   {2, AiVeteran, AiWander},
                          {2, AiAce, AiAttack},     {3, AiRookie, AiAttack}, {4, AiVeteran, AiWander},
                          {7, AiAce, AiAttack}};
    for (const Case& c : cases) {
        level.clearLevel();
        level.difficulty = c.difficulty;
        Ship* ship = ai("fighter.ship", {0, 0, 0}, 1, c.routine);
        Ship* enemy = ai("fighter.ship", {0, 0, 200}, 2);
        level.setPlayerShip(enemy);
        ship->target = enemy;
        ship->aiMode = AiAttack;
        // A zero timer makes this tick the end of the attack phase.
        ship->aiTimer = 0;
        aiTick(*ship);
        EXPECT_EQ(ship->aiMode, c.mode) << "routine " << c.routine << " difficulty " << c.difficulty;
        // Whatever the next mode, a fresh timer is drawn in [200, 400).
        EXPECT_GE(ship->aiTimer, 200);
        EXPECT_LT(ship->aiTimer, 400);
    }
}

TEST_F(ShipAiTest, RoutineFourKeepsAboveAnIcarusStation) {
    Ship* station = add("icarus.ship", {0, 0, 0});
    Ship* player = add("fighter.ship", {0, 0, 3000});
    level.setPlayerShip(player);
    // Starts just below height 6. The test's own note calls this the upper fifth.
    Ship* escort = ai("fighter.ship", {0, 5, 200}, 1, 4);  // below the upper fifth (y 6)
    selectTarget(*escort);
    ASSERT_EQ(escort->target, player);
    escort->aiMode = AiAttack;
    // Ticks until the escort leaves to take up a point, with the timer kept full so the attack
    // phase does not end first.
    for (int tick = 0; tick < 200 && escort->aiMode != AiGoToPoint; ++tick) {
        escort->aiTimer = 300;
        aiTick(*escort);
    }
    EXPECT_EQ(escort->escortShip, station);
    ASSERT_EQ(escort->aiMode, AiGoToPoint);
    // The point's height is 30, the height given to the icarus model's box, plus 300 above it.
    EXPECT_NEAR(escort->targetPosition.y, 30.0f + 300.0f, 1e-3f);

    // It flies there and takes up the fight within 100 of the point.
    int ticks = 0;
    // The level now flies the ship. The fight resumes once it is within 100 of the point.
    for (; ticks < 3000 && escort->aiMode == AiGoToPoint; ++ticks) level.update(false);
    EXPECT_EQ(escort->aiMode, AiAttack);
    // The extra 7 leaves room for the last tick's travel, about 6 units at flight speed.
    EXPECT_LT(length(escort->position - escort->targetPosition), 100.0f + 7.0f);

    // Above the station it is left alone; a station of another name is no escort.
    Ship* high = ai("fighter.ship", {0, 7, 200}, 1, 4);
    high->target = player;
    high->aiMode = AiAttack;
    // This ship starts far below the station. By the time it runs, the station's model path no
    // longer names the icarus model, so no escort is chosen.
    Ship* other = ai("fighter.ship", {0, -500, 0}, 1, 4);
    other->target = player;
    other->aiMode = AiAttack;
    station->modelPath = "Models/station.obj";
    for (int tick = 0; tick < 100; ++tick) {
        high->aiTimer = other->aiTimer = 300;
        aiTick(*high);
        aiTick(*other);
    }
    EXPECT_EQ(high->aiMode, AiAttack);
    EXPECT_EQ(other->aiMode, AiAttack);
    EXPECT_EQ(other->escortShip, nullptr);
}

TEST_F(ShipAiTest, ANegativeRoutineTurnsThenLeavesAtJumpSpeed) {
    Ship* ship = ai("fighter.ship", {0, 0, 0}, 1, -1);
    // With side along -x, +x lies to the ship's left.
    ship->desiredDirection = {1, 0, 0};  // to the ship's left
    std::vector<float> steps;
    Vector3 last = ship->position;
    for (int tick = 0; tick < 300; ++tick) {
        level.update(false);
        steps.push_back(length(ship->position - last));
        last = ship->position;
    }
    for (int tick = 0; tick < 10; ++tick) EXPECT_LT(steps[tick], 10.0f) << "it turns first, at flight speed";
    // From tick 200 on, each tick covers about 100 units, the jump speed.
    for (int tick = 200; tick < 300; ++tick) EXPECT_NEAR(steps[tick], 100.0f, 0.5f) << tick;
    EXPECT_GT(dot(ship->forward, {1, 0, 0}), 0.99f);
    // The routine leaves the mode it was created with untouched.
    EXPECT_EQ(ship->aiMode, AiPatrolOut) << "nothing else of the AI runs";
}

TEST_F(ShipAiTest, TheTurnLawPointsTheNoseAtTheDesiredDirection) {
    Ship* ship = ai("fighter.ship", {0, 0, 0}, 1);
    const float r = ship->rotationSpeed;
    struct Case {
        Vector3 desired;
        bool missile;
        float pitch, yaw;  // expected angularThrust x, y
    };
    // up = +y, side = -x: a component along side is to the right.
    const Case cases[] = {
        {{0, 1, 0}, false, 0.8f * r, 0.0f},   {{0, -1, 0}, false, -r, 0.0f},
        {{-1, 0, 0}, false, 0.0f, -0.8f * r}, {{1, 0, 0}, false, 0.0f, r},
        {{0, 1, 0}, true, r, 0.0f},           {{-1, 0, 0}, true, 0.0f, -r},
        {{0, 0.02f, 1}, false, 0.4f * r, 0.0f},
    };
    // Outside missile mode, pulling up and turning right get 0.8 of the full rate, while down and
    // left get the full rate. Missiles turn at the full rate in every direction. A small upward
    // offset of 0.02 gives 0.4 of the rate.
    for (const Case& c : cases) {
        ship->aiMode = c.missile ? AiMissile : AiAttack;
        // The angular velocity is cleared so that no damping against the present rate enters these
        // cases.
        ship->angularVelocity = {};
        ship->desiredDirection = c.desired;
        steerTowards(*ship);
        EXPECT_NEAR(ship->angularThrust.x, c.pitch, 1e-7f) << c.desired.x << ' ' << c.desired.y;
        EXPECT_NEAR(ship->angularThrust.y, c.yaw, 1e-7f) << c.desired.x << ' ' << c.desired.y;
    }
    // Near the aim the turn is damped against the present rate.
    ship->aiMode = AiAttack;
    ship->desiredDirection = {0, 0, 1};
    ship->angularVelocity = {0.01f, -0.02f, 0};
    steerTowards(*ship);
    // The aim is already on target, so the thrust is −0.6 times the current rate: −0.006 in pitch
    // and 0.012 in yaw.
    EXPECT_NEAR(ship->angularThrust.x, -0.01f * 0.6f, 1e-7f);
    EXPECT_NEAR(ship->angularThrust.y, 0.02f * 0.6f, 1e-7f);

    // Flown for real, the nose comes round to a point up and to the right.
    const Vector3 goal = normalised(Vector3{-1, 1, 1});
    ship->angularVelocity = {};
    ship->aiMode = AiGoToPoint;
    // The point is so far away that the direction to it barely changes while the ship moves.
    ship->targetPosition = goal * 100000.0f;
    for (int tick = 0; tick < 200; ++tick) {
        ship->aiTimer = 300;
        level.update(false);
    }
    EXPECT_GT(dot(ship->forward, goal), 0.99f);
}

TEST_F(ShipAiTest, DormantShipsWaitAndTheNearestAttackerOfThePlayerIsNoted) {
    Ship* player = add("fighter.ship", {0, 0, 0});
    level.setPlayerShip(player);
    Ship* sleeper = ai("fighter.ship", {0, 0, 100}, 1);
    // A dormant ship must not move or choose targets, but it still counts ticks.
    sleeper->flightState = Dormant;
    Ship* near = ai("fighter.ship", {0, 0, 300}, 1);
    Ship* far = ai("fighter.ship", {0, 0, 700}, 1);
    // Two attackers of the player, at 300 and 700.
    for (Ship* s : {near, far}) {
        s->target = player;
        s->aiMode = AiAttack;
        s->aiTimer = 300;
    }
    level.update(false);
    EXPECT_EQ(sleeper->aiMode, AiPatrolOut);
    EXPECT_EQ(sleeper->target, nullptr);
    EXPECT_EQ(sleeper->position.z, 100.0f);
    EXPECT_EQ(sleeper->aiTicks, 1) << "the tick still counts";
    // The player's engagedBy is recomputed on every update as the nearest ship attacking it.
    EXPECT_EQ(player->engagedBy, near);
    // Once near stops attacking, far becomes the nearest attacker.
    near->aiMode = AiWander;
    level.update(false);
    EXPECT_EQ(player->engagedBy, far);
    far->aiMode = AiWander;
    near->aiMode = AiWander;
    level.update(false);
    EXPECT_EQ(player->engagedBy, nullptr);
}

}  // namespace
