// The avatar's painted skin atlas: suit fabric with piping, white armour
// plates with orange trim, a glass visor, rubber gloves and boots, and a
// gunmetal backpack with vents and hazard stripes.
#include <algorithm>
#include <cmath>

#include "AvatarRig.h"
#include "Image.h"
#include "JpegWriter.h"
#include "Noise.h"

namespace avatar {
namespace {

// Base palette; every painter below derives its tones from these colours through shade and mix
// rather than adding new ones.
const Rgba kSuit{0.20f, 0.25f, 0.34f};
const Rgba kSuitDark{0.12f, 0.15f, 0.21f};
const Rgba kArmour{0.85f, 0.86f, 0.83f};
const Rgba kOrange{0.95f, 0.47f, 0.10f};
const Rgba kRubber{0.12f, 0.12f, 0.135f};
const Rgba kGunmetal{0.27f, 0.29f, 0.31f};
const Rgba kSteel{0.58f, 0.60f, 0.63f};
const Rgba kBlack{0.04f, 0.04f, 0.05f};

Rgba mix(const Rgba& a, const Rgba& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// Scales the colour channels by k with no clamping, so factors above 1 brighten and below 1
// darken; alpha is always 1.
Rgba shade(const Rgba& c, float k) { return {c.r * k, c.g * k, c.b * k, 1}; }

// 1 inside the band [a, b] with soft edges `soft` wide, else 0.
float band(float v, float a, float b, float soft) {
    // Product of a rising and a falling ramp, each crossing 0.5 exactly at its edge and reaching
    // full strength soft/2 inside. Example: band(v, 0.84, 1.1, 0.02) is 0.5 at v = 0.84 and 1 from
    // v = 0.85. Passing an edge outside 0..1, such as a = -1, leaves only one soft edge, which is
    // how discs and end strips are drawn.
    return std::clamp((v - a) / soft + 0.5f, 0.0f, 1.0f) * std::clamp((b - v) / soft + 0.5f, 0.0f, 1.0f);
}

// Brightness multiplier centred near 0.9, varying over roughly 12-pixel patches. Each region
// passes its own seed, so neighbouring parts do not share one wear pattern.
float grime(int x, int y, uint32_t seed) { return 0.9f + 0.14f * fractalNoise(x / 12.0f, y / 12.0f, 4, 32, seed); }

// Paints a region pixel by pixel: f(u, v, x, y) with u, v the pixel centre in 0..1.
template <typename F>
void paint(Image& image, const Rect& r, F f) {
    // u and v are measured at pixel centres, so they never reach exactly 0 or 1: in the 128-wide
    // helmet, x = 0 gives u = 0.0039. Every pixel of r is overwritten, and the atlas regions do
    // not overlap, so the painters can run in any order.
    const float w = float(r.s1 - r.s0), h = float(r.t1 - r.t0);
    for (int y = r.t0; y < r.t1; ++y)
        for (int x = r.s0; x < r.s1; ++x) image.at(x, y) = f((x - r.s0 + 0.5f) / w, (y - r.t0 + 0.5f) / h, x, y);
}

// Woven suit fabric: fine horizontal weave and blotchy wear.
Rgba fabric(const Rgba& base, int x, int y) {
    // Pixels with (x + 2y) divisible by 3 gain 0.05 and odd rows lose 0.03. Example: x = 1, y = 1
    // gets 0.96 + 0.05 - 0.03 = 0.98.
    const float weave = 0.96f + 0.05f * float((x + 2 * y) % 3 == 0) - 0.03f * float(y % 2);
    return shade(base, weave * grime(x, y, 7));
}

void paintHelmet(Image& image) {
    // The dome's wrap starts at the back, so u = 0.5 is the face and u = 0 and 1 meet at the nape.
    // The crest and grille therefore use bands reaching past 0 and past 1 to straddle that seam.
    paint(image, skin::kHelmet, [](float u, float v, int x, int y) {
        Rgba c = shade(kArmour, (1.02f - 0.18f * v) * grime(x, y, 3));
        // Orange crest from brow to nape.
        const float crest = std::max(band(u, 0.475f, 0.525f, 0.01f) * band(v, 0, 0.3f, 0.02f),
                                     std::max(band(u, -0.1f, 0.03f, 0.01f), band(u, 0.97f, 1.1f, 0.01f)) * band(v, 0, 0.55f, 0.02f));
        c = mix(c, kOrange, crest);
        // Neck seal.
        c = mix(c, shade(kRubber, 1.4f), band(v, 0.84f, 1.1f, 0.02f));
        // Vent grille at the back.
        const float back = std::max(band(u, -0.1f, 0.07f, 0.01f), band(u, 0.93f, 1.1f, 0.01f)) * band(v, 0.6f, 0.76f, 0.01f);
        // Skipping every third row turns the dark patch into slats.
        if (back > 0 && y % 3 != 0) c = mix(c, kBlack, back);
        // Side lights: green on the right (u 0.25), red on the left.
        for (float side : {0.25f, 0.75f}) {
            // Offsets are scaled by the region's 128 x 64 pixels, so d is in pixels and each light
            // is round on the atlas: a steel disc of radius 6.5, a darker ring from 5.5, and a
            // lamp of radius 2.2.
            const float dx = (u - side) * 128, dy = (v - 0.5f) * 64;
            const float d = std::sqrt(dx * dx + dy * dy);
            c = mix(c, shade(kSteel, 0.9f), band(d, -1, 6.5f, 1));
            c = mix(c, shade(kSteel, 0.55f), band(d, 5.5f, 6.5f, 0.8f));
            const Rgba lamp = side < 0.5f ? Rgba{0.3f, 1.0f, 0.45f} : Rgba{1.0f, 0.25f, 0.2f};
            c = mix(c, lamp, band(d, -1, 2.2f, 1));
        }
        // Visor: dark rim, then tinted glass with a sky reflection and a highlight streak.
        const float du = std::abs(u - 0.5f), dv = v - 0.46f;
        // The rim box is 0.02 wider in u, about 2.6 pixels each side, and slightly taller than the
        // glass, leaving a dark border round it.
        const float rim = band(du, -1, 0.215f, 0.006f) * band(dv, -0.19f, 0.2f, 0.02f);
        const float glass = band(du, -1, 0.195f, 0.006f) * band(dv, -0.155f, 0.165f, 0.02f);
        c = mix(c, shade(kGunmetal, 0.6f), rim);
        if (glass > 0) {
            // t runs from 0 at the top of the glass (dv = -0.155) to 1 at the bottom (dv = 0.165);
            // squaring it keeps the upper glass dark.
            const float t = (dv + 0.155f) / 0.32f;
            Rgba g = mix(Rgba{0.03f, 0.12f, 0.2f}, Rgba{0.12f, 0.5f, 0.62f}, t * t);
            // The reflection fades towards the sides; du stays below 0.195 inside the glass, so
            // the factor 1 - 4du stays above 0.2.
            g = mix(g, Rgba{0.55f, 0.75f, 0.85f}, 0.5f * band(t, -1, 0.1f, 0.08f) * (1 - du * 4));
            const float streak = (u - 0.5f) * 2.2f + t;  // a diagonal glint
            g = mix(g, Rgba{0.9f, 0.97f, 1.0f}, 0.75f * band(streak, 0.05f, 0.16f, 0.04f) * band(t, 0.05f, 0.7f, 0.1f));
            c = mix(c, g, glass);
        }
        return c;
    });
}

void paintChest(Image& image) {
    paint(image, skin::kChest, [](float u, float v, int x, int y) {
        Rgba c = fabric(kSuit, x, y);
        // The plate, narrower than the chest, with a shadowed edge.
        const float plate = band(u, 0.07f, 0.93f, 0.015f) * band(v, 0.1f, 0.93f, 0.015f);
        // Full plate minus a slightly smaller inner plate, leaving a shaded border ring.
        const float edge = plate * (1 - band(u, 0.1f, 0.9f, 0.03f) * band(v, 0.13f, 0.9f, 0.03f));
        Rgba p = shade(kArmour, (0.97f + 0.06f * (1 - v)) * grime(x, y, 5));
        p = mix(p, shade(p, 0.78f), edge);
        p = mix(p, shade(p, 0.8f), band(v, 0.545f, 0.565f, 0.005f));  // seam between upper and lower plate
        // Chevron emblem.
        const float cu = std::abs(u - 0.5f), chev = v - 0.16f - cu * 0.9f;
        p = mix(p, kOrange, band(chev, 0, 0.09f, 0.02f) * band(cu, -1, 0.18f, 0.02f));
        // Name tag and status display.
        const float tag = band(u, 0.15f, 0.36f, 0.01f) * band(v, 0.64f, 0.74f, 0.01f);
        p = mix(p, shade(kRubber, 1.2f), tag);
        // Even rows, with 8 of every 10 columns lit, suggest lettering.
        if (tag > 0.5f && y % 2 == 0 && (x / 2) % 5 != 4) p = mix(p, Rgba{0.8f, 0.8f, 0.75f}, 0.6f);
        const float screen = band(u, 0.62f, 0.86f, 0.01f) * band(v, 0.62f, 0.8f, 0.01f);
        p = mix(p, Rgba{0.02f, 0.08f, 0.05f}, screen);
        if (screen > 0.5f) {
            const float level = 0.5f + 0.4f * std::sin(u * 40.0f);
            // The left side is 1 at the screen's top and 0 at its bottom, so pixels below the sine
            // level light up as bars rising from the bottom; x % 3 splits them into columns.
            if (1 - (v - 0.62f) / 0.18f < level && x % 3 != 0) p = mix(p, Rgba{0.25f, 1.0f, 0.45f}, 0.8f);
        }
        p = mix(p, kOrange, band(v, 0.84f, 0.88f, 0.006f));  // lower trim
        c = mix(c, p, plate);
        return mix(c, shade(kSuitDark, 0.8f), band(v, -1, 0.06f, 0.01f));  // collar shadow
    });
}

void paintTorso(Image& image) {
    paint(image, skin::kTorso, [](float u, float v, int x, int y) {
        Rgba c = fabric(kSuit, x, y);
        const float seams = std::max(band(u, 0.325f, 0.34f, 0.005f), band(u, 0.66f, 0.675f, 0.005f));
        c = mix(c, shade(kSuit, 0.6f), std::max(seams, band(v, 0.49f, 0.51f, 0.005f)));
        return mix(c, shade(kSuit, 1.25f), 0.5f * band(u, 0.36f, 0.64f, 0.03f) * band(v, 0.1f, 0.45f, 0.03f));
    });
}

// The front of each limb is u = 0.5, so the piping at 0.25 and 0.75 runs down its sides. addTube
// stretches the whole strip over each tube's length, so the cuff seam sits halfway along every
// suit tube.
void paintSuit(Image& image) {
    paint(image, skin::kSuit, [](float u, float v, int x, int y) {
        Rgba c = fabric(kSuit, x, y);
        c = mix(c, shade(kSuit, 1.15f), 0.6f * band(u, 0.4f, 0.6f, 0.03f));  // front panel
        for (float side : {0.25f, 0.75f}) {
            c = mix(c, kOrange, band(u, side - 0.013f, side + 0.013f, 0.006f));           // piping
            if (y % 4 < 2) c = mix(c, shade(kSuit, 0.55f), band(u, side + 0.03f, side + 0.04f, 0.004f));  // stitches
        }
        return mix(c, shade(kSuit, 0.55f), band(v, 0.47f, 0.5f, 0.01f));  // cuff seam
    });
}

void paintPack(Image& image) {
    paint(image, skin::kPack, [](float u, float v, int x, int y) {
        // Distance to the nearest edge, 0 to 0.5. The outer 4% is a bright bevel and the next 3% a
        // dark groove: u = 0.05 gives 0.75.
        const float edge = std::min(std::min(u, 1 - u), std::min(v, 1 - v));
        Rgba c = shade(kGunmetal, grime(x, y, 11) * (edge < 0.04f ? 1.35f : (edge < 0.07f ? 0.75f : 1.0f)));
        // int(v * 64) % 6 < 3 makes 3-pixel slots on a 6-pixel pitch between v 0.14 and 0.46.
        const bool slot = band(u, 0.2f, 0.8f, 0.005f) > 0.5f && v > 0.14f && v < 0.46f && int(v * 64) % 6 < 3;
        if (slot) c = shade(kBlack, 1.5f);
        if (band(v, 0.78f, 0.9f, 0.005f) > 0.5f && band(u, 0.08f, 0.92f, 0.005f) > 0.5f)
            c = (int(u * 64 + v * 64) / 5) % 2 ? Rgba{0.95f, 0.75f, 0.1f} : kBlack;  // hazard stripes
        const float ldx = (u - 0.78f) * 64, ldy = (v - 0.62f) * 64, lamp = std::sqrt(ldx * ldx + ldy * ldy);
        // A solid core of radius 2.5 plus a 0.3-weight glow out to 5; mix clamps the sum.
        c = mix(c, Rgba{0.4f, 1.0f, 0.5f}, band(lamp, -1, 2.5f, 1) + 0.3f * band(lamp, -1, 5, 3));
        for (float cu : {0.1f, 0.9f})
            for (float cv : {0.08f, 0.6f}) {
                const float rx = (u - cu) * 64, ry = (v - cv) * 64;
                c = mix(c, kSteel, band(std::sqrt(rx * rx + ry * ry), -1, 1.6f, 0.8f));  // rivets
            }
        return c;
    });
}

void paintTank(Image& image) {
    paint(image, skin::kTank, [](float u, float v, int x, int y) {
        Rgba c = shade(kOrange, 0.95f * grime(x, y, 13));
        c = mix(c, kArmour, std::max(band(v, 0.1f, 0.17f, 0.01f), band(v, 0.83f, 0.9f, 0.01f)));
        const float stencil = band(u, 0.1f, 0.4f, 0.01f) * band(v, 0.35f, 0.45f, 0.01f);
        if (stencil > 0.5f && (x / 3 + y / 2) % 3 != 0) c = mix(c, kBlack, 0.8f);
        return mix(c, shade(kOrange, 0.7f), band(v, -1, 0.03f, 0.01f) + band(v, 0.97f, 2, 0.01f));
    });
}

void paintRubber(Image& image, const Rect& r, bool sole) {
    paint(image, r, [sole](float u, float v, int x, int y) {
        Rgba c = shade(kRubber, grime(x, y, 17));
        if (sole) {
            // |u - 0.5| bends the rows into a V, and 3 of every 8 rows are raised as tread.
            const int chevron = int(v * 64 + std::abs(u - 0.5f) * 40) % 8;
            return chevron < 3 ? shade(c, 1.8f) : shade(c, 0.7f);
        }
        return y % 6 == 0 ? shade(c, 1.5f) : c;  // ribs
    });
}

void paintTrim(Image& image) {
    paint(image, skin::kBelt, [](float u, float v, int x, int y) {
        Rgba c = shade(Rgba{0.13f, 0.11f, 0.09f}, grime(x, y, 19));
        if (y % 5 == 0) c = shade(c, 1.4f);
        for (float pu : {0.1f, 0.7f}) c = mix(c, Rgba{0.28f, 0.3f, 0.22f}, band(u, pu, pu + 0.2f, 0.01f) * band(v, 0.12f, 0.95f, 0.03f));
        const float buckle = band(u, 0.41f, 0.59f, 0.01f) * band(v, 0.08f, 0.92f, 0.03f);
        c = mix(c, kSteel, buckle);
        return mix(c, shade(kSteel, 0.45f), buckle * band(u, 0.46f, 0.54f, 0.01f) * band(v, 0.3f, 0.7f, 0.03f));
    });
    paint(image, skin::kArmour, [](float u, float v, int x, int y) {
        Rgba c = shade(kArmour, (1.02f - 0.1f * v) * grime(x, y, 23));
        c = mix(c, kOrange, band(v, 0.12f, 0.3f, 0.02f));
        // The armour region is 64 x 32 pixels, so doubling the u distance makes both bevels the
        // same width: 0.03 * 64 and 0.06 * 32 are each about 1.9 pixels.
        const float edge = std::min(std::min(u, 1 - u) * 2, std::min(v, 1 - v));
        return mix(c, shade(kArmour, 0.7f), band(edge, -1, 0.06f, 0.02f));
    });
    paint(image, skin::kHips, [](float u, float, int x, int y) {
        return mix(fabric(kSuitDark, x, y), shade(kSuitDark, 0.6f), band(u, 0.49f, 0.51f, 0.005f));
    });
    paint(image, skin::kCollar, [](float, float, int x, int y) { return shade(fabric(kSuitDark, x, y), y % 4 < 2 ? 1.3f : 0.8f); });
    paint(image, skin::kMetal, [](float, float, int x, int y) {
        // x is divided by 9 and y is not, so the grain stretches along x.
        return shade(kSteel, 0.85f + 0.2f * valueNoise(x / 9.0f, float(y), 8, 29));  // brushed
    });
    paint(image, skin::kUnder, [](float, float, int x, int y) { return fabric(kSuitDark, x, y); });
}

}  // namespace

// Paints each region once, then returns writeJpeg's result.
bool writeSkin(const std::string& path) {
    Image image(skin::kSize, skin::kSize);
    paintHelmet(image);
    paintChest(image);
    paintTorso(image);
    paintSuit(image);
    paintPack(image);
    paintTank(image);
    paintRubber(image, skin::kRubber, false);
    paintRubber(image, skin::kSole, true);
    paintTrim(image);
    return writeJpeg(image, path);
}

}  // namespace avatar
