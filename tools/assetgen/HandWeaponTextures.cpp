// The on-foot weapons' light: streaks, plasma balls, muzzle flashes and the
// flashlight beam. Bright shapes on transparent black with alpha, drawn
// additively over the interior, so black anywhere shows nothing.
#include "HandWeaponTextures.h"

#include <cmath>
#include <filesystem>

#include "Image.h"
#include "Maths.h"
#include "Noise.h"

namespace {
namespace handart {  // named: the generator's batches share anonymous namespaces

float smoothStep(float e0, float e1, float x) {
    const float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// Centre-relative coordinates of a square picture, -1..1 across.
void centred(int x, int y, int size, float& dx, float& dy) {
    dx = (x + 0.5f) / size * 2 - 1;
    dy = (y + 0.5f) / size * 2 - 1;
}

// A colour of brightness v over a white-hot core, alpha following both.
Rgba glowing(const Rgba& tint, float v, float core) {
    return {clamp01(tint.r * v + core), clamp01(tint.g * v + core), clamp01(tint.b * v + core), clamp01(v + core)};
}

// u across the streak, v along it (0 tail, 1 head): a narrow white core in
// a coloured sheath that thins towards the tail.
Image streak(const Rgba& tint, float coreWidth) {
    constexpr int kW = 32, kH = 128;
    Image image(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const float u = (x + 0.5f) / kW * 2 - 1, v = (y + 0.5f) / kH;
            const float ends = smoothStep(0.0f, 0.5f, v) * smoothStep(1.0f, 0.92f, v);
            const float across = std::fabs(u) / (0.4f + 0.6f * v);
            const float sheath = clamp01(1 - across) * clamp01(1 - across) * ends;
            const float core = std::exp(-across * across / (coreWidth * coreWidth)) * ends;
            image.at(x, y) = glowing(tint, sheath, core);
        }
    return image;
}

// A ball of plasma: a hot centre, a soft coloured halo and a ragged,
// swirling rim. The two seeds make the two layers a bolt flickers between.
Image plasmaBall(const Rgba& tint, uint32_t seed) {
    constexpr int kSize = 64;
    Image image(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float dx, dy;
            centred(x, y, kSize, dx, dy);
            const float r = std::sqrt(dx * dx + dy * dy);
            const float n = fractalNoise(x / 8.0f, y / 8.0f, 3, 8, seed);
            const float ball = clamp01(1 - smoothStep(0.3f, 0.95f, r + (n - 0.5f) * 0.35f));
            const float core = std::exp(-r * r * 14);
            image.at(x, y) = glowing(tint, ball * (0.55f + 0.45f * n), core);
        }
    return image;
}

// A muzzle flash seen from behind the gun: a round glow with `points`
// tapering tongues of fire and a white centre.
Image muzzleFlash(const Rgba& tint, int points, float spread, uint32_t seed) {
    constexpr int kSize = 64;
    Image image(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float dx, dy;
            centred(x, y, kSize, dx, dy);
            const float r = std::sqrt(dx * dx + dy * dy);
            const float angle = std::atan2(dy, dx);
            const float n = fractalNoise(x / 6.0f, y / 6.0f, 2, 16, seed);
            const float tongue = std::pow(std::fabs(std::cos(angle * points * 0.5f)), 6.0f);
            const float reach = spread * (0.35f + 0.65f * tongue) * (0.8f + 0.4f * n);
            const float flame = clamp01(1 - r / reach);
            const float core = std::exp(-r * r * 40);
            image.at(x, y) = glowing(tint, flame * flame * 1.4f, core);
        }
    return image;
}

// Sparks thrown from a hit: a hot flash and thin rays of uneven length.
Image sparkBurst(const Rgba& tint, uint32_t seed) {
    constexpr int kSize = 64;
    Image image(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float dx, dy;
            centred(x, y, kSize, dx, dy);
            const float r = std::sqrt(dx * dx + dy * dy);
            const float angle = std::atan2(dy, dx);
            // Noise around the circle sets each ray's length.
            const float length = 0.3f + 0.7f * valueNoise((angle + kPi) * 4.0f, 0.5f, 25, seed);
            const float ray = std::pow(std::fabs(std::sin(angle * 7.0f)), 24.0f) * clamp01(1 - r / length);
            const float flash = clamp01(1 - r * 2.2f);
            const float core = std::exp(-r * r * 60);
            image.at(x, y) = glowing(tint, clamp01(flash * flash + ray), core);
        }
    return image;
}

// The flashlight beam's light along u: full at the lamp, gone at the far
// end; v round the beam is even.
Image beamFade() {
    constexpr int kW = 128, kH = 8;
    Image image(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const float u = (x + 0.5f) / kW;
            image.at(x, y) = {1, 1, 1, std::pow(1 - u, 1.5f) * smoothStep(0.0f, 0.05f, u)};
        }
    return image;
}

const Rgba kPistolBlue{0.35f, 0.65f, 1.0f, 1};
const Rgba kPlasmaGreen{0.3f, 1.0f, 0.4f, 1};
const Rgba kTracerAmber{1.0f, 0.65f, 0.2f, 1};

}  // namespace handart
}  // namespace

bool writeHandWeaponTextures(const std::string& root) {
    using namespace handart;
    const std::string folder = root + "/Textures/";
    std::filesystem::create_directories(folder);
    bool ok = true;
    ok = streak(kPistolBlue, 0.3f).writePng(folder + "laserbolts.png") && ok;
    ok = streak(kTracerAmber, 0.2f).writePng(folder + "bullet.png") && ok;
    ok = plasmaBall(kPlasmaGreen, 71).writePng(folder + "plball_01.png") && ok;
    ok = plasmaBall({0.5f, 1.0f, 0.3f, 1}, 113).writePng(folder + "plball_02.png") && ok;
    ok = muzzleFlash(kPistolBlue, 4, 0.8f, 7).writePng(folder + "pistolflashblend2.png") && ok;
    ok = muzzleFlash(kPlasmaGreen, 6, 0.9f, 19).writePng(folder + "plasmamuzzleflashblend2.png") && ok;
    ok = muzzleFlash(kTracerAmber, 5, 1.0f, 31).writePng(folder + "muzzleflashblend2.png") && ok;
    ok = sparkBurst(kTracerAmber, 43).writePng(folder + "muzzleflashblend.png") && ok;
    ok = beamFade().writePng(folder + "gradient.png") && ok;
    return ok;
}
