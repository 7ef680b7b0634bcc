// Music slots, the cross-fade and the ducking under mission voices, measured
// in OpenAL Soft's rendered output.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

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

    const double onset = toneOnset(wave, 440.0, 0.005);
    ASSERT_GE(onset, 0.0) << "the music never started";
    const double early = toneLevel(wave, 440.0, onset, 0.1);
    const double late = toneLevel(wave, 440.0, wave.duration() - 0.2, 0.15);
    EXPECT_GT(late, 0.05);
    EXPECT_LT(early, 0.6 * late) << "the first track fades in from silence";
    // Still playing long after the half-second file ended: the slot loops.
    EXPECT_GT(wave.duration() - onset, 1.0);
    EXPECT_NEAR(dominantFrequency(wave, wave.duration() - 0.3, 0.25), 440.0, 2.0);
}

TEST_F(SoundFixture, CrossFadeMovesTheMusicToTheNewSlot) {
    tone("Music/a.ogg", 440.0, 0.5);
    tone("Music/b.ogg", 660.0, 0.5);
    sound.openAudio();
    sound.playMusic("Music/a.ogg");
    sound.crossfade = 0.0f;  // the first track already faded in
    sound.update();
    std::this_thread::sleep_for(300ms);
    sound.playMusic("Music/b.ogg");
    EXPECT_EQ(sound.currentMusicSlot, 1);
    runTicks(45);
    const WaveData wave = finish();

    const double onset = toneOnset(wave, 660.0, 0.005);
    ASSERT_GT(onset, 0.1) << "the second track never started";
    const double fullA = toneLevel(wave, 440.0, onset - 0.2, 0.15);
    ASSERT_GT(fullA, 0.05);
    // Share of the new track: 1 - (1/1.1)^n after n ticks. Half at 7.3
    // ticks, nine tenths at 24.2: 0.51 s apart whatever the start offset.
    auto share = [&](double t) {
        const double a = toneLevel(wave, 440.0, t, 0.03), b = toneLevel(wave, 660.0, t, 0.03);
        return b / (a + b);
    };
    const double half = crossingTime(share, 0.5, onset, wave.duration(), 0.005);
    const double ninety = crossingTime(share, 0.9, onset, wave.duration(), 0.005);
    ASSERT_GT(half, 0.0);
    ASSERT_GT(ninety, 0.0);
    EXPECT_NEAR(half - onset, 7.3 * 0.03, 0.12);
    EXPECT_NEAR(ninety - half, 16.9 * 0.03, 0.12);
    // At the end the old track is almost gone and the new one at full level.
    const double end = wave.duration() - 0.15;
    EXPECT_LT(toneLevel(wave, 440.0, end, 0.1), 0.05 * fullA);
    EXPECT_NEAR(toneLevel(wave, 660.0, end, 0.1), fullA, 0.1 * fullA);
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

    // The cross-fade still favoured slot 1 (b), so c fades in over it and a is gone.
    const double onset = toneOnset(wave, 660.0, 0.005);
    ASSERT_GE(onset, 0.0);
    const double end = wave.duration() - 0.15;
    EXPECT_GT(toneLevel(wave, 880.0, end, 0.1), 0.05);
    EXPECT_GT(toneLevel(wave, 880.0, end, 0.1), 5.0 * toneLevel(wave, 660.0, end, 0.1));
    EXPECT_LT(toneLevel(wave, 440.0, onset, wave.duration() - onset), 0.002);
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
    sound.playVoice(61);
    EXPECT_FALSE(sound.voiceChannelFree());
    EXPECT_FLOAT_EQ(sound.duckTarget, 0.6f);
    runTicks(60);
    EXPECT_TRUE(sound.voiceChannelFree());
    EXPECT_FLOAT_EQ(sound.duckTarget, 1.0f);
    const WaveData wave = finish();

    const double voice = toneOnset(wave, 880.0);
    ASSERT_GT(voice, 0.3) << "the voice never played";
    const double voiceEnd = toneEnd(wave, 880.0, 0.02, voice + 0.1);
    ASSERT_GT(voiceEnd, voice + 0.8);
    for (double f : {440.0, 1320.0}) {
        const double before = toneLevel(wave, f, voice - 0.25, 0.2);
        ASSERT_GT(before, 0.02) << f;
        // 25 ticks into the voice the duck is 0.6 + 0.4 x 0.09.
        EXPECT_NEAR(toneLevel(wave, f, voice + 0.7, 0.15) / before, 0.64, 0.07) << f;
        // 25 ticks after it the level is back within a few percent.
        EXPECT_GT(toneLevel(wave, f, voiceEnd + 0.75, 0.15) / before, 0.9) << f;
    }
    EXPECT_NEAR(dominantFrequency(wave, voice - 0.25, 0.2, 1000.0, 3000.0), 1320.0, 3.0) << "engine pitch 0.3";
    // The voice itself is not ducked.
    const double voiceStart = toneLevel(wave, 880.0, voice + 0.05, 0.1);
    EXPECT_NEAR(toneLevel(wave, 880.0, voice + 0.7, 0.1), voiceStart, 0.1 * voiceStart);
}
