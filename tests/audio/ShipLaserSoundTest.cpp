// A ship's lasers sound through its own fire source: a volley is heard in
// the real output, set 1 sounds with the other file, and nothing plays
// without a volley. Its bolts' hits sound through its impact source, with
// the shield's sound on a shield and the hull's on a hull.
#include <gtest/gtest.h>

#include "../unit/ShipFixture.h"
#include "SoundFixture.h"
#include "audio/SoundCatalogue.h"
#include "space/Laser.h"

namespace {

class ShipLaserSound : public SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        // The blue laser a low tone, the red one a high one.
        tone(sound::kEffects[3].file, 400, 0.2);
        tone(sound::kEffects[4].file, 1600, 0.2);
        tone(sound::kEffects[6].file, 2400, 0.2);  // a hull hit
        tone(sound::kEffects[7].file, 900, 0.2);   // a shield hit
        writeText("Models/box.obj", boxObj(2.0f, 1.0f, 3.0f));
        writeText("Ships/gunner.ship", "shipModel: Models/box.obj\nlaserCooldown: 0\nlaserSpeed: 1\n"
                                       "gunPosition: 0 0 4 0 0 1 Textures/laser.png 5 5 50\n");
        sound.openAudio();
        sound.setEffectsVolume(1.0f, false);
        level.soundBank = &sound;
    }
    void TearDown() override {
        level.clearLevel();
        sound.closeAudio();
        SoundFixture::TearDown();
    }
    SolarSystem level;
};

}  // namespace

TEST_F(ShipLaserSound, AVolleyIsHeardFromTheShipsOwnSource) {
    Ship* ship = level.addShip("gunner.ship", {0, 0, 0});
    ASSERT_NE(ship, nullptr);
    level.setPlayerShip(ship);
    ASSERT_NE(ship->fireSource, 0u);
    render(std::chrono::milliseconds(100));  // quiet before the volley
    ASSERT_TRUE(fireLasers(*ship));
    render(std::chrono::milliseconds(150));
    sound.rebindSource(ship->fireSource, 4);  // as choosing set 1 does
    ship->laserCooldownCounter = 0;
    ASSERT_TRUE(fireLasers(*ship));
    render(std::chrono::milliseconds(150));
    const WaveData wave = finish();
    EXPECT_LT(rmsLevel(wave, 0.0, 0.09), 0.001) << "sound before any volley";
    EXPECT_GT(toneLevel(wave, 400, 0.11, 0.12), 0.05) << "the volley is not heard";
    EXPECT_GT(toneLevel(wave, 1600, 0.26, 0.12), 0.05) << "the rebound source does not play the other file";
}

TEST_F(ShipLaserSound, HitsOnAShieldAndOnAHullSoundApart) {
    writeText("Ships/shielded.ship", "shipModel: Models/box.obj\nmaxShield: 15\n");
    Ship* shooter = level.addShip("gunner.ship", {0, 0, -40.5f});
    Ship* target = level.addShip("shielded.ship", {0, 0, 0});
    ASSERT_NE(shooter, nullptr);
    ASSERT_NE(target, nullptr);
    ASSERT_NE(shooter->impactSource, 0u);
    auto volleyUntilHit = [&] {
        shooter->laserCooldownCounter = 0;
        ASSERT_TRUE(fireLasers(*shooter));
        const Bolt& bolt = lasersOf(*shooter)[0].bolts[0];
        for (int tick = 0; tick < 60 && !bolt.exploded; ++tick) level.update(false);
        ASSERT_TRUE(bolt.exploded);
        lasersOf(*shooter)[0].nextBolt = 0;  // the next volley's bolt is watched the same way
    };
    volleyUntilHit();
    EXPECT_LT(target->shield, 15) << "the first bolt should hit the shield";
    render(std::chrono::milliseconds(150));
    target->shield = 0;
    volleyUntilHit();
    EXPECT_LT(target->hull, target->maxHull);
    render(std::chrono::milliseconds(150));
    const WaveData wave = finish();
    EXPECT_GT(toneLevel(wave, 900, 0.0, 0.12), 0.02) << "the shield hit is silent";
    EXPECT_LT(toneLevel(wave, 2400, 0.0, 0.12), 0.01) << "a shield hit sounds like a hull hit";
    EXPECT_GT(toneLevel(wave, 2400, 0.15, 0.12), 0.02) << "the hull hit is silent";
}

TEST_F(ShipLaserSound, ShipsWithoutGunsOrSoundHaveNoSources) {
    writeText("Ships/plain.ship", "shipModel: Models/box.obj\n");
    Ship* plain = level.addShip("plain.ship", {0, 0, 0});
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->fireSource, 0u);
    level.soundBank = nullptr;
    Ship* silent = level.addShip("gunner.ship", {0, 0, 50});
    ASSERT_NE(silent, nullptr);
    EXPECT_EQ(silent->fireSource, 0u);
    EXPECT_TRUE(fireLasers(*silent));  // fires without a sound system
    level.soundBank = &sound;
}
