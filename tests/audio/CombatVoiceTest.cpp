// The wingman's lines in combat, through a real sound system: a kill by
// the player earns a kill line (a turret a nice-shot line), other kills
// none; the player's missile losing its target says a miss line, an AI
// missile says nothing.
#include <gtest/gtest.h>

#include "../unit/ShipFixture.h"
#include "SoundFixture.h"
#include "space/Laser.h"
#include "space/Missile.h"

namespace {

// Sets up tone files, three ship files and a level that plays its voices through this fixture's
// sound system.
class CombatVoiceTest : public SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        for (int line = 9; line <= 24; ++line) tone(std::string("Sounds/") + sound::kVoiceFiles[line], 500, 0.05);
        for (int line = 43; line <= 46; ++line) tone(std::string("Sounds/") + sound::kVoiceFiles[line], 700, 0.05);
        writeText("Models/box.obj", boxObj(2.0f, 1.0f, 3.0f));
        writeText("Models/missile.obj", boxObj(0.2f, 0.2f, 1.0f));
        writeText("Ships/gunner.ship", "shipModel: Models/box.obj\nlaserCooldown: 0\nlaserSpeed: 1\n"
                                       "gunPosition: 0 0 4 0 0 1 Textures/laser.png 200 200 50\n"
                                       "gunPosition: 0 0 4 0 0 1 Textures/missile.png 40 40 1\n");
        writeText("Ships/fighter.ship", "shipModel: Models/box.obj\n");
        writeText("Ships/turret.ship", "shipModel: Models/box.obj\nisTurret: 1\n");
        sound.openAudio();
        level.soundBank = &sound;
        level.difficulty = 2;
    }
    void TearDown() override {
        level.clearLevel();
        sound.closeAudio();
        SoundFixture::TearDown();
    }

    // shooter fires one bolt at a ship 40 units ahead; the level runs until it lands.
    void shootAt(Ship& shooter) {
        // A zero cooldown counter lets fireLasers fire at once; the 30 updates give the bolt time
        // to land.
        shooter.laserCooldownCounter = 0;
        ASSERT_TRUE(fireLasers(shooter));
        for (int tick = 0; tick < 30; ++tick) level.update(false);
    }

    SolarSystem level;
};

TEST_F(CombatVoiceTest, OnlyThePlayersKillsEarnALine) {
    struct Case {
        const char* victim;
        bool byPlayer;
        int8_t allegiance;
        int first, last;  // the lines that may be heard; -1 for none
    };
    const Case cases[] = {
        {"fighter.ship", true, 0, 9, 24},
        {"turret.ship", true, 0, 11, 13},
        {"fighter.ship", true, -1, -1, -1},  // a neutral ship carrying nothing
        {"fighter.ship", false, 0, -1, -1},
    };
    for (const Case& c : cases) {
        level.clearLevel();
        // The reset to -1 keeps a line from the previous case from satisfying this one.
        sound.currentVoice = -1;
        // The shooting spot is 40.5 units from the victim along z.
        Ship* player = level.addShip("gunner.ship", {0, 0, -40.5f});
        Ship* other = level.addShip("gunner.ship", {0, 0, -400});
        Ship* victim = level.addShip(c.victim, {0, 0, 0});
        ASSERT_TRUE(player && other && victim);
        level.setPlayerShip(player);
        victim->allegiance = c.allegiance;
        if (!c.byPlayer) {
            // For the AI case the player moves 300 units up, out of the way, and the other ship
            // takes the shooting spot, so the shot stays the same.
            player->position = {0, 300, 0};
            other->position = {0, 0, -40.5f};
        }
        shootAt(c.byPlayer ? *player : *other);
        // The victim must be dying, or silence would prove nothing.
        ASSERT_GE(victim->deathTimer, 1) << c.victim;
        if (c.first < 0) {
            EXPECT_EQ(sound.currentVoice, -1) << c.victim << " " << c.byPlayer;
        } else {
            EXPECT_GE(sound.currentVoice, c.first) << c.victim;
            EXPECT_LE(sound.currentVoice, c.last) << c.victim;
        }
    }
}

TEST_F(CombatVoiceTest, ThePlayersMissileCallsItsMiss) {
    // First an AI shooter fires the missile, then the player does.
    for (const bool players : {false, true}) {
        level.clearLevel();
        sound.currentVoice = -1;
        Ship* shooter = level.addShip("gunner.ship", {0, 0, 0});
        Ship* enemy = level.addShip("fighter.ship", {0, 30, 80});
        ASSERT_TRUE(shooter && enemy);
        if (players) level.setPlayerShip(shooter);
        shooter->target = enemy;
        // A completed lock lets fireMissile fire at the target.
        shooter->lockCounter = kMissileLockComplete;
        ASSERT_TRUE(fireMissile(*shooter));
        // The enemy moves 300 units away after the launch, so the missile drops its target within
        // one update.
        enemy->position = {0, 0, -300};
        level.update(false);
        // Both runs must really lose the target, so the voice check tests only who fired.
        EXPECT_EQ(shooter->missiles[0]->target, nullptr);
        if (players) {
            EXPECT_GE(sound.currentVoice, 43);
            EXPECT_LE(sound.currentVoice, 46);
        } else {
            EXPECT_EQ(sound.currentVoice, -1);
        }
    }
}

}  // namespace
