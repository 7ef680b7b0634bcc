/*
 * Tileable 2D value noise: hashed lattice values in 0..1 are blended across each cell with a
 * smoothstep curve, and fractalNoise sums octaves of it at doubling frequency and halving weight,
 * divided by the total weight to stay in 0..1.
 */
#include "Noise.h"

#include <cmath>

namespace {

float lattice(int x, int y, int period, uint32_t seed) {
    // Wraps the cell into 0..period-1 even for negative coordinates, so the noise repeats; for
    // example x = -1 with period 4 gives 3.
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffff) / 65535.0f;
}

// Smoothstep has zero slope at 0 and 1, so neighbouring cells join without creases.
float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

float valueNoise(float x, float y, int period, uint32_t seed) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = smooth(x - x0), fy = smooth(y - y0);
    const float a = lattice(x0, y0, period, seed), b = lattice(x0 + 1, y0, period, seed);
    const float c = lattice(x0, y0 + 1, period, seed), d = lattice(x0 + 1, y0 + 1, period, seed);
    return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

float fractalNoise(float x, float y, int octaves, int period, uint32_t seed) {
    float sum = 0, weight = 1, total = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += valueNoise(x, y, period, seed + o) * weight;
        total += weight;
        x *= 2;
        y *= 2;
        // The period doubles with the frequency, so every octave tiles over the same span as the
        // first.
        period *= 2;
        weight *= 0.5f;
    }
    return sum / total;
}
