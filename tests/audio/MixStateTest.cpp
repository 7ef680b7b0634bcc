// The per-tick cross-fade and ducking arithmetic, without a device.
#include <gtest/gtest.h>

#include <cmath>

#include "audio/MixState.h"

using sound::MixState;
using sound::MixTick;

namespace {
// Fraction of the gap left after n ticks: each tick closes one eleventh.
double leftAfter(int n) { return std::pow(1.0 / 1.1, n); }
}  // namespace

TEST(MixState, CrossFadeClosesOneEleventhOfTheGapPerTick) {
    struct Case {
        float from;
        int slot;
    } cases[] = {{1.0f, 0}, {0.0f, 1}, {0.3f, 1}};
    for (const Case& c : cases) {
        MixState m;
        m.crossfade = c.from;
        MixTick t;
        for (int n = 1; n <= 60; ++n) {
            t = m.advance(c.slot, true, 0.8f, 0.5f);
            const double expected = c.slot + (c.from - c.slot) * leftAfter(n);
            ASSERT_NEAR(m.crossfade, expected, 1e-4) << "from " << c.from << " tick " << n;
        }
        // After 60 ticks the old slot is at 0.3 % of the music level.
        const float oldGain = c.slot == 1 ? t.music.slot0 : t.music.slot1;
        const float newGain = c.slot == 1 ? t.music.slot1 : t.music.slot0;
        EXPECT_LT(oldGain, 0.01f * 0.8f);
        EXPECT_NEAR(newGain, 0.8f, 0.01f);
        EXPECT_FALSE(t.ducking);
    }
}

TEST(MixState, NoTrackLeavesTheCrossFadeInRange) {
    MixState m;
    for (int n = 0; n < 100; ++n) {
        const MixTick t = m.advance(-1, true, 0.5f, 0.5f);
        ASSERT_GE(t.music.slot0, 0.0f);
        ASSERT_LE(t.music.slot0, 0.5f);
        ASSERT_GE(t.music.slot1, 0.0f);
    }
    EXPECT_FLOAT_EQ(m.crossfade, 1.0f);
}

TEST(MixState, MissionVoiceDucksToSixTenthsAndRecovers) {
    MixState m;
    m.crossfade = 0.0f;
    m.duckTarget = sound::kDuckedLevel;  // playVoice on the mission channel
    const float music = 0.8f, effects = 0.5f;
    MixTick t;
    for (int n = 1; n <= 40; ++n) {
        t = m.advance(0, false, music, effects);
        ASSERT_TRUE(t.ducking);
        ASSERT_NEAR(m.duck, 0.6 + 0.4 * leftAfter(n), 1e-4);
        ASSERT_NEAR(t.music.slot0, m.duck * music, 1e-5);
        ASSERT_NEAR(t.engineGain, m.duck * effects, 1e-5);
    }
    EXPECT_NEAR(t.music.slot0, 0.6f * music, 0.01f);
    EXPECT_FLOAT_EQ(t.music.slot1, 0.0f);

    // The voice ends: the duck comes back and, once settled, plain gains resume.
    int ticks = 0;
    do {
        t = m.advance(0, true, music, effects);
        ++ticks;
    } while (t.ducking && ticks < 200);
    EXPECT_FLOAT_EQ(m.duckTarget, 1.0f);
    EXPECT_FALSE(t.ducking);
    EXPECT_FLOAT_EQ(t.music.slot0, music);
    // 0.4 of the gap down to 0.01 takes 39 ticks.
    EXPECT_NEAR(ticks, 39, 2);
}

TEST(MixState, SlotGainsStayWithinTheMusicLevel) {
    EXPECT_FLOAT_EQ(sound::musicSlotGains(0.5f, 0.25f).slot0, 0.375f);
    EXPECT_FLOAT_EQ(sound::musicSlotGains(0.5f, 0.25f).slot1, 0.125f);
    EXPECT_FLOAT_EQ(sound::musicSlotGains(0.5f, -1.0f).slot0, 0.5f);
    EXPECT_FLOAT_EQ(sound::musicSlotGains(0.5f, 2.0f).slot0, 0.0f);
    EXPECT_FLOAT_EQ(sound::musicSlotGains(-0.5f, 0.5f).slot1, 0.0f);
}
