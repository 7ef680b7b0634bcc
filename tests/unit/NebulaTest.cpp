// Gradient noise and the nebula's puff layout: detail, bounds, the order
// of random draws, and the regeneration that follows a mission load.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "math/GradientNoise.h"
#include "math/Random.h"
#include "space/MissionFile.h"
#include "space/SolarSystem.h"

namespace {

// The draws a call takes from the game's generator.
template <typename F>
int drawsOf(F&& call) {
    // Counts draws by replay: it runs the call from seed 3 and takes the value of the next draw,
    // then reseeds with 3 and counts draws until that value comes up again. A call that takes 128
    // draws first meets that value at n = 128. The count is right only if the value does not occur
    // earlier in the sequence, and -1 means it was not found within 100000 draws.
    resetGameRandom(3);
    call();
    const int next = gameRandom();
    resetGameRandom(3);
    for (int n = 0; n < 100000; ++n)
        if (gameRandom() == next) return n;
    return -1;
}

}  // namespace

TEST(GradientNoise, ZeroOnTheLatticeAndBoundedEverywhere) {
    initNoise();
    // Each x here is an integer and y and z are integers too, so every point sits on the lattice
    // and must give exactly zero, even far out at -257 or 1e9.
    for (float x : {0.0f, 1.0f, -1.0f, -257.0f, 255.0f, 256.0f, 1e9f})
        EXPECT_FLOAT_EQ(noise3(x, 3.0f, -7.0f), 0.0f) << x;
    float lo = 0, hi = 0;
    // Sampling 20000 points over wide ranges must reach past ±0.3, which shows the noise is not
    // flat, while staying within ±1.5.
    for (int i = 0; i < 20000; ++i) {
        const float v = noise3(-600.0f + i * 0.173f, std::sin(i * 0.7f) * 900.0f, -i * 0.051f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_GT(hi, 0.3f);
    EXPECT_LT(lo, -0.3f);
    EXPECT_LE(hi, 1.5f);
    EXPECT_GE(lo, -1.5f);
    // NaN gives exactly zero, and coordinates near the float limits still give finite values.
    EXPECT_EQ(noise3(NAN, 0, 0), 0.0f);
    EXPECT_TRUE(std::isfinite(noise3(1e30f, -1e30f, 0.5f)));
    EXPECT_TRUE(std::isfinite(noise3(-3e38f, 2.5f, -0.5f)));
}

TEST(GradientNoise, FractalSumOfOctaves) {
    initNoise();
    const Vector3 p{12.3f, -4.56f, 7.89f};
    // An octave count of zero or below gives 0, and one octave is plain noise3. With two octaves
    // the second samples p halved and is weighted by the last argument, 0.25 here.
    EXPECT_EQ(fractalNoise(p, 0, 0.5f, 1), 0.0f);
    EXPECT_EQ(fractalNoise(p, -3, 0.5f, 1), 0.0f);
    EXPECT_FLOAT_EQ(fractalNoise(p, 1, 0.5f, 1), noise3(p.x, p.y, p.z));
    EXPECT_FLOAT_EQ(fractalNoise(p, 2, 0.5f, 0.25f), noise3(p.x, p.y, p.z) + 0.25f * noise3(p.x / 2, p.y / 2, p.z / 2));
}

TEST(GradientNoise, EachRebuildShufflesWith128Draws) {
    // Every rebuild takes 128 draws, so a second initNoise without reseeding gives new tables (b
    // differs from a), while reseeding with 1 reproduces a.
    EXPECT_EQ(drawsOf([] { initNoise(); }), 128);
    resetGameRandom(1);
    initNoise();
    const float a = noise3(1.5f, 2.5f, 3.5f);
    initNoise();
    const float b = noise3(1.5f, 2.5f, 3.5f);
    resetGameRandom(1);
    initNoise();
    EXPECT_FLOAT_EQ(noise3(1.5f, 2.5f, 3.5f), a) << "the same draws give the same tables";
    EXPECT_NE(a, b);
}

TEST(NebulaLayout, SetUpDrawsTwoShufflesThenThreePerPuff) {
    Nebulae n;
    // Setting up 40 puffs takes 2 × 128 + 3 × 40 = 376 draws. The bounds are ±500 in x and z and
    // ±200 in y, taken from the last two arguments.
    EXPECT_EQ(drawsOf([&] { n.setupNebula(40, 30, 500, 200); }), 2 * 128 + 3 * 40);
    EXPECT_EQ(n.puffCount, 40);
    EXPECT_EQ(n.boundsMin, (Vector3{-500, -200, -500}));
    EXPECT_EQ(n.boundsMax, (Vector3{500, 200, 500}));
    for (int i = 0; i < n.puffCount; ++i) {
        const Vector3& p = n.puffPositions[static_cast<size_t>(i)];
        // Inside the ellipsoid stretched by ln 10.
        const float r = std::sqrt(p.x * p.x / (500.0f * 500) + p.y * p.y / (200.0f * 200) + p.z * p.z / (500.0f * 500));
        EXPECT_LE(r, std::log(10.0f) + 1e-4f);
    }
}

TEST(NebulaLayout, HalfDetailHalvesThePuffsAndGrowsThem) {
    Nebulae n;
    n.setupNebula(100, 30, 500, 200);
    // Reseeding with 9 before regenerate lets the loop replay the same draws. Each puff takes a
    // (azimuth), b (elevation) and c (radius) in that order. For example, c % 10000 = 5000 gives g
    // = ln(5.5) ≈ 1.70.
    resetGameRandom(9);
    n.regenerate(0.5f);
    ASSERT_EQ(n.puffCount, 50);
    resetGameRandom(9);
    for (size_t i = 0; i < 50; ++i) {
        const int a = gameRandom(), b = gameRandom(), c = gameRandom();
        const float g = std::log((c % 10000) / 10000.0f * 9 + 1);
        const float e = (b % 10000) / 100.0f, z = (a % 10000) / 100.0f;
        const Vector3 p{std::sin(z) * 500 * g * std::cos(e), std::sin(e) * g * 200, std::cos(e) * std::cos(z) * g * 500};
        EXPECT_NEAR(n.puffPositions[i].x, p.x, 1e-2f);
        EXPECT_NEAR(n.puffPositions[i].y, p.y, 1e-2f);
        EXPECT_NEAR(n.puffPositions[i].z, p.z, 1e-2f);
        // Size is 30 × (1.2 × noise + 0.2). Alpha is clamped at 0, and its noise's second octave
        // is weighted by g.
        EXPECT_NEAR(n.puffSizes[i], 30 * (1.2f * fractalNoise(p, 2, 0.5f, 1) + 0.2f), 1e-3f);
        EXPECT_NEAR(n.puffAlphas[i], std::max(0.0f, 1.35f * fractalNoise(p, 2, 0.5f, g) + 0.1f), 1e-3f);
    }
}

TEST(NebulaLayout, DetailAndCountAreKeptInRange) {
    Nebulae n;
    n.setupNebula(100, 30, 500, 200);
    struct Case {
        float detail;
        int puffs;
    } cases[] = {{0, 0}, {2, 100}, {-1, 0}, {NAN, 60}, {INFINITY, 100}, {0.999f, 99}};
    for (const Case& c : cases) {
        n.regenerate(c.detail);
        EXPECT_EQ(n.puffCount, c.puffs) << c.detail;
    }
    // A negative count leaves no puffs and empty arrays, and a huge one is capped at kMaxPuffs.
    n.setupNebula(-5, 30, 500, 200);
    EXPECT_EQ(n.puffCount, 0);
    EXPECT_TRUE(n.puffPositions.empty());
    n.setupNebula(2000000000, 1, 1, 1);
    EXPECT_EQ(n.basePuffCount, Nebulae::kMaxPuffs);
    // A count raised without a new set-up (the editor) lays out only what the arrays hold.
    n.setupNebula(10, 30, 500, 200);
    // The base count is raised to 500 over arrays sized for 10, and regenerate at full detail lays
    // out only those 10.
    n.basePuffCount = 500;
    n.regenerate(1);
    EXPECT_EQ(n.puffCount, 10);
}

TEST(NebulaLayout, MissionLoadRegeneratesAtTheLevelsDetailWithItsMinimumAlpha) {
    // The Nebulae row gives 100 puffs, which at detail 0.6 become 60. Its last field is the
    // minimum alpha, 0.3, and the 5th to 7th fields give the position (-900, 0, 3000).
    const std::string mission =
        "Ships:\nPlanets:\nsunPosition: 10\t3\t40\n"
        "Nebulae: 100\t70.000000\t800.000000\t220.000000\t-900.000000\t0.000000\t3000.000000\t0.1\t0.35\t0.6\t0.3\n"
        "useSun: 1\n";
    SolarSystem level;
    level.nebulaeDetail = 0.6f;
    std::istringstream in(mission);
    readMission(in, level);
    ASSERT_EQ(level.nebulae.size(), 1u);
    const Nebulae& n = *level.nebulae[0];
    EXPECT_EQ(n.puffCount, 60);
    for (int i = 0; i < n.puffCount; ++i) EXPECT_GE(n.puffAlphas[static_cast<size_t>(i)], 0.3f);
    EXPECT_EQ(n.position, (Vector3{-900, 0, 3000}));

    // The first layout came before the minimum was known.
    Nebulae fresh;
    // A plain set-up makes some alphas below 0.3, and setting minAlpha afterwards does not change
    // them, so the load has to lay the puffs out again once the minimum is known.
    fresh.setupNebula(100, 70, 800, 220);
    fresh.minAlpha = 0.3f;
    int below = 0;
    for (int i = 0; i < fresh.puffCount; ++i) below += fresh.puffAlphas[static_cast<size_t>(i)] < 0.3f;
    EXPECT_GT(below, 0);
}
