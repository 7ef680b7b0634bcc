// Laser guns in a real level: volleys from the gun points at the weapon
// set's rate, charge and refill, bolts against shields and hulls, misses,
// immunity of the shooter, and a ship destroyed and taken out while bolts
// are still flying.
#include <gtest/gtest.h>

#include "ShipFixture.h"
#include "space/Laser.h"

namespace {

// Gun line: offset, scale (bolt width y, length z), texture, hull power,
// shield power, charge.
std::string gun(const std::string& offset, int hullPower = 7, int shieldPower = 10, int charge = 50) {
    // Builds one gun line. The scale columns are fixed, and the last three numbers are hull power,
    // shield power and charge.
    return "gunPosition: " + offset + " 1 0.5 2 Textures/laser.png " + std::to_string(hullPower) + " " +
           std::to_string(shieldPower) + " " + std::to_string(charge) + "\n";
}

// The ship files cover the tests: gunner has three guns and cooldown 4, single and inside have one
// gun and no cooldown, and inside's gun sits within its own box. The carrier brings a docked
// turret, so adding it adds two ships.
class LaserTest : public ShipFixture {
protected:
    void SetUp() override {
        ShipFixture::SetUp();
        writeText("Ships/gunner.ship", "shipModel: Models/box.obj\nlaserCooldown: 4\nlaserSpeed: 1\n" + gun("1 0 3") +
                                           gun("-1 0 3") + gun("0 1 3") + "weaponSet: 0 0 1\n");
        writeText("Ships/single.ship", "shipModel: Models/box.obj\nlaserCooldown: 0\nlaserSpeed: 1\n" + gun("0 0 4"));
        writeText("Ships/inside.ship", "shipModel: Models/box.obj\nlaserCooldown: 0\nlaserSpeed: 1\n" + gun("0 0 1"));
        writeText("Ships/shielded.ship", "shipModel: Models/box.obj\nmaxShield: 15\n");
        writeText("Ships/turret.ship", "shipModel: Models/box.obj\nisTurret: 1\n");
        writeText("Ships/carrier.ship", "shipModel: Models/box.obj\n"
                                        "dockedShip: turret.ship 0 2 0 0 1 0 0 2 0 0 1 0 1 0 -1 0 0\n");
    }

    // Fires one volley and runs the level until the newest bolt of laser 0
    // has gone off or flown 60 ticks; true when it hit something.
    bool shootOnce(Ship& shooter) {
        // Clears the cooldown so the volley fires at once.
        shooter.laserCooldownCounter = 0;
        EXPECT_TRUE(fireLasers(shooter));
        LaserWeapon& laser = lasersOf(shooter)[0];
        // The newest bolt sits one slot before nextBolt, wrapping: when nextBolt is 0 this picks
        // slot kBoltCount - 1.
        const Bolt& bolt = laser.bolts[static_cast<size_t>((laser.nextBolt + LaserWeapon::kBoltCount - 1) %
                                                           LaserWeapon::kBoltCount)];
        // The level runs until the bolt explodes or 60 ticks pass.
        for (int tick = 0; tick < 60 && !bolt.exploded; ++tick) level.update(false);
        return bolt.exploded != 0;
    }
};

TEST_F(LaserTest, HeldFireShootsFromTheSetsGunPointsEveryCooldown) {
    Ship* ship = add("gunner.ship");
    ASSERT_NE(ship, nullptr);
    ASSERT_EQ(lasersOf(*ship).size(), 3u);
    std::vector<int> firedOn;
    // Cooldown 4 lets a volley through every fifth call: ticks 0, 5 and 10.
    for (int tick = 0; tick < 11; ++tick)
        if (fireLasers(*ship)) firedOn.push_back(tick);
    EXPECT_EQ(firedOn, (std::vector<int>{0, 5, 10}));

    const auto& lasers = lasersOf(*ship);
    for (int k = 0; k < 2; ++k) {
        // Three volleys take three bolt slots and three charge from 50, leaving 47. Only guns 0
        // and 1 fire in set 0.
        EXPECT_EQ(lasers[k].nextBolt, 3) << k;
        EXPECT_FLOAT_EQ(lasers[k].charge, 47.0f) << k;
        const Bolt& first = lasers[k].bolts[0];
        EXPECT_TRUE(first.active);
        EXPECT_FLOAT_EQ(first.velocity.z, 1.0f);  // forward at laserSpeed
    }
    EXPECT_FLOAT_EQ(lasers[0].bolts[0].position.x, 1.0f);  // gun 0 at (1, 0, 3) in the ship's frame
    EXPECT_FLOAT_EQ(lasers[0].bolts[0].position.z, 3.0f);
    EXPECT_FLOAT_EQ(lasers[1].bolts[0].position.x, -1.0f);
    EXPECT_FALSE(lasers[2].bolts[0].active) << "gun 2 is outside the current weapon set";

    ship->currentWeaponSet = 3;  // no such set: every laser fires
    ship->laserCooldownCounter = 0;
    ASSERT_TRUE(fireLasers(*ship));
    EXPECT_TRUE(lasers[2].bolts[0].active);
    EXPECT_FLOAT_EQ(lasers[2].bolts[0].position.y, 1.0f);

    // A ship that is detonating fires nothing.
    ship->flightState = Detonating;
    ship->laserCooldownCounter = 0;
    EXPECT_FALSE(fireLasers(*ship));
}

TEST_F(LaserTest, ChargeRunsOutAndRefillsOnlyAfterAQuietSpell) {
    Ship* ship = add("single.ship");
    ASSERT_NE(ship, nullptr);
    LaserWeapon& laser = lasersOf(*ship)[0];
    int shots = 0;
    // Sixty tries with charge 50 and one charge per bolt: fireLasers returns true each time, but
    // nextBolt moves only 50 times.
    for (int i = 0; i < 60; ++i) {
        const int before = laser.nextBolt;
        EXPECT_TRUE(fireLasers(*ship)) << "an empty gun still starts the volley";
        if (laser.nextBolt != before) ++shots;
    }
    EXPECT_EQ(shots, 50);
    EXPECT_FLOAT_EQ(laser.charge, 0.0f);
    // The HUD's LASER figure reads the drained gun.
    EXPECT_FLOAT_EQ(firstLaserCharge(*ship).charge, 0.0f);
    EXPECT_FLOAT_EQ(firstLaserCharge(*ship).maxCharge, 50.0f);

    // Charge stays at 0 for 100 frames, then gains 0.2 on the 101st frame, then climbs to 50 and
    // stops there.
    for (int frame = 0; frame < 100; ++frame) laserFrameStep(*ship);
    EXPECT_FLOAT_EQ(laser.charge, 0.0f);
    laserFrameStep(*ship);
    EXPECT_NEAR(laser.charge, 0.2f, 1e-5f);
    for (int frame = 0; frame < 1000; ++frame) laserFrameStep(*ship);
    EXPECT_FLOAT_EQ(laser.charge, 50.0f) << "capped at the gun's charge";
    EXPECT_FLOAT_EQ(firstLaserCharge(*ship).charge, 50.0f);

    // A gun line with negative powers does no harm, and heals nothing.
    writeText("Ships/odd.ship", "shipModel: Models/box.obj\n" + gun("0 0 4", -5, -5, 0));
    Ship* odd = add("odd.ship", {0, 0, 100});
    ASSERT_NE(odd, nullptr);
    // Negative powers read as 0.
    EXPECT_EQ(lasersOf(*odd)[0].hullPower, 0);
    EXPECT_EQ(lasersOf(*odd)[0].shieldPower, 0);
}

TEST_F(LaserTest, BoltsTakeTheShieldFirstThenTheHull) {
    level.difficulty = 2;  // no scaling
    Ship* shooter = add("single.ship", {0, 0, -40.5f});
    Ship* target = add("shielded.ship", {0, 0, 0});
    ASSERT_NE(shooter, nullptr);
    ASSERT_NE(target, nullptr);
    ASSERT_EQ(target->shield, 15);

    struct Step {
        int shield, hull;
    };
    // shield power 10, hull power 7; the shield is not clamped at 0
    const Step expected[] = {{5, 100}, {-5, 100}, {-5, 93}, {-5, 86}};
    for (const Step& step : expected) {
        ASSERT_TRUE(shootOnce(*shooter));
        EXPECT_EQ(target->shield, step.shield);
        EXPECT_EQ(target->hull, step.hull);
        EXPECT_LE(target->ticksSinceHit, 1);  // it has updated once since
    }
    EXPECT_EQ(shooter->hull, 100);
}

TEST_F(LaserTest, ScaleByDifficultyAndSide) {
    writeText("Ships/heavy.ship", "shipModel: Models/box.obj\nlaserSpeed: 1\nmaxHull: 500\n" + gun("0 0 4", 10, 10));
    struct Case {
        int difficulty;
        bool playerShoots;
        int8_t enemyAllegiance;
        int lost;
    };
    // Power 10 on each row. On difficulty 1, a player hit loses 5 and an enemy hit loses 20,
    // unless the enemy's allegiance is -1, then 10. Difficulty 2 is 10 either way, and on
    // difficulty 0 the player's bolt does 20.
    const Case cases[] = {{1, false, 0, 5}, {1, true, 0, 20}, {1, true, -1, 10},
                          {2, false, 0, 10}, {2, true, 0, 10}, {0, true, 0, 20}};
    for (const Case& c : cases) {
        level.clearLevel();
        level.difficulty = c.difficulty;
        Ship* player = add("heavy.ship", {0, 0, -40.5f});
        Ship* enemy = add("heavy.ship", {0, 0, 0});
        ASSERT_NE(player, nullptr);
        ASSERT_NE(enemy, nullptr);
        player->forward = {0, 0, 1};
        enemy->forward = {0, 0, -1};
        enemy->side = {1, 0, 0};
        level.setPlayerShip(player);
        enemy->allegiance = c.enemyAllegiance;
        Ship& shooter = c.playerShoots ? *player : *enemy;
        Ship& hit = c.playerShoots ? *enemy : *player;
        ASSERT_TRUE(shootOnce(shooter));
        EXPECT_EQ(hit.maxHull - hit.hull, c.lost)
            << "difficulty " << c.difficulty << " player shoots " << c.playerShoots;
    }
}

// A collision deals 300. A shield of 120 takes 120 and the hull the other 180, so 1000 becomes
// 820. A shield of 400 takes all 300 and keeps 100.
TEST_F(LaserTest, CollisionHitsSpendTheShieldFirst) {
    Ship* ship = add("shielded.ship");
    ASSERT_NE(ship, nullptr);
    ship->maxHull = ship->hull = 1000;
    ship->shield = 120;
    takeDamage(*ship, nullptr, -1, 0, 1.0f);
    EXPECT_EQ(ship->shield, 0);
    EXPECT_EQ(ship->hull, 820);
    ship->shield = 400;
    takeDamage(*ship, nullptr, -1, 0, 1.0f);
    EXPECT_EQ(ship->shield, 100);
    EXPECT_EQ(ship->hull, 820);
}

TEST_F(LaserTest, BoltsPassBesideAShipAndNeverHitTheirOwn) {
    Ship* shooter = add("single.ship", {0, 0, -40.5f});
    Ship* beside = add("fighter.ship", {12, 0, 0});
    ASSERT_NE(shooter, nullptr);
    ASSERT_NE(beside, nullptr);
    // A target 12 to the side is missed, and the missed bolt stays active.
    EXPECT_FALSE(shootOnce(*shooter));
    EXPECT_EQ(beside->hull, 100);
    EXPECT_TRUE(lasersOf(*shooter)[0].bolts[0].active) << "a bolt flies on until its slot is reused";

    Ship* inside = add("inside.ship", {0, 500, 0});  // fires from inside its own hull
    ASSERT_NE(inside, nullptr);
    // A bolt starting inside the shooter's own hull never hits it.
    EXPECT_FALSE(shootOnce(*inside));
    EXPECT_EQ(inside->hull, 100);
}

TEST_F(LaserTest, DestroyedShipDiesWithItsTurretsAndLeavesNoReferences) {
    level.difficulty = 2;
    writeText("Ships/killer.ship", "shipModel: Models/box.obj\nlaserCooldown: 0\nlaserSpeed: 1\n" + gun("0 0 4", 60));
    // Power 60 against hull 100 leaves 40 after one bolt, and the second destroys it.
    Ship* player = add("killer.ship", {0, 0, -40.5f});
    Ship* carrier = add("carrier.ship", {0, 0, 0});
    ASSERT_NE(player, nullptr);
    ASSERT_NE(carrier, nullptr);
    ASSERT_EQ(level.ships.size(), 3u);
    Ship* turret = level.ships[2].get();
    ASSERT_EQ(turret->carrier, carrier);
    level.setPlayerShip(player);
    carrier->allegiance = 0;
    player->target = carrier;
    player->missileTarget = carrier;
    level.targetCandidates = {carrier, turret};

    // The kill must clear the target, the missile target and the candidate list, and the turret
    // must start dying too.
    ASSERT_TRUE(shootOnce(*player));
    EXPECT_EQ(carrier->hull, 40);
    EXPECT_EQ(carrier->deathTimer, 0);
    ASSERT_TRUE(shootOnce(*player));
    EXPECT_GE(carrier->deathTimer, 1);
    EXPECT_EQ(carrier->flightState, Detonating);
    EXPECT_TRUE(carrier->killed);
    EXPECT_EQ(carrier->killerId, player->shipId);
    EXPECT_GE(turret->deathTimer, 1) << "the turret dies with its carrier";
    EXPECT_EQ(player->target, nullptr);
    EXPECT_EQ(player->missileTarget, nullptr);
    EXPECT_TRUE(level.targetCandidates.empty());

    // Bolts pass through the wreck; a ram still changes its numbers but
    // does not kill it twice.
    const int hull = carrier->hull;
    carrier->killerId = -1;
    takeDamage(*carrier, player, -1, 0, 1.0f);
    // The ram still takes 300, but killerId stays -1, so the kill is not recorded twice.
    EXPECT_EQ(carrier->hull, hull - 300);
    EXPECT_EQ(carrier->killerId, -1);

    // Taken out with the player's bolts still flying through where it was.
    level.removeShip(carrier);
    EXPECT_EQ(level.ships.size(), 1u);
    // The player's bolts fly through where the carrier was, and nothing hits the player.
    for (int i = 0; i < 3; ++i) shootOnce(*player);
    EXPECT_EQ(player->hull, 100);
}

TEST_F(LaserTest, ImpactSizeGrowsWithTheDamageDone) {
    struct Case {
        int difficulty, power;
        float impact;
    };
    // Rookie: damage / 10; otherwise min(d, 10) / 10 + ln(max(d - 10, 1))^2 / 10.
    const Case cases[] = {{0, 7, 0.7f}, {0, 30, 3.0f}, {2, 7, 0.7f}, {2, 11, 1.0f}, {2, 30, 1.0f + 0.8974f},
                          {2, 0, 0.0f}};
    for (const Case& c : cases) {
        level.clearLevel();
        level.difficulty = c.difficulty;
        writeText("Ships/hitter.ship",
                  "shipModel: Models/box.obj\nlaserCooldown: 0\nlaserSpeed: 1\n" + gun("0 0 4", c.power, c.power));
        Ship* shooter = add("hitter.ship", {0, 0, -40.5f});
        Ship* target = add("fighter.ship", {0, 0, 0});
        ASSERT_TRUE(shooter && target);
        target->allegiance = -1;  // scale 1 on every difficulty
        ASSERT_TRUE(shootOnce(*shooter));
        EXPECT_NEAR(lasersOf(*shooter)[0].bolts[0].impactSize, c.impact, 1e-3f)
            << "difficulty " << c.difficulty << " power " << c.power;
    }
}

TEST_F(LaserTest, AfterAKillThePlayerTargetsTheNextCandidate) {
    level.difficulty = 2;
    writeText("Ships/killer.ship", "shipModel: Models/box.obj\nlaserCooldown: 0\nlaserSpeed: 1\n" + gun("0 0 4", 200));
    Ship* player = add("killer.ship", {0, 0, -40.5f});
    Ship* a = add("fighter.ship", {0, 0, 0});
    Ship* b = add("fighter.ship", {0, 300, 0});
    Ship* c = add("fighter.ship", {0, 600, 0});
    ASSERT_TRUE(player && a && b && c);
    level.setPlayerShip(player);
    level.targetCandidates = {b, a, c};
    player->target = a;
    player->lockCounter = 80;
    // The candidates are b, a, c and the target is a, so the next is c. After a dies the list is
    // b, c, and c wraps to b.
    EXPECT_EQ(nextTarget(level), c);
    ASSERT_TRUE(shootOnce(*player));
    ASSERT_GE(a->deathTimer, 1);
    EXPECT_EQ(player->target, c) << "the one after it in the list";
    EXPECT_EQ(player->lockCounter, 0);
    EXPECT_EQ(level.targetCandidates, (std::vector<Ship*>{b, c}));

    // Last in the list wraps to the first; a target off the list has no next.
    EXPECT_EQ(nextTarget(level), b);
    // A target that is not in the list gives no next, while no target at all gives the first
    // candidate.
    player->target = player;
    EXPECT_EQ(nextTarget(level), nullptr);
    player->target = nullptr;
    EXPECT_EQ(nextTarget(level), b);
    level.targetCandidates.clear();
    EXPECT_EQ(nextTarget(level), nullptr);

    // The only candidate dying leaves no target.
    c->position = {0, 0, 0};
    level.targetCandidates = {c};
    player->target = c;
    ASSERT_TRUE(shootOnce(*player));
    ASSERT_GE(c->deathTimer, 1);
    EXPECT_EQ(player->target, nullptr);
}

// A hit turns an AI ship on patrol (mode 3) to attack mode 0, aimed at the shooter, with a timer
// of at least 200.
TEST_F(LaserTest, APatrollingAiShipTurnsOnItsAttackerWhenHit) {
    Ship* shooter = add("single.ship", {0, 0, -40.5f});
    Ship* ai = add("shielded.ship", {0, 0, 0});
    ASSERT_TRUE(shooter && ai);
    shooter->allegiance = 1;
    ai->allegiance = 2;
    ai->aiControlled = 1;
    ai->aiMode = 3;
    ai->aiTimer = 5;
    takeDamage(*ai, shooter, -1, 0, 1.0f);
    EXPECT_EQ(ai->aiMode, 0) << "attacking";
    EXPECT_EQ(ai->target, shooter);
    EXPECT_GE(ai->aiTimer, 200);
}

}  // namespace
