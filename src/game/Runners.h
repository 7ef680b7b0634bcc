#pragma once
// The moving lights of the crawl background: each runs along a 9 x 9 grid,
// may turn at a grid point (never straight back), and drags a fading trail.
#include <array>

#include "math/Vector3.h"

struct Runner {
    static constexpr int kTrailLength = 10;
    enum Direction { Up = 1, Down = 2, Right = 3, Left = 4 };

    Vector3 position;                            // z = 0
    std::array<Vector3, kTrailLength> trail;     // [0] newest
    int direction = Up;
};

inline constexpr int kRunnerCount = 15;
inline constexpr int kGridPoints = 9;
inline constexpr float kRunnerStep = 0.1f;  // units per drawn frame

// Grid point (i, j), i and j in 0..8.
Vector3 runnerGridPoint(int i, int j);

// A runner at a random grid point with a random direction and its whole
// trail on the start point.
Runner spawnRunner();

// One frame: trail shift, step, turn at grid points, border rules.
void moveRunner(Runner& runner);
