/*
 * Checks the runners: a spawn sits on a grid point facing one of four directions with its whole
 * trail on that point, a moving runner never turns back except at the border and stays inside the
 * grid, and one past an edge is sent back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/Runners.h"
#include "math/Random.h"

namespace {

// Maps each direction to its opposite; any value other than Up, Down or Right, Left included,
// gives Right.
int reverseOf(int d) { return d == Runner::Up ? Runner::Down : d == Runner::Down ? Runner::Up : d == Runner::Right ? Runner::Left : Runner::Right; }

}  // namespace

TEST(RunnersTest, SpawnOnAGridPointWithTheTrailThere) {
    resetGameRandom();
    for (int n = 0; n < 50; ++n) {
        const Runner r = spawnRunner();
        EXPECT_GE(r.direction, 1);
        EXPECT_LE(r.direction, 4);
        for (const Vector3& t : r.trail) EXPECT_EQ(t, r.position);
        // Grid points lie at -7.05 plus a multiple of 1.6, so index 4 is -0.65; both indices must
        // come out whole.
        const float i = (r.position.x + 7.05f) / 1.6f, j = (r.position.y + 7.05f) / 1.6f;
        EXPECT_NEAR(i, std::round(i), 1e-4f);
        EXPECT_NEAR(j, std::round(j), 1e-4f);
    }
}

TEST(RunnersTest, NeverReverseAtAGridPointAndStayInsideTheGrid) {
    resetGameRandom();
    Runner r;
    r.position = runnerGridPoint(4, 4);
    r.trail.fill(r.position);
    r.direction = Runner::Right;
    for (int frame = 0; frame < 5000; ++frame) {
        const int before = r.direction;
        const Vector3 previous = r.position;
        moveRunner(r);
        EXPECT_EQ(r.trail[0], previous);
        // Beyond 5.75 or below -7.05 counts as the border, where turning back is allowed.
        const bool atBorder = r.position.x > 5.75f || r.position.x < -7.05f || r.position.y > 5.75f || r.position.y < -7.05f;
        if (!atBorder) {
            EXPECT_NE(r.direction, reverseOf(before)) << "frame " << frame;
        }
        ASSERT_LT(std::fabs(r.position.x), 7.3f);
        ASSERT_LT(std::fabs(r.position.y), 7.3f);
    }
}

// 5.80 is past the top border and -7.1 past the left one, so each runner is turned to the opposite
// direction.
TEST(RunnersTest, BorderRulesSendRunnersBack) {
    Runner r;
    r.position = {0.05f, 5.80f, 0};
    r.direction = Runner::Up;
    moveRunner(r);
    EXPECT_EQ(r.direction, Runner::Down);
    r.position = {-7.1f, 0.05f, 0};
    r.direction = Runner::Left;
    moveRunner(r);
    EXPECT_EQ(r.direction, Runner::Right);
}
