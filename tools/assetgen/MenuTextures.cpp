// The menu's pictures: a glossy translucent bar stretched under every
// widget, a bevelled frame around the menu with a darkened middle, and the
// game's title drawn as bevelled stroke lettering with a soft glow.
#include "MenuTextures.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "Image.h"
#include "Maths.h"
#include "Noise.h"

namespace {

float mix(float a, float b, float t) { return a + (b - a) * t; }
Rgba mix(const Rgba& a, const Rgba& b, float t) {
    return {mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t), mix(a.a, b.a, t)};
}

// Signed distance from (px, py) to a rectangle of half size (hw, hh) with
// rounded corners of radius r, centred on the origin. Negative inside.
float roundedBoxDistance(float px, float py, float hw, float hh, float r) {
    const float qx = std::fabs(px) - (hw - r), qy = std::fabs(py) - (hh - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// The widget bar: deep blue glass, lighter at the top, with a bright rim.
Image menuBar() {
    constexpr int kW = 256, kH = 64;
    Image image(kW, kH);
    const Rgba top{0.30f, 0.42f, 0.60f, 0.85f}, bottom{0.06f, 0.10f, 0.20f, 0.80f};
    const Rgba rim{0.55f, 0.75f, 0.95f, 1.0f};
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const float d = roundedBoxDistance(x + 0.5f - kW / 2.0f, y + 0.5f - kH / 2.0f, kW / 2.0f - 3, kH / 2.0f - 3, 14);
            const float coverage = clamp01(0.5f - d);
            if (coverage <= 0) {
                image.at(x, y) = {0, 0, 0, 0};
                continue;
            }
            const float t = static_cast<float>(y) / (kH - 1);  // 0 at the top row
            Rgba p = mix(top, bottom, t);
            // Gloss over the upper half, and a faint brushed grain.
            const float gloss = t < 0.45f ? 0.12f * (1.0f - t / 0.45f) : 0.0f;
            const float grain = 0.04f * (fractalNoise(x / 24.0f, y / 3.0f, 3, 16, 71) - 0.5f);
            p.r += gloss + grain;
            p.g += gloss + grain;
            p.b += gloss + grain;
            // The rim: the last three pixels inside the edge.
            p = mix(p, rim, clamp01(1.0f - (-d) / 3.0f));
            p.a *= coverage;
            image.at(x, y) = p;
        }
    return image;
}

// The frame: a bevelled steel band with chamfered corners and a cyan inner
// line, around a middle that only darkens the scene behind the menu.
Image menuBorder() {
    constexpr int kSize = 512;
    constexpr float kChamfer = 32, kBand = 14, kGroove = 3, kGlow = 3;
    Image image(kSize, kSize);
    const Rgba middle{0.0f, 0.02f, 0.06f, 0.30f};
    const Rgba groove{0.04f, 0.06f, 0.10f, 1.0f};
    const Rgba glow{0.30f, 0.80f, 1.0f, 0.9f};
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float fx = x + 0.5f, fy = y + 0.5f, far = kSize;
            const float edge = std::min(std::min(fx, fy), std::min(far - fx, far - fy));
            // Distance in from the chamfered outline (corners cut at 45 degrees).
            const float cut = std::min(std::min(fx + fy, (far - fx) + fy), std::min(fx + (far - fy), (far - fx) + (far - fy)));
            const float inside = std::min(edge, (cut - kChamfer) / std::sqrt(2.0f));
            Rgba p;
            if (inside <= 0) {
                p = {0, 0, 0, 0};
            } else if (inside < kBand) {
                const float bevel = 1.0f - inside / kBand;  // bright at the outer edge
                const float grain = fractalNoise(fx / 40.0f, fy / 40.0f, 4, 16, 313);
                const float shade = 0.55f + 0.25f * bevel + 0.2f * grain;
                p = {0.32f * shade, 0.40f * shade, 0.50f * shade, clamp01(inside + 0.5f)};
            } else if (inside < kBand + kGroove) {
                p = groove;
            } else if (inside < kBand + kGroove + kGlow) {
                const float t = (inside - kBand - kGroove) / kGlow;
                p = mix(glow, middle, t * t);
            } else {
                // A faint vertical gradient keeps the middle from looking flat.
                p = middle;
                p.a += 0.08f * (static_cast<float>(y) / kSize);
            }
            image.at(x, y) = p;
        }
    return image;
}

struct Point {
    float x, y;  // letter units: 0..1 across the cell, 0 at the baseline, 1 at the top
};
struct Stroke {
    Point a, b;
};
struct Letter {
    float width;  // of the cell, in letter heights
    std::vector<Stroke> strokes;
};

std::vector<Stroke> closedPath(const std::vector<Point>& points) {
    std::vector<Stroke> strokes;
    for (size_t i = 0; i < points.size(); ++i) strokes.push_back({points[i], points[(i + 1) % points.size()]});
    return strokes;
}

// "VALKOR-1" as strokes.
std::vector<Letter> titleLetters() {
    std::vector<Letter> letters;
    letters.push_back({0.7f, {{{0, 1}, {0.5f, 0}}, {{0.5f, 0}, {1, 1}}}});
    letters.push_back({0.7f, {{{0, 0}, {0.5f, 1}}, {{0.5f, 1}, {1, 0}}, {{0.22f, 0.4f}, {0.78f, 0.4f}}}});
    letters.push_back({0.6f, {{{0, 1}, {0, 0}}, {{0, 0}, {0.95f, 0}}}});
    letters.push_back({0.65f, {{{0, 0}, {0, 1}}, {{1, 1}, {0, 0.42f}}, {{0.32f, 0.6f}, {1, 0}}}});
    letters.push_back({0.7f, closedPath({{0.3f, 0}, {0.7f, 0}, {1, 0.3f}, {1, 0.7f}, {0.7f, 1}, {0.3f, 1}, {0, 0.7f}, {0, 0.3f}})});
    letters.push_back({0.65f,
                       {{{0, 0}, {0, 1}},
                        {{0, 1}, {0.7f, 1}},
                        {{0.7f, 1}, {1, 0.82f}},
                        {{1, 0.82f}, {1, 0.66f}},
                        {{1, 0.66f}, {0.7f, 0.48f}},
                        {{0.7f, 0.48f}, {0, 0.48f}},
                        {{0.45f, 0.48f}, {1, 0}}}});
    letters.push_back({0.45f, {{{0.1f, 0.5f}, {0.9f, 0.5f}}}});
    letters.push_back({0.5f, {{{0.1f, 0.78f}, {0.55f, 1}}, {{0.55f, 1}, {0.55f, 0}}, {{0.1f, 0}, {0.95f, 0}}}});
    return letters;
}

float segmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float lengthSquared = dx * dx + dy * dy;
    const float t = lengthSquared > 0 ? clamp01(((px - ax) * dx + (py - ay) * dy) / lengthSquared) : 0.0f;
    const float ex = px - (ax + t * dx), ey = py - (ay + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

// The title: metallic blue letters with a dark edge, a cyan glow and a
// thin flare underneath, on a transparent background.
Image titleLogo() {
    constexpr int kW = 512, kH = 128;
    constexpr float kLetterHeight = 70, kBaseline = 96, kGap = 11, kStroke = 6.0f;
    const std::vector<Letter> letters = titleLetters();

    // Lay the letters out centred, in pixels (y down).
    std::vector<Stroke> strokes;
    float total = -kGap;
    for (const Letter& l : letters) total += l.width * kLetterHeight + kGap;
    float penX = (kW - total) / 2;
    for (const Letter& l : letters) {
        const float cell = l.width * kLetterHeight;
        for (const Stroke& s : l.strokes)
            strokes.push_back({{penX + s.a.x * cell, kBaseline - s.a.y * kLetterHeight},
                               {penX + s.b.x * cell, kBaseline - s.b.y * kLetterHeight}});
        penX += cell + kGap;
    }

    Image image(kW, kH);
    const Rgba top{0.90f, 0.97f, 1.0f, 1}, bottom{0.20f, 0.50f, 0.85f, 1};
    const Rgba edge{0.02f, 0.08f, 0.20f, 1};
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const float fx = x + 0.5f, fy = y + 0.5f;
            float d = 1e9f;
            for (const Stroke& s : strokes) d = std::min(d, segmentDistance(fx, fy, s.a.x, s.a.y, s.b.x, s.b.y));
            const float coverage = clamp01(kStroke + 0.5f - d);
            const float t = clamp01((fy - (kBaseline - kLetterHeight)) / kLetterHeight);
            Rgba letter = mix(top, bottom, t);
            letter = mix(letter, edge, clamp01((d - (kStroke - 2.0f)) / 2.0f));
            const float glowAlpha = 0.55f * std::exp(-std::max(d - kStroke, 0.0f) / 7.0f);
            // The flare: a thin bright line under the title, fading to both ends.
            const float flareX = 1.0f - std::fabs(fx - kW / 2.0f) / (kW / 2.0f);
            const float flare = clamp01(1.0f - std::fabs(fy - (kBaseline + 14)) / 1.5f) * flareX * flareX;
            const Rgba glow{0.25f, 0.65f, 1.0f, std::max(glowAlpha, flare)};
            Rgba p = mix(glow, letter, coverage);
            // Fade to nothing at the picture's edges, so no outline of the quad shows.
            const float border = std::min(std::min(fx, kW - fx), std::min(fy, kH - fy));
            p.a = std::max(coverage, glow.a) * clamp01(border / 12.0f);
            image.at(x, y) = p;
        }
    return image;
}

}  // namespace

bool writeMenuTextures(const std::string& root) {
    const std::string folder = root + "/Textures";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    bool ok = menuBar().writePng(folder + "/menubar.png");
    ok = menuBorder().writePng(folder + "/border1.png") && ok;
    ok = titleLogo().writePng(folder + "/logoTex.png") && ok;
    return ok;
}
