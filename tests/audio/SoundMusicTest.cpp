// Music slots, the cross-fade and the ducking under mission voices, measured
// in OpenAL Soft's rendered output. Times in the capture are exact: the n-th
// update of runTicks takes effect n x 30 ms after the ticks began.
#include <gtest/gtest.h>

#include <cmath>

#include "SoundFixture.h"

using namespace std::chrono_literals;

TEST_F(SoundFixture, StartupMusicFadesInAndLoops) {
    tone(sound::kStartupMusic, 440.0, 0.5);
    sound.openAudio();
    ASSERT_TRUE(sound.isInitialised());
    sound.playMusic(sound::kStartupMusic);
    EXPECT_EQ(sound.currentMusicSlot, 0);
    EXPECT_EQ(sound.musicName, sound::kStartupMusic);
    runTicks(40);
    const WaveData wave = finish();

    // The cross-fade still favours the empty slot 1 until the first update.
    EXPECT_LT(rmsLevel(wave, 0.0, 0.03), 1e-6) << "the first track starts silent";
    const double early = toneLevel(wave, 440.0, 0.03, 0.1);
    // Still playing long after the half-second file ended: the slot loops.
    const double late = toneLevel(wave, 440.0, 1.0, 0.15);
    EXPECT_GT(early, 0.005) << "the music never started";
    EXPECT_GT(late, 0.05);
    EXPECT_LT(early, 0.6 * late) << "and fades in";
    EXPECT_NEAR(dominantFrequency(wave, 0.9, 0.25), 440.0, 2.0);
}

TEST_F(SoundFixture, CrossFadeMovesTheMusicToTheNewSlot) {
    tone("Music/a.ogg", 440.0, 0.5);
    tone("Music/b.ogg", 660.0, 0.5);
    sound.openAudio();
    sound.playMusic("Music/a.ogg");
    sound.crossfade = 0.0f;  // the first track already faded in
    sound.update();
    render(300ms);
    sound.playMusic("Music/b.ogg");
    EXPECT_EQ(sound.currentMusicSlot, 1);
    runTicks(45);
    const WaveData wave = finish();

    const double fullA = toneLevel(wave, 440.0, 0.1, 0.15);
    ASSERT_GT(fullA, 0.05);
    // Update n sets the new track's share to 1 - (1/1.1)^n from 0.3 + n x 0.03 s
    // on: past a half at update 8 (0.49 after 7), past nine tenths at update 25
    // (0.898 after 24). A 30 ms window placed by its start sees each step in
    // the tick before it.
    auto share = [&](double t) {
        const double a = toneLevel(wave, 440.0, t, 0.03), b = toneLevel(wave, 660.0, t, 0.03);
        return b / (a + b);
    };
    auto update = [](int n) { return 0.3 + n * 0.03; };
    const double half = crossingTime(share, 0.5, 0.0, wave.duration(), 0.005);
    const double ninety = crossingTime(share, 0.9, 0.0, wave.duration(), 0.005);
    ASSERT_GT(half, 0.0) << "the second track never came in";
    EXPECT_GT(half, update(7));
    EXPECT_LE(half, update(8) + 1e-9);
    EXPECT_GT(ninety, update(24));
    EXPECT_LE(ninety, update(25) + 1e-9);
    // At the end the old track is almost gone and the new one at full level.
    const double end = wave.duration() - 0.15;
    EXPECT_LT(toneLevel(wave, 440.0, end, 0.1), 0.05 * fullA);
    EXPECT_NEAR(toneLevel(wave, 660.0, end, 0.1), fullA, 0.05 * fullA);
}

TEST_F(SoundFixture, ThirdTrackTakesTheFirstTracksSlot) {
    tone("Music/a.ogg", 440.0, 0.5);
    tone("Music/b.ogg", 660.0, 0.5);
    tone("Music/c.ogg", 880.0, 0.5);
    sound.openAudio();
    sound.playMusic("Music/a.ogg");
    sound.playMusic("Music/b.ogg");
    sound.playMusic("Music/c.ogg");
    EXPECT_EQ(sound.currentMusicSlot, 0);
    EXPECT_EQ(sound.musicName, "Music/c.ogg");
    runTicks(30);
    const WaveData wave = finish();

    // The cross-fade still favoured slot 1 (b), so c fades in over it and a is
    // never heard.
    EXPECT_GT(toneLevel(wave, 660.0, 0.0, 0.1), 0.05);
    const double end = wave.duration() - 0.15;
    EXPECT_GT(toneLevel(wave, 880.0, end, 0.1), 0.05);
    EXPECT_GT(toneLevel(wave, 880.0, end, 0.1), 5.0 * toneLevel(wave, 660.0, end, 0.1));
    EXPECT_LT(toneLevel(wave, 440.0, 0.0, wave.duration()), 0.002);
}

TEST_F(SoundFixture, MissionVoiceDucksMusicAndEngineToSixTenths) {
    tone(sound::kStartupMusic, 440.0, 0.5);
    tone(sound::kEffects[sound::kEngineLoop].file, 4400.0, 1.0);  // heard at pitch 0.3: 1320 Hz
    tone("Sounds/commander.ogg", 880.0, 0.9);
    sound.openAudio();
    sound.resetVoices(1, true);
    sound.loadVoice("Sounds/commander.ogg", 61);
    sound.playMusic(sound::kStartupMusic);
    sound.crossfade = 0.0f;
    sound.playEffect(sound::kEngineLoop);
    runTicks(15);
    EXPECT_TRUE(sound.voiceChannelFree());
    sound.playVoice(61);  // at 0.45 s
    EXPECT_FALSE(sound.voiceChannelFree());
    EXPECT_FLOAT_EQ(sound.duckTarget, 0.6f);
    runTicks(60);
    EXPECT_TRUE(sound.voiceChannelFree());
    EXPECT_FLOAT_EQ(sound.duckTarget, 1.0f);
    const WaveData wave = finish();

    // The voice plays whole, from 0.45 to 1.35 s.
    const double voice = 0.45, voiceEnd = 1.35;
    expectChangeAt(toneOnset(wave, 880.0), voice, "the voice");
    expectChangeAt(toneEnd(wave, 880.0, 0.02, voice + 0.1), voiceEnd, "the end of the voice");
    for (double f : {440.0, 1320.0}) {
        const double before = toneLevel(wave, f, voice - 0.25, 0.2);
        ASSERT_GT(before, 0.02) << f;
        // Updates 23 to 28 into the voice the duck is 0.6 + 0.4 x (1/1.1)^n: 0.636 on average.
        EXPECT_NEAR(toneLevel(wave, f, voice + 0.7, 0.15) / before, 0.636, 0.02) << f;
        // From 0.62 at the voice's end it recovers the same way: 0.97, 25 to 30 updates after.
        EXPECT_NEAR(toneLevel(wave, f, voiceEnd + 0.75, 0.15) / before, 0.972, 0.02) << f;
    }
    EXPECT_NEAR(dominantFrequency(wave, voice - 0.25, 0.2, 1000.0, 3000.0), 1320.0, 3.0) << "engine pitch 0.3";
    // The voice itself is not ducked.
    const double voiceStart = toneLevel(wave, 880.0, voice + 0.05, 0.1);
    EXPECT_NEAR(toneLevel(wave, 880.0, voice + 0.7, 0.1), voiceStart, 0.05 * voiceStart);
}
