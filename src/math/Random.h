#pragma once
// The process-wide random generator: 15-bit values 0..32767, the classic
// linear congruential sequence starting from seed 1. The game never seeds it,
// so every run draws the same numbers in the same order; nebula layouts,
// debris, dust and AI decisions depend on that order.

inline constexpr int kRandomMax = 32767;

// Next value in 0..32767.
int gameRandom();

// Restarts the sequence (tests; 1 is the value at start-up).
void resetGameRandom(unsigned int seed = 1);

// Convenience: a float uniformly in 0..1 from one draw.
inline float gameRandomUnit() { return static_cast<float>(gameRandom()) / static_cast<float>(kRandomMax); }
