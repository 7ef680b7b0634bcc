#pragma once
// Improved gradient noise on a lattice of unit cells, and its fractal sum.
// The tables are process-wide and rebuilt by initNoise, which draws 128
// numbers from the game's generator for the shuffle.
#include "math/Vector3.h"

// Sixteen gradients and a shuffled permutation of 0..255 (doubled to 512).
void initNoise();
// Noise at (x, y, z), about -1..1; 0 on every lattice point.
float noise3(float x, float y, float z);
// Sum of `octaves` octaves of noise3 from amplitude 1; after each octave
// the point is multiplied by `factor` and the amplitude by `persistence`.
// 0 for no octaves.
float fractalNoise(const Vector3& point, int octaves, float factor, float persistence);
