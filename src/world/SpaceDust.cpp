/*
 * Places the thirty motes of SpaceDust in the ship's frame. spawn scatters all of them, and update
 * counts each one down and re-places it once it expires. dustStreakFrame builds the basis a mote
 * is drawn with. Each placement takes four gameRandom values, three for position through drawThree
 * and one for the life, so the shared sequence advances by a fixed count per placed mote.
 */
#include "world/SpaceDust.h"

#include "math/Random.h"

namespace {

constexpr float kSpawnDepth = 15.0f;     // units ahead
constexpr float kSpawnSpread = 5.0f;     // units aside at spawn
constexpr float kRespawnSpread = 8.0f;   // units aside when coming back
constexpr float kStreakWidth = 0.2f;
constexpr int kSpawnLives = 30;          // first lives 0..29
constexpr int kRespawnLife = 20;         // later lives 20..29
constexpr int kRespawnLifeSpread = 10;

// -1..0.98 in fiftieths.
float across(int r) { return static_cast<float>(r % 100) / 50.0f - 1.0f; }

// a, b, c drawn in this order.
struct Draws {
    int a, b, c;
};
Draws drawThree() {
    Draws d{};
    // Separate statements fix the draw order, which the arguments of a single call would not.
    d.a = gameRandom();
    d.b = gameRandom();
    d.c = gameRandom();
    return d;
}

// A unit vector, or fallback when v has no length.
Vector3 unitOr(const Vector3& v, const Vector3& fallback) {
    const float l = length(v);
    return l > 1e-6f ? v / l : fallback;
}

}  // namespace

void SpaceDust::spawn(const DustFrame& f) {
    for (Mote& m : motes) {
        const Draws d = drawThree();
        m.position = f.camera + f.forward * (static_cast<float>(d.c % 100) / 100.0f * kSpawnDepth) +
                     f.side2 * (across(d.b) * kSpawnSpread) + f.side1 * (across(d.a) * kSpawnSpread);
        m.life = gameRandom() % kSpawnLives;
    }
    spawned = true;
}

void SpaceDust::update(const DustFrame& f) {
    if (!spawned) spawn(f);
    for (Mote& m : motes) {
        --m.life;
        // Lives count down, so a mote spawned with life 0 comes back on the first update.
        if (m.life >= 0) continue;
        m.life = gameRandom() % kRespawnLifeSpread + kRespawnLife;
        const Draws d = drawThree();
        m.position = f.camera + f.forward * (static_cast<float>(d.c % 20 + 80) / 100.0f * kSpawnDepth) +
                     f.side2 * (across(d.b) * kRespawnSpread) + f.side1 * (across(d.a) * kRespawnSpread);
    }
}

DustStreakFrame dustStreakFrame(const Vector3& mote, const DustFrame& f) {
    const Vector3 forward = unitOr(f.forward, {0, 0, 1});
    const Vector3 d = mote - f.camera;
    // p is d with its forward part removed. A mote on the view axis leaves nothing, so side1 is
    // used instead.
    const Vector3 p = unitOr(d - forward * dot(forward, d), unitOr(f.side1, {1, 0, 0}));
    const Vector3 s = unitOr(cross(forward, p), {1, 0, 0}) * kStreakWidth;
    return {s, p, forward, mote};
}
