// Voice channels, effect entries and volumes, measured in the rendered output.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "SoundFixture.h"

using namespace std::chrono_literals;

namespace {
// Maps a voice line to its file under Sounds/ through sound::kVoiceFiles, so `line` must index an
// entry of that table.
std::string voiceFile(int line) { return std::string("Sounds/") + sound::kVoiceFiles[line]; }
}  // namespace

// Each render is 300 ms, so the lines start at 0, 0.3, 0.6 and 0.9 s. The 1.5 s tones outlast
// every gap, so any earlier end can only come from a cut.
TEST_F(SoundFixture, NewVoiceLineCutsOnlyItsOwnChannel) {
    tone(voiceFile(11), 660.0, 1.5);   // channel 2
    tone(voiceFile(12), 880.0, 1.5);   // channel 2
    tone(voiceFile(7), 1320.0, 1.5);   // channel 1
    sound.openAudio();
    sound.playVoice(11);
    render(300ms);
    sound.playVoice(12);
    EXPECT_EQ(sound.currentVoice, 12);
    render(300ms);
    sound.playVoice(7);
    render(300ms);
    sound.playVoice(30);  // a silent line still takes its channel
    render(300ms);
    const WaveData wave = finish();

    // expectChangeAt accepts an onset in [t - 40 ms, t], since a 40 ms window placed by its start
    // sees a change before it happens.
    expectChangeAt(toneOnset(wave, 660.0), 0.0, "line 11");
    expectChangeAt(toneOnset(wave, 880.0), 0.3, "line 12");
    expectChangeAt(toneOnset(wave, 1320.0), 0.6, "line 7");
    const double line11 = toneLevel(wave, 660.0, 0.05, 0.2);
    ASSERT_GT(line11, 0.05);
    // Same channel: 11 stops when 12 starts.
    EXPECT_LT(toneLevel(wave, 660.0, 0.3, 0.6), 0.02 * line11);
    // Another channel: 12 and 7 sound together.
    const double line12 = toneLevel(wave, 880.0, 0.35, 0.2);
    EXPECT_NEAR(toneLevel(wave, 880.0, 0.65, 0.2), line12, 0.03 * line12);
    EXPECT_GT(toneLevel(wave, 1320.0, 0.65, 0.2), 0.5 * line12);
    // Line 30 has no sound, but it stopped line 12 on its channel; 7 goes on.
    expectChangeAt(toneEnd(wave, 880.0, 0.02 * line12, 0.65), 0.9, "the end of line 12");
    EXPECT_LT(toneLevel(wave, 880.0, 0.9, 0.3), 0.02 * line12);
    EXPECT_GT(toneLevel(wave, 1320.0, 0.95, 0.25), 0.5 * line12);
}

// Bursts start at 0, 0.28, 0.56 and 0.84 s, and each 0.15 s tone ends before the next. The
// expected level is effects volume x gain, for example 0.25 x 0.5 = 0.125.
TEST_F(SoundFixture, VolumesAndGainsScaleTheOutput) {
    tone(sound::kEffects[0].file, 440.0, 0.15);
    tone("Music/m.ogg", 660.0, 0.5);
    sound.openAudio();
    struct Case {
        float effects, gain, expected;
    } cases[] = {{1.0f, 1.0f, 1.0f}, {0.5f, 1.0f, 0.5f}, {1.0f, 0.25f, 0.25f}, {0.25f, 0.5f, 0.125f}};
    for (const Case& c : cases) {  // a burst every 280 ms
        sound.setEffectsVolume(c.effects);
        sound.playEffect(0, c.gain);
        render(280ms);
    }
    sound.setMusicVolume(1.0f);
    sound.playMusic("Music/m.ogg");  // at 1.12 s
    // With the cross-fade already at the new slot, the update brings the music in at full level at
    // once rather than fading, so the window from 1.17 s measures it whole.
    sound.crossfade = 0.0f;
    sound.update();
    render(300ms);
    sound.setMusicVolume(0.25f);  // at 1.42 s
    render(300ms);
    const WaveData wave = finish();

    const double first = toneLevel(wave, 440.0, 0.03, 0.09);
    ASSERT_GT(first, 0.05);
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Burst i is measured from 0.28 i + 0.03 s for 90 ms, inside its 150 ms tone; for i = 3
        // that is 0.87 to 0.96 s.
        const double burst = toneLevel(wave, 440.0, 0.28 * static_cast<double>(i) + 0.03, 0.09);
        EXPECT_NEAR(burst / first, cases[i].expected, 0.01 * cases[i].expected) << "case " << i;
    }

    // The loud window, 1.17 to 1.32 s, lies between the music's start and the volume change at
    // 1.42 s; the quiet one, 1.47 to 1.62 s, lies after it.
    const double loud = toneLevel(wave, 660.0, 1.17, 0.15);
    ASSERT_GT(loud, 0.05);
    const double quiet = toneLevel(wave, 660.0, 1.47, 0.15);
    EXPECT_NEAR(quiet / loud, 0.25, 0.005);
}

// Entry 3 has a buffer but no source of its own, and entry 4's file is never written, so its
// buffer is 0.
TEST_F(SoundFixture, BufferOnlyEntriesPlayThroughCallerSources) {
    tone(sound::kEffects[3].file, 880.0, 0.2);  // ordinary laser fire
    sound.openAudio();
    EXPECT_NE(sound.effectBuffer(3), 0u);
    EXPECT_EQ(sound.effectSource(3), 0u);
    EXPECT_EQ(sound.effectBuffer(4), 0u) << "file missing";
    sound.playEffect(3, 1.0f);  // no source of its own: silent
    render(250ms);

    ALuint gun = 0;
    ASSERT_EQ(sound.attachEffectSource(gun, 3), AL_NO_ERROR);
    ASSERT_NE(gun, 0u);
    // The gun starts after the silent 250 ms and plays the 0.2 s tone, so sound is expected from
    // 0.25 to 0.45 s.
    alSourcePlay(gun);
    render(300ms);
    sound.rebindSource(gun, 4);  // an entry without a sound: the gun falls silent
    alSourcePlay(gun);
    render(250ms);
    alDeleteSources(1, &gun);
    const WaveData wave = finish();

    // Heard once, for the length of its sound, found on a 10 ms grid.
    const std::vector<Segment> heard = segmentsAbove(wave, 0.01, 0.01);
    // Exactly one segment: the earlier playEffect and the replay after rebinding to an empty entry
    // must each add nothing.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NEAR(heard[0].start, 0.25, 0.01);
    EXPECT_NEAR(heard[0].end, 0.45, 0.01);
    EXPECT_NEAR(dominantFrequency(wave, 0.28, 0.14), 880.0, 3.0);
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
    // The call succeeds for entry 99, but the source it gives must play nothing during the 400 ms
    // that follow.
    ASSERT_EQ(sound.attachEffectSource(stray, 99), AL_NO_ERROR);
    alSourcePlay(stray);
    render(400ms);
    alDeleteSources(1, &stray);
    EXPECT_EQ(sound.currentVoice, -1);
    EXPECT_EQ(sound.missionLineCount(), 2);
    // A negative count empties the mission table; INT_MAX must be capped at 1 << 16 = 65536 lines
    // or fewer.
    sound.resetVoices(-5, true);
    EXPECT_EQ(sound.missionLineCount(), 0);
    sound.resetVoices(INT_MAX, true);
    EXPECT_LE(sound.missionLineCount(), 1 << 16);
    sound.playVoice(62);  // in the new table, never loaded: silence
    render(100ms);
    const WaveData wave = finish();

    // About 0.5 s of output must stay below 1e-4 RMS, so every call above, including the NaN and
    // negative gains and pitches, stayed silent.
    EXPECT_LT(rmsLevel(wave, 0.0, wave.duration()), 1e-4);
}

TEST_F(SoundFixture, MissingAndDamagedFilesLeaveTheirEntriesSilent) {
    {
        std::filesystem::create_directories("Sounds");
        std::ofstream(sound::kEffects[0].file) << "not a sound at all";
        tone(sound::kEffects[6].file, 440.0, 0.3);
        // A file of 60 bytes keeps only the start of the Ogg headers, so decoding fails rather
        // than yielding a short sound.
        std::filesystem::resize_file(sound::kEffects[6].file, 60);  // cut inside the headers
    }
    tone("Music/good.ogg", 660.0, 0.5);
    sound.openAudio();
    ASSERT_TRUE(sound.isInitialised());
    EXPECT_EQ(sound.effectBuffer(0), 0u);
    EXPECT_EQ(sound.effectBuffer(6), 0u);
    // No voice files are written, and the effect files are damaged or absent, so all of these
    // plays must leave the first 0.3 s silent.
    for (int entry = 0; entry < sound::kEffectCount; ++entry) sound.playEffect(entry);
    for (int line = 0; line <= 61; ++line) sound.playVoice(line);
    sound.playMusic("Music/none.ogg");
    EXPECT_EQ(sound.currentMusicSlot, 0) << "the slot is taken, silent";
    runTicks(10);
    // runTicks(10) is 10 x 30 ms, so this call lands at 0.3 s.
    sound.playMusic("Music/good.ogg");  // at 0.3 s, and the next track plays normally
    runTicks(20);
    const WaveData wave = finish();

    EXPECT_LT(rmsLevel(wave, 0.0, 0.3), 1e-6);
    // The lower threshold of 0.005 catches the track while it is still fading in from silence.
    expectChangeAt(toneOnset(wave, 660.0, 0.005), 0.3, "the good track");
    EXPECT_GT(toneLevel(wave, 660.0, wave.duration() - 0.15, 0.1), 0.05);
}
