// Interface pictures: the loading splash and the plain white box.
#include "Textures.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "Image.h"
#include "Noise.h"

namespace {

// A ringed planet rising over a starfield, in the game's blue-green palette.
Image splashPicture() {
    constexpr int kSize = 512;
    Image image(kSize, kSize);
    // A fixed seed puts the stars in the same places on every run.
    ContentRandom random(1977);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float n = fractalNoise(x / 64.0f, y / 64.0f, 5, 8, 11);
            // For noise values between 0 and 1, cubing darkens the low values far more than the
            // high ones, so only the peaks show as glow.
            const float glow = std::pow(n, 3.0f);
            image.at(x, y) = {0.02f + 0.25f * glow, 0.03f + 0.12f * glow, 0.08f + 0.35f * glow, 1};
        }
    for (int i = 0; i < 900; ++i) {
        const int x = int(random.unit() * (kSize - 1)), y = int(random.unit() * (kSize - 1));
        // The fourth power keeps most stars near the 0.3 floor and makes only a few bright.
        const float b = 0.3f + 0.7f * std::pow(random.unit(), 4.0f);
        image.add(x, y, {b, b, b * 1.1f, 1}, 1.0f);
    }
    // The centre sits at (317.4, 399.4) with radius 215, so the planet runs past the bottom edge
    // (about 614) and shows as a rising arc.
    const float cx = kSize * 0.62f, cy = kSize * 0.78f, radius = kSize * 0.42f;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = (x - cx) / radius, dy = (y - cy) / radius;
            const float d2 = dx * dx + dy * dy;
            if (d2 < 1.0f) {
                const float dz = std::sqrt(1.0f - d2);
                // dz is the sphere's height at this pixel. With rows running down, the negative dx
                // and dy weights light it from the upper left.
                const float light = std::max(0.0f, -0.55f * dx - 0.6f * dy + 0.58f * dz);
                const float bands = fractalNoise(x / 90.0f, y / 18.0f, 4, 16, 5);
                Rgba& p = image.at(x, y);
                p = {light * (0.25f + 0.35f * bands), light * (0.45f + 0.3f * bands), light * (0.55f + 0.25f * bands), 1};
            } else {
                // The rim glow is 0.6 at the planet's edge and falls to e⁻¹ of that about
                // radius/28 ≈ 7.7 pixels further out.
                const float rim = std::exp(-(std::sqrt(d2) - 1.0f) * 28.0f);
                image.add(x, y, {0.3f, 0.6f, 1.0f, 1}, rim * 0.6f);
            }
            // A thin tilted ring in front of the lower half of the planet.
            const float rx = (x - cx) / (radius * 1.7f), ry = (y - cy + (x - cx) * 0.18f) / (radius * 0.32f);
            const float r = std::sqrt(rx * rx + ry * ry);
            // The band is drawn over the planet only where ry is positive, its near half; the far
            // half shows only beyond the disc, so it looks hidden behind the planet.
            if (r > 0.78f && r < 0.98f && (ry > 0 || d2 >= 1.0f)) {
                const float stripe = 0.5f + 0.5f * std::sin(r * 120.0f);
                image.add(x, y, {0.5f, 0.55f, 0.6f, 1}, 0.35f * stripe);
            }
        }
    return image;
}

// A soft round glow: bright core, long falloff, black outside (drawn additively).
Image glowSprite() {
    constexpr int kSize = 64;
    Image image(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Pixel centres map onto -1..1, so r is 1 at the edge midpoints, and the corners,
            // where r exceeds 1, stay black.
            const float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float core = std::exp(-r * r * 18.0f);
            // At r 0.5 the core is about 0.011 and the halo 0.1125, so the halo carries the long
            // falloff.
            const float halo = std::max(0.0f, 1.0f - r) * std::max(0.0f, 1.0f - r) * 0.45f;
            const float v = std::min(1.0f, core + halo);
            image.at(x, y) = {v, v, v, 1};
        }
    return image;
}

}  // namespace

bool writeInterfaceTextures(const std::string& root) {
    const std::string folder = root + "/Textures";
    // Without an error_code, a failure here throws std::filesystem::filesystem_error instead of
    // returning false.
    std::filesystem::create_directories(folder);
    Image white(64, 64);
    white.fill({1, 1, 1, 1});
    // The normal map of surfaces that have none: every normal straight out.
    Image flatNormals(8, 8);
    // 128/255 ≈ 0.5 encodes zero for x and y, and full blue encodes a +z normal.
    flatNormals.fill({128.0f / 255.0f, 128.0f / 255.0f, 1, 1});
    // The && chain stops at the first failed write, so the files after it are not written.
    return white.writePng(folder + "/whiteBox.png") && flatNormals.writePng(folder + "/defaultNormal.png") && splashPicture().writePng(folder + "/splashScreen.png", false) &&
           glowSprite().writeBmp(folder + "/HardGlow2.bmp");
}
