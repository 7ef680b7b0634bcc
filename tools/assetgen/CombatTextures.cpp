// Bolts, impacts, fireballs and rays: bright shapes on transparent black,
// all drawn blended (mostly additively) over the scene.
#include "CombatTextures.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "Image.h"
#include "Maths.h"
#include "Noise.h"

namespace {

float smooth(float e0, float e1, float x) {
    const float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// u across the bolt, v along it (0 tail, 1 head): a white-hot core in a
// coloured sheath, tapered at both ends and brightest at the head.
Image bolt(const Rgba& tint) {
    constexpr int kW = 32, kH = 128;
    Image image(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const float u = (x + 0.5f) / kW * 2 - 1, v = (y + 0.5f) / kH;
            const float ends = smooth(0.0f, 0.25f, v) * smooth(1.0f, 0.9f, v);
            const float width = 0.35f + 0.65f * v;  // a comet: thin tail, full head
            const float across = std::fabs(u) / width;
            const float sheath = clamp01(1 - across) * ends;
            const float core = std::exp(-across * across * 12) * ends;
            image.at(x, y) = {clamp01(tint.r * sheath + core), clamp01(tint.g * sheath + core),
                              clamp01(tint.b * sheath + core), clamp01(sheath * 0.9f + core)};
        }
    return image;
}

// A flash of the bolt's colour with a white centre and a few sparks.
Image impact(const Rgba& tint, unsigned seed) {
    constexpr int kSize = 64;
    Image image(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float angle = std::atan2(dy, dx);
            const float spikes = std::pow(std::fabs(std::sin(angle * 3.0f + static_cast<float>(seed))), 8.0f);
            const float glow = clamp01(1 - r) * clamp01(1 - r);
            const float core = std::exp(-r * r * 30);
            const float spark = spikes * clamp01(1 - r * 1.2f) * 0.6f;
            const float v = clamp01(glow * 0.8f + spark);
            image.at(x, y) = {clamp01(tint.r * v + core), clamp01(tint.g * v + core), clamp01(tint.b * v + core),
                              clamp01(v + core)};
        }
    return image;
}

// A ball of turbulent fire: white-yellow heart, orange body, dark red rim,
// its edge broken up by noise. Two seeds give the two flickering layers.
Image fireball(unsigned seed, float heat) {
    constexpr int kSize = 128;
    Image image(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float n = fractalNoise(x / 12.0f, y / 12.0f, 4, 16, seed);
            const float body = clamp01(1 - smooth(0.35f, 0.95f, r + (n - 0.5f) * 0.45f));
            const float t = clamp01(body * (0.6f + 0.6f * n) * heat);
            const Rgba c{clamp01(0.5f + 1.2f * t), clamp01(-0.1f + 1.3f * t * t), clamp01(-0.4f + 1.4f * t * t * t), 1};
            image.at(x, y) = {c.r, c.g, c.b, clamp01(body * (0.5f + 0.7f * n))};
        }
    return image;
}

// v along the ray (0 at the hull, 1 at the tip), u across: a bright spine
// that widens and fades outwards.
Image ray() {
    constexpr int kW = 64, kH = 128;
    Image image(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const float u = (x + 0.5f) / kW * 2 - 1, v = (y + 0.5f) / kH;
            const float along = smooth(0.0f, 0.08f, v) * std::pow(1 - v, 1.5f);
            const float spine = std::exp(-u * u * 18) + 0.35f * clamp01(1 - std::fabs(u));
            const float a = clamp01(spine * along);
            image.at(x, y) = {1.0f, 0.97f, 0.9f, a};
        }
    return image;
}

struct Gun {
    const char* name;  // the weapon name in the ship files, without the extension
    Rgba tint;
};
const Gun kGuns[] = {
    {"laser", {0.35f, 0.6f, 1.0f, 1}},
    {"laserRed", {1.0f, 0.25f, 0.2f, 1}},
    {"alienLaser", {0.75f, 1.0f, 0.25f, 1}},
};

}  // namespace

bool writeCombatTextures(const std::string& root) {
    const std::string folder = root + "/Textures";
    std::filesystem::create_directories(folder);
    bool ok = true;
    unsigned seed = 1;
    for (const Gun& gun : kGuns) {
        ok = bolt(gun.tint).writePng(folder + "/" + gun.name + ".png") && ok;
        ok = impact(gun.tint, seed++).writePng(folder + "/" + gun.name + "Explosion.png") && ok;
    }
    ok = fireball(2727, 1.1f).writePng(folder + "/explosion1.png") && ok;
    ok = fireball(5151, 1.0f).writePng(folder + "/explosion2.png") && ok;
    ok = fireball(9393, 0.8f).writePng(folder + "/explosion3.png") && ok;
    ok = ray().writePng(folder + "/ray.png") && ok;
    return ok;
}
