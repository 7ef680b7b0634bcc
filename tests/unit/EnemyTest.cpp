// Interior enemies: the shipped enemy files and models, the file's reader and
// writer, damage by difficulty, the shield, the idle wait, firing, the
// turret's mount and the shots in both directions through the enemies' step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "interior/Body.h"
#include "interior/Enemy.h"
#include "interior/EnemyFile.h"
#include "interior/EnemyMotion.h"
#include "interior/EnemySetUp.h"
#include "interior/EnemyTick.h"
#include "interior/EnemyUpdate.h"
#include "interior/HitDamage.h"
#include "interior/InteriorFile.h"
#include "interior/InteriorTick.h"
#include "interior/ShipInterior.h"
#include "math/Random.h"
#include "render/ObjModel.h"
#include "support/BoxPlatforms.h"
#include "support/GameFolderLinks.h"
#include "support/TempFolder.h"
#include "ShipFixture.h"

namespace {

int soundsOf(const EnemyEvents& events, int effect) {
    return static_cast<int>(std::count_if(events.sounds.begin(), events.sounds.end(),
                                          [&](const InteriorSound& s) { return s.effect == effect; }));
}

class EnemyTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetGameRandom();
        // The models are read where they are built; the enemy files are
        // copied, as some tests write beside them.
        linkGameFolders({"Models"});
        const std::filesystem::path shipped = std::filesystem::path(builtGameDir()) / "Enemies";
        if (!std::filesystem::exists(shipped / "soldier")) GTEST_SKIP() << "game folder not built";
        std::filesystem::copy(shipped, "Enemies");
    }

    Enemy& place(const std::string& path, const Vector3& at, int turretSide = 0) {
        Enemy* e = interior.addEnemy(path, at, turretSide);
        if (e == nullptr) throw std::runtime_error("enemy not made: " + path);
        return *e;
    }

    void addBox(const Vector3& lo, const Vector3& hi) { addBoxPlatform(interior.platforms, *cube_, lo, hi); }

    void run(Enemy& e, int ticks) {
        for (int i = 0; i < ticks; ++i) enemyTick(e, interior.platforms, events);
    }

    // An enemy facing +z that attacks for a long while.
    static void attack(Enemy& e, const playerBase& target) {
        e.setTarget(&target);
        e.state = Enemy::Attacking;
        e.stateTimer = 10000;
    }

    TempFolder folder;
    std::unique_ptr<ObjModel> cube_ = unitCubeModel();
    ShipInterior interior;
    Body player;
    EnemyEvents events;
};

TEST_F(EnemyTest, ShippedEnemiesAreMadeWithModelGunsAndShield) {
    const Enemy& soldier = place("Enemies/soldier", {0, 0, 0});
    ASSERT_NE(soldier.model, nullptr);
    EXPECT_EQ(soldier.sourcePath, "Enemies/soldier");
    EXPECT_NEAR(soldier.boundsMin.y, -2.5f, 1e-3f);  // stands on the floor as the body does
    ASSERT_EQ(soldier.weapons.size(), 1u);
    const HandWeapon& gun = soldier.weapons[0];
    EXPECT_EQ(gun.projectileSpeed, 6.0f);
    EXPECT_EQ(gun.fireInterval, 2);
    EXPECT_EQ(gun.ammo, 10000.0f);
    EXPECT_EQ(gun.spriteStyle, 0);
    EXPECT_EQ(gun.streakSize, soldier.guns[0]->scale);
    EXPECT_NE(soldier.exhaustModel, nullptr);
    EXPECT_EQ(soldier.shieldBubble, nullptr);
    EXPECT_EQ(soldier.hull, 100);

    const Enemy& drone = place("Enemies/drone", {0, 0, 0});
    EXPECT_EQ(drone.floater, 1);
    EXPECT_EQ(drone.shield, drone.maxShield);
    EXPECT_EQ(drone.exhausts.size(), 2u);
    ASSERT_NE(drone.shieldBubble, nullptr);
    // The unit sphere stretched to 1.4 times the box's half-size around its centre.
    float bubbleTop = -1e9f;
    for (const Vector3& p : drone.shieldBubble->positions) bubbleTop = std::max(bubbleTop, p.y);
    const float centre = (drone.boundsMin.y + drone.boundsMax.y) / 2;
    EXPECT_NEAR(bubbleTop, centre + (drone.boundsMax.y - drone.boundsMin.y) / 2 * 1.4f, 1e-3f);

    const Enemy& turret = place("Enemies/turret", {0, 0, 0}, 4);
    EXPECT_EQ(turret.isTurret, 1);
    EXPECT_EQ(turret.turretSide, 4);
    EXPECT_EQ(turret.weapons.size(), 2u);

    // A bare model makes an enemy with no guns, no exhausts, hull 100 and no shield.
    const Enemy& bare = place("Models/drone.obj", {0, 0, 0});
    EXPECT_TRUE(bare.guns.empty());
    EXPECT_TRUE(bare.weapons.empty());
    EXPECT_TRUE(bare.exhausts.empty());
    EXPECT_EQ(bare.hull, 100);
    EXPECT_EQ(bare.shield, 0);
    EXPECT_EQ(interior.enemies.size(), 4u);
}

TEST_F(EnemyTest, AnEnemyWithoutFileOrModelIsNeverMade) {
    writeText("Enemies/noModel", "maxHull: 50\n");
    writeText("Enemies/lostModel", "enemyModel: Models/none.obj\n");
    for (const char* path : {"Enemies/none", "Models/none.obj", "Enemies/noModel", "Enemies/lostModel"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(loadEnemy(path, interior), nullptr);
        EXPECT_EQ(interior.addEnemy(path, {1, 2, 3}, 0), nullptr);
    }
    EXPECT_TRUE(interior.enemies.empty());

    // Read from an interior: the broken line is left out, the rest stay and are written back.
    std::istringstream level(
        "Enemy: Enemies/soldier\t1.000000\t2.000000\t3.000000\t0\n"
        "Enemy: Enemies/none\t0\t0\t0\t0\n"
        "Enemy: Models/drone.obj\t4.000000\t5.000000\t6.000000\t2\n");
    InteriorReadOptions options;
    options.platformListPath.clear();
    ASSERT_TRUE(readInterior(interior, level, options, &player));
    ASSERT_EQ(interior.enemies.size(), 2u);
    EXPECT_EQ(interior.enemies[0]->target, &player);
    EXPECT_EQ(interior.enemies[1]->turretSide, 2);
    const std::string text = interiorText(interior);
    EXPECT_NE(text.find("Enemy: Enemies/soldier\t1.000000\t2.000000\t3.000000\t0\n"), std::string::npos);
    EXPECT_NE(text.find("Enemy: Models/drone.obj\t4.000000\t5.000000\t6.000000\t2\n"), std::string::npos);
    EXPECT_EQ(text.find("Enemies/none"), std::string::npos);
}

// Damaged "Enemy:" rows and enemy files: each is either made whole (a
// model, a weapon per gun, a finite place) or left out with one message
// that names it; never an enemy half made.
TEST_F(EnemyTest, BadRowsAndFilesAreLeftOutWithOneMessage) {
    std::string manyGuns = "enemyModel: Models/sentry.obj\n", manyExhausts = manyGuns;
    for (int i = 0; i < 100000; ++i) {
        manyGuns += "gunPosition: 0\t0\t1\t0.1\t0.1\t1\tTextures/bullet.png\n";
        manyExhausts += "exhaustPosition: 0\t0\t-1\t1\t1\t1\t0\t0\t0\n";
    }
    struct Case {
        const char* what;
        std::string row;         // the interior's line
        std::string enemyFile;   // written to "Enemies/bad" when not empty
        bool made;
    };
    const Case cases[] = {
        {"a place of nan", "Enemy: Enemies/soldier\tnan\t0.0\t0.0\t0", "", false},
        {"a place of inf", "Enemy: Enemies/soldier\t0.0\t-inf\t0.0\t0", "", false},
        {"no place", "Enemy: Enemies/soldier", "", false},
        {"a place out of any interior", "Enemy: Enemies/soldier\t1e30\t0\t0\t0", "", false},
        {"no file name", "Enemy: \t1\t2\t3\t0", "", false},
        {"a missing file", "Enemy: Enemies/nothing\t1\t2\t3\t0", "", false},
        {"a missing bare model", "Enemy: Models/nothing.obj\t1\t2\t3\t0", "", false},
        {"a file naming no model", "Enemy: Enemies/bad\t1\t2\t3\t0", "maxHull: 50\n", false},
        {"a file naming a missing model", "Enemy: Enemies/bad\t1\t2\t3\t0", "enemyModel: Models/nothing.obj\n", false},
        {"a file naming a file that is no model", "Enemy: Enemies/bad\t1\t2\t3\t0", "enemyModel: Enemies/soldier\n",
         false},
        {"a gun at nan", "Enemy: Enemies/bad\t1\t2\t3\t0",
         "enemyModel: Models/sentry.obj\ngunPosition: nan\t0\t1\t0.1\t0.1\t1\tTextures/bullet.png\n", false},
        {"an exhaust of inf", "Enemy: Enemies/bad\t1\t2\t3\t0",
         "enemyModel: Models/sentry.obj\nexhaustPosition: 0\t0\t-1\tinf\t1\t1\t0\t0\t0\n", false},
        {"a hundred thousand guns", "Enemy: Enemies/bad\t1\t2\t3\t0", manyGuns, false},
        {"a hundred thousand exhausts", "Enemy: Enemies/bad\t1\t2\t3\t0", manyExhausts, false},
        // A mount side out of the six is the floor mount; one too big for a number is not read (0).
        {"a negative mount side", "Enemy: Enemies/turret\t1\t2\t3\t-3", "", true},
        {"a mount side beyond any number", "Enemy: Enemies/turret\t1\t2\t3\t99999999999", "", true},
        {"a hull too big for a number", "Enemy: Enemies/bad\t1\t2\t3\t0",
         "enemyModel: Models/sentry.obj\nmaxHull: 99999999999\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.enemyFile.empty()) writeText("Enemies/bad", c.enemyFile);
        ShipInterior level;
        std::istringstream in(c.row + "\n");
        InteriorReadOptions options;
        options.platformListPath.clear();
        testing::internal::CaptureStderr();
        ASSERT_TRUE(readInterior(level, in, options, &player));
        const std::string said = testing::internal::GetCapturedStderr();
        if (!c.made) {
            EXPECT_TRUE(level.enemies.empty());
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
            EXPECT_NE(said.find("Enemy"), std::string::npos) << said;
            continue;
        }
        EXPECT_EQ(said, "");
        ASSERT_EQ(level.enemies.size(), 1u);
        const Enemy& e = *level.enemies[0];
        EXPECT_NE(e.model, nullptr);
        EXPECT_EQ(e.weapons.size(), e.guns.size());
        EXPECT_EQ(e.position, (Vector3{1, 2, 3}));
        EXPECT_EQ(e.hull, e.maxHull);
        EXPECT_GT(e.hull, 0);
        if (e.isTurret) {
            EXPECT_EQ(e.up, turretMountFrame(0).up);
        }
    }
}

TEST_F(EnemyTest, FileWrittenAndReadBackIsTheSame) {
    for (const char* name : {"Enemies/soldier", "Enemies/drone", "Enemies/turret"}) {
        SCOPED_TRACE(name);
        Enemy read;
        ASSERT_TRUE(readEnemyFile(name, read));
        // The shipped files are in the writer's own order and form.
        EXPECT_EQ(enemyFileText(read), readText(name));
        ASSERT_TRUE(writeEnemyFile("copy", read));
        Enemy again;
        ASSERT_TRUE(readEnemyFile("copy", again));
        EXPECT_EQ(enemyFileText(again), enemyFileText(read));
        ASSERT_EQ(again.guns.size(), read.guns.size());
        for (size_t i = 0; i < read.guns.size(); ++i) {
            EXPECT_EQ(again.guns[i]->offset, read.guns[i]->offset);
            EXPECT_EQ(again.guns[i]->texturePath, read.guns[i]->texturePath);
        }
    }
}

TEST_F(EnemyTest, DamagedAndShortLinesReadAsFarAsTheyGo) {
    std::istringstream in(
        "enemyModel: Models/sentry.obj\n"
        "maxHull: lots\n"              // not a number: unchanged
        "gunPosition: 1.5\t2.5\n"      // the rest 0, no texture
        "  gunPosition: 7\t7\t7\n"     // key not in front: a gun all of 0
        "exhaustPosition: 1\t1\t1\t2\n"
        "some words of no meaning\n"
        "floater:\n"
        "isTurret: 1\n");
    Enemy e;
    readEnemyFile(in, e);
    EXPECT_EQ(e.modelPath, "Models/sentry.obj");
    EXPECT_EQ(e.maxHull, 100);
    ASSERT_EQ(e.guns.size(), 2u);
    EXPECT_EQ(e.guns[0]->offset, (Vector3{1.5f, 2.5f, 0}));
    EXPECT_EQ(e.guns[0]->position, e.guns[0]->offset);
    EXPECT_EQ(e.guns[0]->scale, (Vector3{}));
    EXPECT_EQ(e.guns[0]->texturePath, "");
    EXPECT_EQ(e.guns[1]->offset, (Vector3{}));
    ASSERT_EQ(e.exhausts.size(), 1u);
    EXPECT_EQ(e.exhausts[0]->scale, (Vector3{2, 0, 0}));
    EXPECT_EQ(e.exhausts[0]->rotation, (Vector3{}));
    EXPECT_EQ(e.floater, 0);
    EXPECT_EQ(e.isTurret, 1);
    // An empty texture is written as an empty last field and read back empty.
    std::istringstream back(enemyFileText(e));
    Enemy again;
    readEnemyFile(back, again);
    EXPECT_EQ(again.guns[0]->texturePath, "");
    EXPECT_EQ(enemyFileText(again), enemyFileText(e));
}

TEST_F(EnemyTest, HullZeroStillLivesAndTheNextHitKillsByDifficulty) {
    struct Case {
        int difficulty, hitsToDie;
    };
    for (const Case c : {Case{0, 6}, Case{1, 6}, Case{2, 11}}) {
        SCOPED_TRACE(c.difficulty);
        Enemy& e = place("Models/drone.obj", {0, 0, 0});
        EnemyEvents hits;
        for (int i = 1; i < c.hitsToDie; ++i) takeDamage(e, hitDamage(c.difficulty).onEnemy, hits);
        EXPECT_EQ(e.hull, 0);
        EXPECT_TRUE(e.alive());
        takeDamage(e, hitDamage(c.difficulty).onEnemy, hits);
        EXPECT_EQ(e.deathTicks, 1);
        EXPECT_EQ(soundsOf(hits, kEnemyDeathSound), 1);
    }
}

TEST_F(EnemyTest, ShieldTakesAWholeHitThenRegrowsAfterAHundredQuietTicks) {
    Enemy& e = place("Models/enemyTurret.obj", {0, 0, 0});
    e.isTurret = 1;
    e.maxShield = e.shield = 5;
    player.placeAt({0, 0, 50});
    e.setTarget(&player);
    takeDamage(e, 20, events);
    EXPECT_EQ(e.shield, -15);
    EXPECT_EQ(e.hull, 100);
    EXPECT_EQ(e.state, Enemy::Walking);  // the hit woke it
    takeDamage(e, 20, events);
    EXPECT_EQ(e.hull, 80);
    run(e, 100);
    EXPECT_EQ(e.shield, -15);
    run(e, 1);
    EXPECT_EQ(e.shield, -14);
    run(e, 100);
    EXPECT_EQ(e.shield, 5);
}

TEST_F(EnemyTest, IdleInMidAirStaysAndFallsOnWakingUnlessItFloats) {
    addBox({-50, -1, -50}, {50, 0, 50});
    for (const int floater : {0, 1}) {
        SCOPED_TRACE(floater);
        Enemy& e = place("Enemies/soldier", {0, 10, 0});
        e.floater = floater;
        run(e, 60);  // no player to see: it waits where it was put
        EXPECT_EQ(e.position, (Vector3{0, 10, 0}));
        EXPECT_EQ(e.state, Enemy::Idle);
        takeDamage(e, 1, events);
        run(e, 60);
        if (floater) {
            EXPECT_NEAR(e.position.y, 10.0f, 0.05f);
        } else {
            EXPECT_NEAR(e.position.y, -e.boundsMin.y, 1e-3f);  // feet on the floor
            EXPECT_GT(std::fabs(e.position.x) + std::fabs(e.position.z), 0.5f);  // and it walks
        }
    }
}

TEST_F(EnemyTest, AttackingFiresOnlyWithinTheConeAndStraightAhead) {
    struct Case {
        float cosine;
        bool fires;
    };
    for (const Case c : {Case{0.85f, true}, Case{0.75f, false}}) {
        SCOPED_TRACE(c.cosine);
        Enemy& e = place("Enemies/soldier", {0, 0, 0});
        const float s = std::sqrt(1 - c.cosine * c.cosine);
        player.placeAt(Vector3{s, 0, c.cosine} * 30.0f);
        attack(e, player);
        e.weapons[0].cooldown = -1;
        EnemyEvents shots;
        enemyTick(e, interior.platforms, shots);
        EXPECT_EQ(soundsOf(shots, kEnemyFireSound), c.fires ? 1 : 0);
        const Projectile& p = e.weapons[0].projectiles[0];
        EXPECT_EQ(p.active, c.fires);
        if (c.fires) {
            EXPECT_EQ(p.velocity, (Vector3{0, 0, 6}));  // along forward, not at the player
        }
    }
}

TEST_F(EnemyTest, AWalkerKeepsLevelWhileAFloaterPitchesUpAtThePlayer) {
    for (const int floater : {0, 1}) {
        SCOPED_TRACE(floater);
        Enemy& e = place("Models/drone.obj", {0, 0, 0});
        e.floater = floater;
        player.placeAt({0, 20, 20});
        attack(e, player);
        float highest = 0;
        for (int i = 0; i < 200; ++i) {
            enemyTick(e, interior.platforms, events);
            e.position = e.previousPosition = {};  // no floor: hold it in place
            e.velocity = {};
            highest = std::max(highest, e.forward.y);
        }
        if (floater) {
            EXPECT_GT(highest, 0.6f);
        } else {
            EXPECT_NEAR(highest, 0.0f, 1e-3f);
        }
    }
}

TEST_F(EnemyTest, TurretPitchStaysOnItsMountRange) {
    struct Case {
        Vector3 target;
        float pitch;
    };
    // A turret on a wall whose face looks along -x.
    for (const Case c : {Case{{-30, 0, -5}, kTurretPitchLimit}, Case{{30, 0, 1}, 0.0f}}) {
        Enemy& e = place("Enemies/turret", {0, 0, 0}, 2);
        player.placeAt(c.target);
        attack(e, player);
        float low = 1e9f, high = -1e9f;
        for (int i = 0; i < 400; ++i) {
            enemyTick(e, interior.platforms, events);
            low = std::min(low, e.rotation.x);
            high = std::max(high, e.rotation.x);
        }
        EXPECT_GE(low, 0.0f);
        EXPECT_LE(high, kTurretPitchLimit);
        EXPECT_NEAR(e.rotation.x, c.pitch, 1e-4f);
        EXPECT_EQ(e.angularVelocity.x, 0.0f);
        EXPECT_EQ(e.position, (Vector3{}));  // turrets never move
        // Pitched fully up, the guns look out of the wall along the mount's up.
        if (c.pitch > 0) {
            EXPECT_NEAR(e.forward.x, -1.0f, 1e-3f);
        }
    }
    // Every mount is a proper turn, not a mirror.
    for (int side = 0; side <= 6; ++side) {
        const EnemyFrame f = turretMountFrame(side);
        EXPECT_EQ(cross(f.up, f.forward), -f.side) << "mount " << side;
    }
}

TEST_F(EnemyTest, PlayerShotsHurtOnlyLivingEnemiesAndDeadEnemiesShotsStillHurt) {
    addBox({-50, -3.5f, -50}, {50, -2.5f, 50});  // both stand on it, eyes at 0
    Enemy& e = place("Enemies/soldier", {0, 0, 10});
    player.placeAt({0, 0, 0});
    // The player's shot on the living enemy: 10 on Ace.
    HandWeapon& pistol = player.handWeapons[static_cast<size_t>(player.currentWeapon)];
    ASSERT_TRUE(fireFrom(pistol, player.position + Vector3{0, 0.4f, 0}, {0, 0, 1}, 9999, {}));
    EnemyEvents step;
    // The player's own weapons fly with the player's tick, not the enemies'.
    for (int i = 0; i < 5 && e.hull == 100; ++i) {
        updateEnemies(interior.enemies, player, interior.platforms, 2, step);
        weaponTick(pistol);
    }
    EXPECT_EQ(e.hull, 90);

    // The enemy turns round to face the player and shoots once; then it dies.
    e.forward = {0, 0, -1};
    e.side = {1, 0, 0};
    attack(e, player);
    e.weapons[0].cooldown = -1;
    enemyTick(e, interior.platforms, step);
    ASSERT_TRUE(e.weapons[0].projectiles[0].active);
    takeDamage(e, 1000, step);
    ASSERT_FALSE(e.alive());

    // A dead enemy is not hit: the player's shot flies through it.
    ASSERT_TRUE(fireFrom(pistol, player.position + Vector3{0, 0.4f, 0}, {0, 0, 1}, 9999, {}));
    std::vector<int> applied;
    EnemyEvents after;
    for (int i = 0; i < 6; ++i) {
        updateEnemies(interior.enemies, player, interior.platforms, 1, after, [&](int a) { applied.push_back(a); });
        weaponTick(pistol);
    }
    EXPECT_EQ(after.playerHits, (std::vector<int>{hitDamage(1).onPlayer}));
    EXPECT_EQ(applied, after.playerHits);
    EXPECT_EQ(soundsOf(after, kEnemyFireSound), 0);  // the dead do not fire
    EXPECT_GT(e.deathTicks, 1);
    EXPECT_EQ(e.hull, 100 - 10 - 1000);
}

TEST_F(EnemyTest, TheInteriorTickRunsTheEnemiesUnlessTheEditorIsOpen) {
    addBox({-50, -3.5f, -50}, {50, -2.5f, 50});
    Enemy& e = place("Enemies/soldier", {0, 0, 0});
    player.placeAt({0, 0, 20});
    attack(e, player);
    e.weapons[0].cooldown = -1;
    const InteriorTickResult editing = interiorTick(interior, player, true);
    EXPECT_TRUE(editing.enemies.sounds.empty());
    EXPECT_EQ(e.weapons[0].cooldown, -1);  // not even its guns tick

    const InteriorTickResult playing = interiorTick(interior, player, false);
    ASSERT_EQ(playing.enemies.sounds.size(), 1u);
    EXPECT_EQ(playing.enemies.sounds[0].effect, kEnemyFireSound);
    EXPECT_EQ(playing.enemies.sounds[0].position, e.position);
}

TEST_F(EnemyTest, TheDyingEffectsAdvancePerFrameAndStopWhenGone) {
    Enemy& e = place("Enemies/soldier", {0, 0, 0});
    advanceEnemyEffects(e);
    EXPECT_EQ(e.exhaustTicks, 1);
    takeDamage(e, 1000, events);
    run(e, 10);
    advanceEnemyEffects(e);
    EXPECT_GT(e.deathFlashSize, 0.0f);
    EXPECT_NE(e.chunkOffsets, (std::array<Vector3, Enemy::kChunks>{}));  // the debris flies apart
    run(e, 200);
    const auto before = e.chunkOffsets;
    advanceEnemyEffects(e);
    EXPECT_EQ(e.chunkOffsets, before);  // gone from view: nothing more moves
}

}  // namespace
