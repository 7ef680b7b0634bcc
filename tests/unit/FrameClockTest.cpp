// The frame-time figure: the paint time smoothed, and the frames drawn in
// each whole second.
#include <gtest/gtest.h>

#include <limits>

#include "game/FrameClock.h"

TEST(FrameClock, AveragesPaintTimesAndCountsFramesPerSecond) {
    FrameClock clock;
    EXPECT_EQ(clock.label(), "0.0 ms  -- fps");
    clock.record(20.0, 100.0);
    EXPECT_DOUBLE_EQ(clock.averageMs(), 20.0) << "the first frame is the average";
    EXPECT_EQ(clock.framesPerSecond(), -1);
    clock.record(10.0, 100.5);
    EXPECT_DOUBLE_EQ(clock.averageMs(), 19.0) << "a tenth of the way to each new frame";
    // Thirty frames a second from here on.
    for (int i = 1; i <= 30; ++i) clock.record(19.0, 100.5 + i / 30.0);
    EXPECT_EQ(clock.framesPerSecond(), 17) << "the 17 frames of the first whole second";
}

TEST(FrameClock, IgnoresNonsenseAndRestartsTheSecondWhenTheClockGoesBack) {
    FrameClock clock;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    clock.record(nan, 1.0);
    clock.record(-5.0, 1.0);
    clock.record(5.0, std::numeric_limits<double>::infinity());
    EXPECT_EQ(clock.label(), "0.0 ms  -- fps");
    clock.record(16.0, 50.0);
    clock.record(16.0, 10.0);  // the clock went back
    EXPECT_EQ(clock.framesPerSecond(), -1);
    for (int i = 1; i <= 60; ++i) clock.record(16.0, 10.0 + i / 60.0);
    EXPECT_EQ(clock.framesPerSecond(), 61);
    EXPECT_EQ(clock.label(), "16.0 ms  61 fps");
}
