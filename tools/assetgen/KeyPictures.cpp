/*
 * Draws the prompt keycaps and the shield's energy picture, and writes them under root/Textures. A
 * keycap comes from two rounded-rectangle distance fields: an outer cap, and an inset top face
 * shifted up and left, both blended by one-pixel edge coverage. Label glyphs from GlyphRaster are
 * then centred and inked over the cap.
 */
#include "KeyPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "Fonts.h"
#include "GlyphRaster.h"
#include "Image.h"
#include "Maths.h"
#include "Noise.h"

namespace {

constexpr const char* kKeyFace = "DejaVuSans-Bold.ttf";
constexpr int kKeyWidth = 128, kKeyHeight = 64;

// Distance outside a rounded rectangle (negative inside).
float roundedBoxDistance(float x, float y, float halfW, float halfH, float radius) {
    // At the cap's outer box (half sizes 62 and 30, radius 10), the centre gives qx = -52 and qy =
    // -20, so the result is -20 - 10 = -30, thirty pixels inside.
    const float qx = std::fabs(x) - (halfW - radius), qy = std::fabs(y) - (halfH - radius);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// A light keycap seen from above, its top face lit from the upper left,
// with the label in dark ink; transparent around the cap.
bool keyPicture(const std::string& path, const std::string& label) {
    Image image(kKeyWidth, kKeyHeight);
    const float cx = kKeyWidth / 2.0f, cy = kKeyHeight / 2.0f;
    for (int y = 0; y < kKeyHeight; ++y)
        for (int x = 0; x < kKeyWidth; ++x) {
            const float fx = x + 0.5f - cx, fy = y + 0.5f - cy;
            const float outer = roundedBoxDistance(fx, fy, cx - 2, cy - 2, 10);
            const float top = roundedBoxDistance(fx + 2, fy + 3, cx - 9, cy - 9, 7);
            // Diagonal lighting: 0.90 at the upper-left corner, 0.78 in the middle and 0.66 at the
            // lower right.
            const float shade = 0.78f + 0.12f * (-fx / cx - fy / cy) * 0.5f;
            // Alpha is 0.5 minus the distance, clamped, so the cap fades out over about one pixel
            // at its outline.
            Rgba p{shade * 0.55f, shade * 0.58f, shade * 0.62f, clamp01(0.5f - outer)};
            const float face = clamp01(0.5f - top);
            const Rgba faceColour{shade, shade, shade * 1.03f, 1};
            p.r += (faceColour.r - p.r) * face;
            p.g += (faceColour.g - p.g) * face;
            p.b += (faceColour.b - p.b) * face;
            image.at(x, y) = p;
        }
    GlyphRaster raster;
    std::string why;
    // The labels used here are capitals, matching the 'A' to 'Z' range the font is opened for; on
    // failure the reason goes to stderr.
    if (!raster.open(std::string(kFontFolder) + kKeyFace, 22, 'A', 'Z', 1.0, 0.0, why)) {
        std::fprintf(stderr, "assetgen: %s: %s\n", path.c_str(), why.c_str());
        return false;
    }
    std::vector<GlyphBitmap> glyphs(label.size());
    double width = 0;
    for (size_t i = 0; i < label.size(); ++i) {
        // A glyph that fails to render aborts the picture without a message.
        if (!raster.render(static_cast<unsigned char>(label[i]), glyphs[i])) return false;
        width += glyphs[i].advance;
    }
    // Centres the summed advances two pixels left of the middle, the same shift as the top face.
    double penX = cx - 2 - width / 2;
    const int baseline = static_cast<int>(cy) + 8;
    for (const GlyphBitmap& g : glyphs) {
        for (int r = 0; r < g.rows; ++r)
            for (int c = 0; c < g.width; ++c) {
                const int x = static_cast<int>(penX) + g.left + c, y = baseline - g.top + r;
                if (x < 0 || y < 0 || x >= kKeyWidth || y >= kKeyHeight) continue;
                // Coverage 0..255 blends each pixel towards the dark ink; pixels that fall off the
                // picture are skipped.
                const float ink = g.coverage[static_cast<size_t>(r) * g.width + c] / 255.0f;
                Rgba& p = image.at(x, y);
                p.r += (0.12f - p.r) * ink;
                p.g += (0.13f - p.g) * ink;
                p.b += (0.16f - p.b) * ink;
            }
        penX += g.advance;
    }
    return image.writePng(path);
}

// Soft blue-white streaks of energy that tile, for the shield's flash.
bool etherPicture(const std::string& path) {
    constexpr int kSize = 128;
    Image image(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float n = fractalNoise(x / 16.0f, y / 16.0f, 4, kSize / 16, 71u);
            // Peaks at 1 where the noise is 0.5 and falls to 0 at 0 or 1; for example, n = 0.25
            // gives 0.5 cubed, 0.125.
            const float band = std::pow(1.0f - std::fabs(2.0f * n - 1.0f), 3.0f);
            image.at(x, y) = {0.25f * band, 0.55f * band + 0.05f, 0.6f + 0.4f * band, 1};
        }
    return image.writeBmp(path);
}

}  // namespace

bool writeKeyPictures(const std::string& root) {
    const std::string folder = root + "/Textures";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Each picture is attempted even after an earlier one fails; ok ends false if any of them
    // failed.
    bool ok = keyPicture(folder + "/shiftkey.png", "SHIFT");
    ok = keyPicture(folder + "/tabkey.png", "TAB") && ok;
    ok = etherPicture(folder + "/ether.bmp") && ok;
    return ok;
}
