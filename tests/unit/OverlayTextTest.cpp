/*
 * Checks the overlay's text helpers: the time-left line built from a negative tick count, the
 * version line's prefix, and how message colours and heights depend on index, side and remaining
 * life.
 */
#include <gtest/gtest.h>

#include "game/OverlayText.h"

TEST(OverlayTextTest, TimeLeftPadsSecondsWithABlank) {
    // 65 seconds at 30 ticks each gives 1 minute 5 seconds; -1900 truncates to 63 seconds.
    EXPECT_EQ(formatTimeLeft(-65 * 30), "Time Left: 1: 5");
    EXPECT_EQ(formatTimeLeft(-1900), "Time Left: 1: 3");
    EXPECT_EQ(formatTimeLeft(-2), "Time Left: 0: 0");
    EXPECT_EQ(formatTimeLeft(-600 * 30), "Time Left: 10: 0");
}

TEST(OverlayTextTest, VersionLineStartsWithTheVersion) {
    EXPECT_EQ(versionLine(0.35f).rfind("v0.350", 0), 0u);
}

TEST(OverlayTextTest, OldestMessageFadesOverTheLastThirtyTicks) {
    EXPECT_EQ(messageColour(0, false, 200), Vector3(0.6f, 1.0f, 0.6f));
    EXPECT_EQ(messageColour(3, true, 10), Vector3(0.6f, 0.6f, 1.0f));
    EXPECT_EQ(messageColour(0, false, 15), Vector3(0, 0.5f, 0));
    EXPECT_EQ(messageColour(0, true, 15), Vector3(0, 0, 0.5f));
    EXPECT_FLOAT_EQ(messageY(2, 650, 0), 630);
    EXPECT_NEAR(messageY(0, 600, 1), 400, 1e-4f);
}
