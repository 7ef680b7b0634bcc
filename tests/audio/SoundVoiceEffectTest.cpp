// Voice channels, effect entries and volumes, measured in the rendered output.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include "SoundFixture.h"

using namespace std::chrono_literals;

namespace {
std::string voiceFile(int line) { return std::string("Sounds/") + sound::kVoiceFiles[line]; }
}  // namespace

TEST_F(SoundFixture, NewVoiceLineCutsOnlyItsOwnChannel) {
    tone(voiceFile(11), 660.0, 1.5);   // channel 2
    tone(voiceFile(12), 880.0, 1.5);   // channel 2
    tone(voiceFile(7), 1320.0, 1.5);   // channel 1
    sound.openAudio();
    sound.playVoice(11);
    std::this_thread::sleep_for(300ms);
    sound.playVoice(12);
    EXPECT_EQ(sound.currentVoice, 12);
    std::this_thread::sleep_for(300ms);
    sound.playVoice(7);
    std::this_thread::sleep_for(300ms);
    sound.playVoice(30);  // a silent line still takes its channel
    std::this_thread::sleep_for(300ms);
    const WaveData wave = finish();

    const double t11 = toneOnset(wave, 660.0);
    const double t12 = toneOnset(wave, 880.0, 0.02, t11);
    const double t7 = toneOnset(wave, 1320.0, 0.02, t12);
    ASSERT_GE(t11, 0.0);
    ASSERT_GT(t12, t11 + 0.15);
    ASSERT_GT(t7, t12 + 0.15);
    const double line11 = toneLevel(wave, 660.0, t11 + 0.05, 0.15);
    ASSERT_GT(line11, 0.05);
    // Same channel: 11 stops when 12 starts.
    EXPECT_LT(toneLevel(wave, 660.0, t12 + 0.03, 0.2), 0.02 * line11);
    // Another channel: 12 and 7 sound together.
    const double line12 = toneLevel(wave, 880.0, t12 + 0.05, 0.15);
    EXPECT_NEAR(toneLevel(wave, 880.0, t7 + 0.05, 0.15), line12, 0.1 * line12);
    EXPECT_GT(toneLevel(wave, 1320.0, t7 + 0.05, 0.15), 0.5 * line12);
    // Line 30 has no sound, but it stopped line 12 on its channel; 7 goes on.
    const double t30 = toneEnd(wave, 880.0, 0.02 * line12, t7 + 0.1);
    ASSERT_GT(t30, t7 + 0.15);
    EXPECT_GT(toneLevel(wave, 1320.0, t30 + 0.05, 0.15), 0.5 * line12);
}

TEST_F(SoundFixture, VolumesAndGainsScaleTheOutput) {
    tone(sound::kEffects[0].file, 440.0, 0.15);
    tone("Music/m.ogg", 660.0, 0.5);
    sound.openAudio();
    struct Case {
        float effects, gain, expected;
    } cases[] = {{1.0f, 1.0f, 1.0f}, {0.5f, 1.0f, 0.5f}, {1.0f, 0.25f, 0.25f}, {0.25f, 0.5f, 0.125f}};
    for (const Case& c : cases) {
        sound.setEffectsVolume(c.effects);
        sound.playEffect(0, c.gain);
        std::this_thread::sleep_for(280ms);
    }
    sound.setMusicVolume(1.0f);
    sound.playMusic("Music/m.ogg");
    sound.crossfade = 0.0f;
    sound.update();
    std::this_thread::sleep_for(300ms);
    sound.setMusicVolume(0.25f);
    std::this_thread::sleep_for(300ms);
    const WaveData wave = finish();

    std::vector<double> bursts;
    double from = 0.0;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const double onset = toneOnset(wave, 440.0, 0.005, from);
        ASSERT_GE(onset, 0.0) << "burst " << i;
        bursts.push_back(toneLevel(wave, 440.0, onset + 0.03, 0.09));
        from = onset + 0.2;
    }
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_NEAR(bursts[i] / bursts[0], cases[i].expected, 0.05 * cases[i].expected + 0.01) << "case " << i;

    const double music = toneOnset(wave, 660.0, 0.005, from);
    ASSERT_GT(music, 0.0);
    const double loud = toneLevel(wave, 660.0, music + 0.05, 0.15);
    const double quiet = toneLevel(wave, 660.0, music + 0.42, 0.15);
    EXPECT_NEAR(quiet / loud, 0.25, 0.03);
}

TEST_F(SoundFixture, BufferOnlyEntriesPlayThroughCallerSources) {
    tone(sound::kEffects[3].file, 880.0, 0.2);  // ordinary laser fire
    sound.openAudio();
    EXPECT_NE(sound.effectBuffer(3), 0u);
    EXPECT_EQ(sound.effectSource(3), 0u);
    EXPECT_EQ(sound.effectBuffer(4), 0u) << "file missing";
    sound.playEffect(3, 1.0f);  // no source of its own: silent
    std::this_thread::sleep_for(250ms);

    ALuint gun = 0;
    ASSERT_EQ(sound.attachEffectSource(gun, 3), AL_NO_ERROR);
    ASSERT_NE(gun, 0u);
    alSourcePlay(gun);
    std::this_thread::sleep_for(300ms);
    sound.rebindSource(gun, 4);  // an entry without a sound: the gun falls silent
    alSourcePlay(gun);
    std::this_thread::sleep_for(250ms);
    alDeleteSources(1, &gun);
    const WaveData wave = finish();

    const std::vector<Segment> heard = segmentsAbove(wave, 0.01, 0.01);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_GT(heard[0].start, 0.2);
    EXPECT_NEAR(heard[0].end - heard[0].start, 0.2, 0.03);
    EXPECT_NEAR(dominantFrequency(wave, heard[0].start + 0.03, 0.14), 880.0, 3.0);
}

TEST_F(SoundFixture, OutOfRangeIndicesAreSilentNoOps) {
    tone(sound::kEffects[0].file, 440.0, 0.3);
    tone(voiceFile(0), 660.0, 0.3);
    tone("Sounds/mission.ogg", 880.0, 0.3);
    sound.openAudio();
    sound.resetVoices(2, true);  // mission lines 61 and 62
    const int bad[] = {-1, -61, 19, 63, 1000, INT_MAX, INT_MIN};
    for (int i : bad) {
        sound.playEffect(i, 1.0f);
        sound.stopEffect(i);
        sound.setEffectPitch(i, 2.0f);
        EXPECT_EQ(sound.effectBuffer(i), 0u) << i;
        sound.rebindSource(0, i);
        sound.loadVoice("Sounds/mission.ogg", i);
        sound.playVoice(i);
        sound.stopVoice(i);
        EXPECT_EQ(sound.channelSource(i), 0u) << i;
        EXPECT_EQ(sound.musicSource(i), 0u) << i;
    }
    // In range but with bad values: silence rather than the old gain.
    sound.playEffect(0, std::nanf(""));
    sound.playEffect(0, -3.0f);
    sound.setEffectPitch(0, -1.0f);
    sound.setEffectPitch(0, std::nanf(""));
    ALuint stray = 0;
    ASSERT_EQ(sound.attachEffectSource(stray, 99), AL_NO_ERROR);
    alSourcePlay(stray);
    std::this_thread::sleep_for(400ms);
    alDeleteSources(1, &stray);
    EXPECT_EQ(sound.currentVoice, -1);
    EXPECT_EQ(sound.missionLineCount(), 2);
    sound.resetVoices(-5, true);
    EXPECT_EQ(sound.missionLineCount(), 0);
    sound.resetVoices(INT_MAX, true);
    EXPECT_LE(sound.missionLineCount(), 1 << 16);
    sound.playVoice(62);  // in the new table, never loaded: silence
    std::this_thread::sleep_for(100ms);
    const WaveData wave = finish();

    EXPECT_LT(rmsLevel(wave, 0.0, wave.duration()), 1e-4);
}

TEST_F(SoundFixture, MissingAndDamagedFilesLeaveTheirEntriesSilent) {
    {
        std::filesystem::create_directories("Sounds");
        std::ofstream(sound::kEffects[0].file) << "not a sound at all";
        tone(sound::kEffects[6].file, 440.0, 0.3);
        std::filesystem::resize_file(sound::kEffects[6].file, 60);  // cut inside the headers
    }
    tone("Music/good.ogg", 660.0, 0.5);
    sound.openAudio();
    ASSERT_TRUE(sound.isInitialised());
    EXPECT_EQ(sound.effectBuffer(0), 0u);
    EXPECT_EQ(sound.effectBuffer(6), 0u);
    for (int entry = 0; entry < sound::kEffectCount; ++entry) sound.playEffect(entry);
    for (int line = 0; line <= 61; ++line) sound.playVoice(line);
    sound.playMusic("Music/none.ogg");
    EXPECT_EQ(sound.currentMusicSlot, 0) << "the slot is taken, silent";
    runTicks(10);
    sound.playMusic("Music/good.ogg");  // and the next track plays normally
    runTicks(20);
    const WaveData wave = finish();

    const double onset = toneOnset(wave, 660.0, 0.005);
    ASSERT_GT(onset, 0.2);
    EXPECT_LT(rmsLevel(wave, 0.0, onset - 0.02), 1e-4);
    EXPECT_GT(toneLevel(wave, 660.0, wave.duration() - 0.15, 0.1), 0.05);
}
