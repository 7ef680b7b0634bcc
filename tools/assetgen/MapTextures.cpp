// The campaign map's sprites, which the editor shows its nodes with too,
// and the editor's own. The route ribbon is a soft band with a bright core
// and chevrons along it; the node marker is a ring with a glowing dot and
// four ticks, a target reticle. The editor's marker glow is white with a
// bright core and a soft edge, so a marker takes the colour it is drawn
// in; its light icon is a bulb with rays on a clear ground.
#include "MapTextures.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "Image.h"
#include "Maths.h"

namespace {

// Across the ribbon u runs 0..1 (edge to edge), along it v runs 0..1.
Image routeRibbon() {
    constexpr int kW = 64, kH = 256;
    Image image(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const float u = (x + 0.5f) / kW * 2 - 1;  // -1..1 across
            const float v = (y + 0.5f) / kH;
            const float core = std::exp(-u * u * 40.0f);
            const float band = clamp01(1.0f - std::fabs(u)) * 0.35f;
            // Chevrons pointing along the route, four along the texture.
            const float phase = std::fmod(v * 4.0f + std::fabs(u) * 0.5f, 1.0f);
            const float chevron = (phase < 0.12f ? 0.5f : 0.0f) * clamp01(1.2f - std::fabs(u));
            const float a = clamp01(core + band + chevron);
            image.at(x, y) = {1, 1, 1, a};
        }
    return image;
}

Image nodeMarker() {
    constexpr int kSize = 128;
    Image image(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float dot = std::exp(-r * r * 30.0f);
            const float ring = clamp01(1.0f - std::fabs(r - 0.62f) / 0.06f);
            const float halo = clamp01(1.0f - r) * 0.25f;
            // Ticks on the axes, outside the ring.
            const bool onAxis = std::fabs(dx) < 0.04f || std::fabs(dy) < 0.04f;
            const float tick = onAxis && r > 0.72f && r < 0.95f ? 1.0f : 0.0f;
            image.at(x, y) = {1, 1, 1, clamp01(dot + ring + halo + tick)};
        }
    return image;
}

Image markerGlow() {
    constexpr int kSize = 64;
    Image image(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float a = std::exp(-r * r * 6.0f) * 0.8f + clamp01(1.0f - r) * 0.2f;
            image.at(x, y) = {1, 1, 1, clamp01(a)};
        }
    return image;
}

Image lightIcon() {
    constexpr int kSize = 64;
    Image image(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
            // The glass: a disc above the middle; the cap: a block below it.
            const float glass = std::sqrt(dx * dx + (dy - 0.12f) * (dy - 0.12f));
            const bool inGlass = glass < 0.42f;
            const bool inCap = std::fabs(dx) < 0.2f && dy > -0.62f && dy < -0.28f;
            const bool ridge = inCap && std::fmod(dy + 0.62f, 0.12f) < 0.04f;
            // Eight short rays around the glass.
            const float angle = std::atan2(dy - 0.12f, dx);
            const float spoke = std::fabs(std::remainder(angle, ::kPi / 4.0f));
            const bool ray = glass > 0.52f && glass < 0.78f && spoke < 0.09f && dy > -0.2f;
            Rgba c{0, 0, 0, 0};
            if (inGlass) c = {1.0f, 0.95f, 0.55f + 0.45f * clamp01(1.0f - glass / 0.42f), 1};
            else if (inCap) c = ridge ? Rgba{0.45f, 0.45f, 0.5f, 1} : Rgba{0.7f, 0.7f, 0.75f, 1};
            else if (ray) c = {1.0f, 0.9f, 0.4f, 0.9f};
            image.at(x, y) = c;
        }
    return image;
}

}  // namespace

bool writeMapTextures(const std::string& root) {
    const std::string folder = root + "/Textures";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const bool edge = routeRibbon().writePng(folder + "/edge.png");
    const bool marker = nodeMarker().writePng(folder + "/missionMarker.png");
    return edge && marker;
}

bool writeEditorTextures(const std::string& root) {
    const std::string folder = root + "/Textures";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const bool glow = markerGlow().writePng(folder + "/FireWhite.png");
    const bool icon = lightIcon().writePng(folder + "/fxlighticon.png");
    return glow && icon;
}
