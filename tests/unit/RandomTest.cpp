/*
 * Checks that the game's random generator, after a reset, gives a fixed sequence from seed one,
 * keeps every value within 0 to kRandomMax, and replays the same first value after another reset.
 */
#include <gtest/gtest.h>

#include "math/Random.h"

TEST(GameRandomTest, FifteenBitSequenceFromSeedOne) {
    resetGameRandom();
    // The classic sequence of the portable generator started at 1.
    const int expected[] = {16838, 5758, 10113, 17515, 31051, 5627, 23010, 7419, 16212, 4086};
    for (int value : expected) EXPECT_EQ(gameRandom(), value);
}

TEST(GameRandomTest, StaysInRangeAndRestarts) {
    resetGameRandom();
    const int first = gameRandom();
    for (int i = 0; i < 100000; ++i) {
        const int v = gameRandom();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, kRandomMax);
    }
    resetGameRandom();
    EXPECT_EQ(gameRandom(), first);
}
