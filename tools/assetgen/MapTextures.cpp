// The campaign map's sprites. The route ribbon is a soft band with a bright
// core and chevrons along it; the node marker is a ring with a glowing dot
// and four ticks, a target reticle.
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

}  // namespace

bool writeMapTextures(const std::string& root) {
    const std::string folder = root + "/Textures";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const bool edge = routeRibbon().writePng(folder + "/edge.png");
    const bool marker = nodeMarker().writePng(folder + "/missionMarker.png");
    return edge && marker;
}
