/*
 * Moves runners over a square grid: each one spawns on a random grid point heading a random way,
 * keeps a trail of its past positions, turns at random on grid points without reversing, and is
 * turned back at the borders.
 */
#include "game/Runners.h"

#include <cmath>

#include "math/Random.h"

namespace {

constexpr float kGridSpacing = 1.6f;
// Grid point i lies at -7.05 + 1.6 i, so point 8 lands at 5.75, the upper border.
constexpr float kGridOrigin = -7.05f;
constexpr float kGridTolerance = 0.01f;
constexpr float kUpperBorder = 5.75f;
constexpr float kLowerBorder = -7.05f;

// Any value other than Up, Down and Right, Left included, maps to Right.
int reverseOf(int direction) {
    switch (direction) {
        case Runner::Up: return Runner::Down;
        case Runner::Down: return Runner::Up;
        case Runner::Right: return Runner::Left;
        default: return Runner::Right;
    }
}

bool nearGridPoint(const Vector3& p) {
    for (int i = 0; i < kGridPoints; ++i) {
        if (std::fabs(p.x - (kGridSpacing * i + kGridOrigin)) >= kGridTolerance) continue;
        for (int j = 0; j < kGridPoints; ++j)
            if (std::fabs(p.y - (kGridSpacing * j + kGridOrigin)) < kGridTolerance) return true;
    }
    return false;
}

}  // namespace

Vector3 runnerGridPoint(int i, int j) { return {kGridSpacing * i + kGridOrigin, kGridSpacing * j + kGridOrigin, 0}; }

Runner spawnRunner() {
    Runner runner;
    const int i = gameRandom() % kGridPoints;
    const int j = gameRandom() % kGridPoints;
    runner.position = runnerGridPoint(i, j);
    runner.direction = gameRandom() % 4 + 1;
    // The trail starts with every entry on the spawn point.
    runner.trail.fill(runner.position);
    return runner;
}

void moveRunner(Runner& runner) {
    for (int k = Runner::kTrailLength - 1; k > 0; --k) runner.trail[k] = runner.trail[k - 1];
    runner.trail[0] = runner.position;

    switch (runner.direction) {
        case Runner::Up: runner.position.y += kRunnerStep; break;
        case Runner::Down: runner.position.y -= kRunnerStep; break;
        case Runner::Right: runner.position.x += kRunnerStep; break;
        default: runner.position.x -= kRunnerStep; break;
    }

    // On a grid point, any of the three directions that is not a reversal may be drawn, going
    // straight on included; the loop repeats only while it draws the reverse.
    if (nearGridPoint(runner.position)) {
        const int reverse = reverseOf(runner.direction);
        int next;
        do next = gameRandom() % 4 + 1;
        while (next == reverse);
        runner.direction = next;
    }

    // The borders are checked after the turn and override it; at a corner the x checks run last
    // and win.
    if (runner.position.y > kUpperBorder) runner.direction = Runner::Down;
    if (runner.position.y < kLowerBorder) runner.direction = Runner::Up;
    if (runner.position.x > kUpperBorder) runner.direction = Runner::Left;
    if (runner.position.x < kLowerBorder) runner.direction = Runner::Right;
}
