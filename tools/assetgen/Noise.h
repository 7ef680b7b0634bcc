#pragma once
// Deterministic pseudo-random numbers and value noise for generated content.
// Independent of the game's own generator, so content never shifts the
// game's sequence of draws.
#include <cstdint>

class ContentRandom {
public:
    explicit ContentRandom(uint32_t seed) : state_(seed ? seed : 1) {}
    uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // 0..1
    float unit() { return static_cast<float>(next() & 0xffffff) / static_cast<float>(0xffffff); }
    float range(float lo, float hi) { return lo + (hi - lo) * unit(); }

private:
    uint32_t state_;
};

// Smooth 2D value noise in 0..1, repeating every `period` cells.
float valueNoise(float x, float y, int period, uint32_t seed);
// Sum of octaves of value noise, 0..1.
float fractalNoise(float x, float y, int octaves, int period, uint32_t seed);
