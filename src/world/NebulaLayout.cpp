// Laying out a nebula's puffs.
#include <algorithm>
#include <cmath>

#include "math/GradientNoise.h"
#include "math/Random.h"
#include "world/LevelObjects.h"

namespace {

constexpr float kDefaultDetail = 0.6f;  // the settings' default, for a detail that is no number
constexpr int kNoiseOctaves = 2;
constexpr float kNoiseFactor = 0.5f;
constexpr float kAngleSteps = 100.0f;   // draws mod 10000 / 100: radians, not reduced
constexpr float kRadialSpread = 9.0f;   // g = ln(1 .. 10)

}  // namespace

void Nebulae::setupNebula(int count, float size, float rXZ, float rY) {
    // Both rebuilds draw their shuffle: only the second stays.
    initNoise();
    initNoise();
    puffSize = size;
    radiusXZ = rXZ;
    radiusY = rY;
    basePuffCount = std::clamp(count, 0, kMaxPuffs);
    puffPositions.assign(static_cast<size_t>(basePuffCount), Vector3());
    puffAlphas.assign(static_cast<size_t>(basePuffCount), 0.0f);
    puffSizes.assign(static_cast<size_t>(basePuffCount), 0.0f);
    regenerate(1.0f);
    boundsMin = {-radiusXZ, -radiusY, -radiusXZ};
    boundsMax = {radiusXZ, radiusY, radiusXZ};
}

void Nebulae::regenerate(float detail) {
    if (std::isnan(detail)) detail = kDefaultDetail;
    detail = std::clamp(detail, 0.0f, 1.0f);
    // The arrays may be shorter than the count when the count was changed
    // without a new set-up (the editor's panel).
    const int capacity = static_cast<int>(std::min({puffPositions.size(), puffAlphas.size(), puffSizes.size()}));
    puffCount = std::min(static_cast<int>(static_cast<float>(basePuffCount) * detail), capacity);
    const float f = 2.0f - detail;
    for (int i = 0; i < puffCount; ++i) {
        const int a = gameRandom();
        const int b = gameRandom();
        const int c = gameRandom();
        const float g = std::log(static_cast<float>(c % 10000) / 10000.0f * kRadialSpread + 1.0f);
        const float elevation = static_cast<float>(b % 10000) / kAngleSteps;
        const float azimuth = static_cast<float>(a % 10000) / kAngleSteps;
        const Vector3 p{std::sin(azimuth) * radiusXZ * g * std::cos(elevation), std::sin(elevation) * g * radiusY,
                        std::cos(elevation) * std::cos(azimuth) * g * radiusXZ};
        const size_t k = static_cast<size_t>(i);
        puffPositions[k] = p;
        const float B = fractalNoise(p, kNoiseOctaves, kNoiseFactor, 1.0f);
        puffSizes[k] = puffSize * f * 0.8f * B + puffSize * 0.2f;
        const float E = fractalNoise(p, kNoiseOctaves, kNoiseFactor, g);
        puffAlphas[k] = std::max(minAlpha, 0.9f * f * E + 0.1f);
    }
}
