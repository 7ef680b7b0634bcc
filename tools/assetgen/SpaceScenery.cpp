// The space backdrop: sky cubes (stars over coloured nebula clouds whose
// noise follows the view direction, so the cube has no seams), the sun's
// glow, halo and streaks, the nebula puff, the dust streak, and planet
// pictures made from noise on the sphere.
#include "SpaceScenery.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "Image.h"
#include "Maths.h"
#include "Mesh.h"
#include "Noise.h"

namespace {

constexpr int kSkySize = 512;
constexpr int kSkyNoiseSize = 128;  // the clouds are smooth: computed coarse, then interpolated

float smoothstep(float a, float b, float x) {
    const float t = clamp01((x - a) / (b - a));
    return t * t * (3 - 2 * t);
}

// Sky faces in the game's order; the corners where the picture's (s, t)
// is (0, 0), (1, 0) and (0, 1), as the game's cube lays them out.
struct FaceCorners {
    const char* suffix;
    V3 origin, sAxis, tAxis;  // origin at (0, 0); s and t run along the axes
};
const FaceCorners kFaces[6] = {
    {"_right1.png", {10, -10, -10}, {0, 0, 20}, {0, 20, 0}},
    {"_left2.png", {-10, -10, 10}, {0, 0, -20}, {0, 20, 0}},
    {"_top3.png", {-10, 10, -10}, {20, 0, 0}, {0, 0, 20}},
    {"_bottom4.png", {-10, -10, 10}, {20, 0, 0}, {0, 0, -20}},
    {"_front5.png", {-10, -10, -10}, {20, 0, 0}, {0, 20, 0}},
    {"_back6.png", {10, -10, 10}, {-20, 0, 0}, {0, 20, 0}},
};

struct SkySet {
    const char* prefix;
    Rgba deep, bright;  // the cloud's dim and lit colours
    unsigned seed;
};
const SkySet kSets[3] = {
    {"RedNebula", {0.25f, 0.03f, 0.05f, 1}, {0.95f, 0.45f, 0.3f, 1}, 3301},
    {"PurpleNebulae", {0.14f, 0.04f, 0.26f, 1}, {0.7f, 0.4f, 0.95f, 1}, 3411},
    {"GreenNebula", {0.02f, 0.16f, 0.12f, 1}, {0.45f, 0.9f, 0.6f, 1}, 3521},
};

V3 faceDirection(const FaceCorners& f, float s, float t) {
    return unit(f.origin + f.sAxis * s + f.tAxis * t);
}

// Nebula brightness 0..1 and a second value for colour variation.
void cloudAt(const V3& d, unsigned seed, float& density, float& tint) {
    const float band = std::exp(-std::pow((d.y * 0.8f + d.x * 0.35f) * 2.2f, 2.0f));  // a broad lane across the sky
    const float n = fractal3(d * 2.5f, 5, seed);
    density = clamp01(smoothstep(0.35f, 0.8f, n) * (0.35f + 0.65f * band));
    tint = fractal3(d * 4.0f + V3{7, 3, 1}, 3, seed + 17);
}

Image skyFace(const SkySet& set, const FaceCorners& face, int faceIndex) {
    // Coarse cloud grid, one sample beyond each edge for interpolation.
    const int n = kSkyNoiseSize;
    std::vector<float> density(size_t(n + 1) * (n + 1)), tint(density.size());
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i)
            cloudAt(faceDirection(face, float(i) / n, float(j) / n), set.seed, density[size_t(j) * (n + 1) + i],
                    tint[size_t(j) * (n + 1) + i]);
    auto sample = [&](const std::vector<float>& grid, float s, float t) {
        const float x = s * n, y = t * n;
        const int x0 = std::min(int(x), n - 1), y0 = std::min(int(y), n - 1);
        const float fx = x - x0, fy = y - y0;
        auto g = [&](int a, int b) { return grid[size_t(b) * (n + 1) + a]; };
        return (g(x0, y0) * (1 - fx) + g(x0 + 1, y0) * fx) * (1 - fy) + (g(x0, y0 + 1) * (1 - fx) + g(x0 + 1, y0 + 1) * fx) * fy;
    };
    Image image(kSkySize, kSkySize);
    for (int y = 0; y < kSkySize; ++y)
        for (int x = 0; x < kSkySize; ++x) {
            // The picture's top row is t = 1: the game uploads pictures bottom row first.
            const float s = (x + 0.5f) / kSkySize, t = 1.0f - (y + 0.5f) / kSkySize;
            const float d = sample(density, s, t), k = sample(tint, s, t);
            const float glow = d * d;
            Rgba c;
            c.r = 0.01f + set.deep.r * d + (set.bright.r * (0.6f + 0.4f * k) - set.deep.r) * glow * 0.6f;
            c.g = 0.01f + set.deep.g * d + (set.bright.g * (1.1f - 0.4f * k) - set.deep.g) * glow * 0.6f;
            c.b = 0.02f + set.deep.b * d + (set.bright.b - set.deep.b) * glow * 0.6f;
            image.at(x, y) = c;
        }
    // Stars: many faint, a few bright with a small cross.
    ContentRandom random(set.seed * 7 + unsigned(faceIndex) * 131);
    for (int i = 0; i < 1400; ++i) {
        const int x = int(random.unit() * (kSkySize - 1)), y = int(random.unit() * (kSkySize - 1));
        const float b = 0.25f + 0.75f * std::pow(random.unit(), 6.0f);
        const float warm = random.range(-0.15f, 0.15f);
        const Rgba star{b * (1 + warm), b, b * (1 - warm), 1};
        image.add(x, y, star, 1.0f);
        if (b > 0.7f) {
            for (int k = 1; k <= 2; ++k) {
                const float w = 0.45f / k;
                image.add(x + k, y, star, w);
                image.add(x - k, y, star, w);
                image.add(x, y + k, star, w);
                image.add(x, y - k, star, w);
            }
        }
    }
    return image;
}

// A radial profile f(r), r 0 at the centre and 1 at the edge, grey.
template <typename Profile>
Image radial(int size, Profile profile) {
    Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float v = clamp01(profile(r, std::atan2(dy, dx)));
            image.at(x, y) = {v, v, v, 1};
        }
    return image;
}

Image bigGlow() {
    return radial(128, [](float r, float) {
        const float fade = clamp01(1 - r);
        return std::exp(-r * r * 9) * 0.9f + fade * fade * 0.35f;
    });
}

Image halo() {
    return radial(128, [](float r, float) {
        const float ring = std::exp(-std::pow((r - 0.72f) / 0.09f, 2.0f));
        return ring * 0.9f + std::exp(-r * r * 30) * 0.15f;
    });
}

// Thin rays of differing lengths about a bright core.
Image streaks() {
    return radial(128, [](float r, float a) {
        float v = std::exp(-r * r * 40) * 0.8f;
        const int rays = 6;
        for (int k = 0; k < rays; ++k) {
            const float angle = kPi * k / rays;
            const float d = std::fabs(std::sin(a - angle));
            const float len = (k % 2 == 0) ? 1.0f : 0.6f;
            v += std::exp(-d * d * r * r * 2500) * clamp01(1 - r / len) * 0.7f;
        }
        return v;
    });
}

// White puff whose alpha falls off softly with a little noise.
Image cloudPuff() {
    constexpr int kSize = 128;
    Image image(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float n = fractalNoise(x / 16.0f, y / 16.0f, 4, 8, 4242);
            const float a = clamp01((1 - smoothstep(0.2f, 1.0f, r)) * (0.55f + 0.6f * n));
            image.at(x, y) = {1, 1, 1, a};
        }
    return image;
}

// A streak along t, bright in the middle, transparent at the ends and sides.
Image dustStreak() {
    constexpr int kSize = 64;
    Image image(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float u = (x + 0.5f) / kSize * 2 - 1, v = (y + 0.5f) / kSize * 2 - 1;
            const float a = std::exp(-u * u * 10) * std::pow(clamp01(1 - std::fabs(v)), 1.5f);
            image.at(x, y) = {0.85f, 0.9f, 1.0f, clamp01(a)};
        }
    return image;
}

// --- planets: equirectangular pictures, noise taken on the sphere ---

V3 sphereDirection(int x, int y, int w, int h) {
    const float lon = (x + 0.5f) / w * 2 * kPi, lat = ((y + 0.5f) / h - 0.5f) * kPi;
    return {std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
}

Rgba mix(const Rgba& a, const Rgba& b, float t) {
    t = clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

enum class Kind { Rocky, Gas, Ice, Earth };
struct PlanetLook {
    const char* name;
    Kind kind;
    Rgba low, high;
    unsigned seed;
};
const PlanetLook kPlanets[] = {
    {"earth", Kind::Earth, {0.05f, 0.15f, 0.45f, 1}, {0.25f, 0.45f, 0.18f, 1}, 9101},
    {"mars", Kind::Rocky, {0.45f, 0.17f, 0.08f, 1}, {0.8f, 0.45f, 0.25f, 1}, 9202},
    {"mercury", Kind::Rocky, {0.3f, 0.28f, 0.26f, 1}, {0.62f, 0.6f, 0.57f, 1}, 9303},
    {"venus", Kind::Gas, {0.75f, 0.6f, 0.35f, 1}, {0.95f, 0.88f, 0.65f, 1}, 9404},
    {"jupiter", Kind::Gas, {0.55f, 0.35f, 0.22f, 1}, {0.93f, 0.85f, 0.72f, 1}, 9505},
    {"saturn", Kind::Gas, {0.7f, 0.6f, 0.4f, 1}, {0.95f, 0.9f, 0.7f, 1}, 9606},
    {"uranus", Kind::Ice, {0.45f, 0.75f, 0.8f, 1}, {0.7f, 0.92f, 0.95f, 1}, 9707},
    {"neptune", Kind::Ice, {0.12f, 0.25f, 0.7f, 1}, {0.35f, 0.55f, 0.95f, 1}, 9808},
    {"pluto", Kind::Rocky, {0.45f, 0.4f, 0.35f, 1}, {0.85f, 0.8f, 0.72f, 1}, 9909},
};

Image planetSurface(const PlanetLook& look) {
    constexpr int kW = 512, kH = 256;
    Image image(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const V3 d = sphereDirection(x, y, kW, kH);
            Rgba c;
            switch (look.kind) {
                case Kind::Gas: {
                    const float turbulence = fractal3(d * 3.0f, 4, look.seed) - 0.5f;
                    const float bands = 0.5f + 0.5f * std::sin((d.y + 0.12f * turbulence) * 22.0f);
                    const float fine = fractal3(V3{d.x * 2, d.y * 40, d.z * 2}, 3, look.seed + 1);
                    c = mix(look.low, look.high, bands * 0.75f + fine * 0.25f);
                    break;
                }
                case Kind::Ice: {
                    const float bands = 0.5f + 0.5f * std::sin(d.y * 9.0f + fractal3(d * 2, 3, look.seed) * 2);
                    c = mix(look.low, look.high, bands * 0.5f + 0.25f);
                    break;
                }
                case Kind::Rocky: {
                    const float n = fractal3(d * 4.0f, 6, look.seed);
                    const float craters = std::pow(fractal3(d * 12.0f, 2, look.seed + 5), 3.0f);
                    c = mix(look.low, look.high, n * 1.2f - 0.1f + craters * 0.4f);
                    break;
                }
                case Kind::Earth: {
                    const float land = fractal3(d * 2.2f, 6, look.seed);
                    const float polar = smoothstep(0.93f, 0.98f, std::fabs(d.y));
                    if (land > 0.56f) {
                        const float dry = fractal3(d * 6, 3, look.seed + 3);
                        c = mix(look.high, Rgba{0.55f, 0.45f, 0.3f, 1}, dry * 1.3f - 0.3f);
                    } else {
                        c = mix(look.low, Rgba{0.1f, 0.3f, 0.6f, 1}, land * 1.6f - 0.2f);
                    }
                    c = mix(c, Rgba{0.95f, 0.97f, 1.0f, 1}, polar);
                    break;
                }
            }
            image.at(x, y) = c;
        }
    return image;
}

// Cloud cover on the sphere, 0..1.
float cloudCover(const V3& d) {
    const float n = fractal3(V3{d.x * 3, d.y * 5, d.z * 3}, 5, 777);
    return smoothstep(0.5f, 0.72f, n);
}

// The layer multiplied onto the body: white, greyer under the clouds.
Image cloudLayer() {
    constexpr int kW = 512, kH = 256;
    Image image(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const float v = 1.0f - 0.45f * cloudCover(sphereDirection(x, y, kW, kH));
            image.at(x, y) = {v, v, v, 1};
        }
    return image;
}

// The clouds added on top: black where the sky is clear.
Image cloudMask() {
    constexpr int kW = 512, kH = 256;
    Image image(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const float v = 0.85f * cloudCover(sphereDirection(x, y, kW, kH));
            image.at(x, y) = {v, v, v, 1};
        }
    return image;
}

// The ring: s runs from the inner edge to the outer; bands of dust with gaps.
Image ringBands() {
    constexpr int kW = 256, kH = 16;
    Image image(kW, kH);
    for (int x = 0; x < kW; ++x) {
        const float s = (x + 0.5f) / kW;
        const float bands = fractalNoise(s * 24, 0.5f, 4, 64, 5151);
        float a = clamp01(bands * 1.3f - 0.15f) * smoothstep(0.0f, 0.06f, s) * (1 - smoothstep(0.94f, 1.0f, s));
        if (s > 0.62f && s < 0.67f) a *= 0.1f;  // the one wide gap
        const Rgba c{0.85f - 0.2f * s, 0.78f - 0.2f * s, 0.62f - 0.15f * s, a * 0.85f};
        for (int y = 0; y < kH; ++y) image.at(x, y) = c;
    }
    return image;
}

}  // namespace

bool writeSpaceScenery(const std::string& root) {
    const std::string textures = root + "/Textures", sky = textures + "/SkyScapes", planets = root + "/Planets";
    std::filesystem::create_directories(sky);
    std::filesystem::create_directories(planets);
    bool ok = true;
    for (const SkySet& set : kSets)
        for (int f = 0; f < 6; ++f)
            ok = skyFace(set, kFaces[f], f).writePng(sky + "/" + set.prefix + kFaces[f].suffix, false) && ok;
    ok = bigGlow().writeBmp(textures + "/BigGlow3.bmp") && ok;
    ok = halo().writeBmp(textures + "/Halo3.bmp") && ok;
    ok = streaks().writeBmp(textures + "/Streaks4.bmp") && ok;
    ok = cloudPuff().writePng(textures + "/cloudWhite.png") && ok;
    ok = dustStreak().writePng(textures + "/spaceDust.png") && ok;
    for (const PlanetLook& look : kPlanets)
        ok = planetSurface(look).writeBmp(planets + "/" + look.name + ".bmp") && ok;
    ok = cloudLayer().writeBmp(planets + "/cloud_mask.bmp") && ok;
    ok = cloudMask().writeBmp(planets + "/cloud_mask2.bmp") && ok;
    ok = ringBands().writePng(planets + "/saturnRing.png") && ok;
    return ok;
}
