#include "StatusBars.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "Image.h"
#include "Maths.h"

namespace {

constexpr int kBarWidth = 64, kBarHeight = 256;

// A rounded glass tube filled with colour that shades from `low` at the
// bottom to `high` at the top, with a bright rim, a highlight down its left
// side and faint cell lines, so a short bar still reads as a gauge.
Image statusBar(const Rgba& low, const Rgba& high) {
    Image image(kBarWidth, kBarHeight);
    const float halfW = kBarWidth / 2.0f - 2.0f, halfH = kBarHeight / 2.0f - 2.0f, radius = 10.0f;
    for (int y = 0; y < kBarHeight; ++y)
        for (int x = 0; x < kBarWidth; ++x) {
            const float fx = x + 0.5f - kBarWidth / 2.0f, fy = y + 0.5f - kBarHeight / 2.0f;
            const float qx = std::fabs(fx) - (halfW - radius), qy = std::fabs(fy) - (halfH - radius);
            const float outside = std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f)) +
                                  std::min(std::max(qx, qy), 0.0f) - radius;
            const float alpha = clamp01(0.5f - outside);
            if (alpha <= 0.0f) {
                image.at(x, y) = {0, 0, 0, 0};
                continue;
            }
            // Rows run top-down in the picture; t is 0 at the bottom, 1 at the top.
            const float t = 1.0f - (y + 0.5f) / kBarHeight;
            const float across = fx / halfW;                     // -1 left edge .. 1 right edge
            const float body = 0.55f + 0.45f * std::sqrt(std::max(0.0f, 1.0f - across * across));
            const float shine = std::exp(-std::pow((across + 0.45f) * 4.0f, 2.0f)) * 0.45f;
            const float rim = clamp01(1.0f + outside / 2.5f);   // within 2.5 pixels of the edge
            const float cell = std::fmod(y + 0.5f, 16.0f) < 1.5f ? 0.75f : 1.0f;
            Rgba p{low.r + (high.r - low.r) * t, low.g + (high.g - low.g) * t, low.b + (high.b - low.b) * t, alpha};
            p.r = std::min(1.0f, p.r * body * cell + shine + 0.5f * rim);
            p.g = std::min(1.0f, p.g * body * cell + shine + 0.5f * rim);
            p.b = std::min(1.0f, p.b * body * cell + shine + 0.5f * rim);
            image.at(x, y) = p;
        }
    return image;
}

}  // namespace

bool writeStatusBars(const std::string& root) {
    const std::string folder = root + "/Textures";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    bool ok = statusBar({0.85f, 0.12f, 0.05f, 1}, {1.0f, 0.55f, 0.1f, 1}).writePng(folder + "/healthBar.png");
    ok = statusBar({0.1f, 0.25f, 0.85f, 1}, {0.35f, 0.7f, 1.0f, 1}).writePng(folder + "/shieldBar.png") && ok;
    return ok;
}
