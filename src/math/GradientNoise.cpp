/*
 * Keeps one shared pair of tables, sixteen gradients and a doubled permutation, and evaluates 3D
 * gradient noise from them. initNoise fills both; before it runs the permutation is the identity
 * and every gradient is zero, so noise3 returns 0. noise3 hashes each of the eight cell corners
 * through the permutation, dots that corner's gradient with its offset and blends the eight
 * results with the quintic fade; fractalNoise sums octaves of it.
 */
#include "math/GradientNoise.h"

#include <array>
#include <cmath>
#include <utility>

#include "math/Random.h"

namespace {

constexpr int kTableSize = 256;

struct NoiseTables {
    std::array<Vector3, 16> gradients{};
    std::array<int, kTableSize * 2> permutation{};
    NoiseTables() {
        // Usable before the first initNoise: the identity permutation.
        for (int i = 0; i < kTableSize * 2; ++i) permutation[static_cast<size_t>(i)] = i % kTableSize;
    }
};

NoiseTables& tables() {
    static NoiseTables t;
    return t;
}

float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
float lerp(float t, float a, float b) { return a + t * (b - a); }

}  // namespace

void initNoise() {
    NoiseTables& t = tables();
    for (int k = 0; k < 12; ++k) {
        Vector3 g;
        // k / 4 picks the axis held at 0 and the low two bits of k pick the signs of the other
        // two, so each group of four covers all four sign pairs: k = 5 gives (1, 0, -1).
        const int zeroAxis = k / 4;
        int bit = 0;
        for (int axis = 0; axis < 3; ++axis) {
            if (axis == zeroAxis) continue;
            g[axis] = (k >> bit) & 1 ? 1.0f : -1.0f;
            ++bit;
        }
        t.gradients[static_cast<size_t>(k)] = g;
    }
    t.gradients[12] = {1, 1, 0};
    t.gradients[13] = {-1, 1, 0};
    t.gradients[14] = {0, -1, 1};
    t.gradients[15] = {0, -1, -1};
    for (int i = 0; i < kTableSize; ++i) t.permutation[static_cast<size_t>(i)] = i;
    // Only even positions start a swap, 128 draws in all; swapping keeps the table a permutation
    // of 0..255.
    for (int i = 0; i < kTableSize; i += 2)
        std::swap(t.permutation[static_cast<size_t>(i)], t.permutation[static_cast<size_t>(gameRandom() % kTableSize)]);
    // The copy lets P[P[X] + Y1] reach index 510 without wrapping.
    for (int i = 0; i < kTableSize; ++i)
        t.permutation[static_cast<size_t>(i + kTableSize)] = t.permutation[static_cast<size_t>(i)];
}

float noise3(float x, float y, float z) {
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return 0.0f;
    const NoiseTables& t = tables();
    const float fx0 = std::floor(x), fy0 = std::floor(y), fz0 = std::floor(z);
    // The lattice wraps every 256 cells, as a true modulo for negative and
    // huge cells too, so the tables are never read outside.
    auto cell = [](float f) {
        double m = std::fmod(static_cast<double>(f), 256.0);
        // fmod keeps the sign of its input, so cell -1 gives -1 and becomes 255; cell 300 gives
        // 44.
        if (m < 0) m += 256.0;
        return static_cast<int>(m) & 255;
    };
    const int X = cell(fx0), Y = cell(fy0), Z = cell(fz0);
    const int X1 = (X + 1) & 255, Y1 = (Y + 1) & 255, Z1 = (Z + 1) & 255;
    const float fx = x - fx0, fy = y - fy0, fz = z - fz0;
    const auto& P = t.permutation;
    auto corner = [&](int i, int j, int k) {
        const int hash = P[static_cast<size_t>(P[static_cast<size_t>(P[static_cast<size_t>(i ? X1 : X)] + (j ? Y1 : Y))] +
                                              (k ? Z1 : Z))];
        // hash % 16 reaches all sixteen gradients. At a lattice point the (0,0,0) offset is zero
        // and every fade weight is 0, which gives the 0 there.
        return dot(t.gradients[static_cast<size_t>(hash % 16)], Vector3{fx - i, fy - j, fz - k});
    };
    const float u = fade(fx), v = fade(fy), w = fade(fz);
    const float x00 = lerp(u, corner(0, 0, 0), corner(1, 0, 0)), x10 = lerp(u, corner(0, 1, 0), corner(1, 1, 0));
    const float x01 = lerp(u, corner(0, 0, 1), corner(1, 0, 1)), x11 = lerp(u, corner(0, 1, 1), corner(1, 1, 1));
    return lerp(w, lerp(v, x00, x10), lerp(v, x01, x11));
}

float fractalNoise(const Vector3& point, int octaves, float factor, float persistence) {
    float sum = 0, amplitude = 1;
    Vector3 p = point;
    for (int o = 0; o < octaves; ++o) {
        sum += amplitude * noise3(p.x, p.y, p.z);
        p *= factor;
        amplitude *= persistence;
    }
    return sum;
}
