// Procedural pictures for the models: plated hulls with seams and rivets,
// rock, ice, alien skin, glows, interior surfaces and the normal maps that
// go with the plated and rocky ones. Every picture tiles seamlessly.
#include "ModelTextures.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <vector>

#include "Image.h"
#include "Maths.h"
#include "Noise.h"

namespace {

float mixf(float a, float b, float t) { return a + (b - a) * t; }
Rgba mixColour(const Rgba& a, const Rgba& b, float t) {
    return {mixf(a.r, b.r, t), mixf(a.g, b.g, t), mixf(a.b, b.b, t), mixf(a.a, b.a, t)};
}
Rgba scale(const Rgba& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
// Hermite ease between e0 and e1: the input is clamped to 0..1 first, so values outside the edges
// give 0 or 1. For example, smoothstep(0, 3, 0.75) has t = 0.25 and returns 0.0625 × 2.5 ≈ 0.156.
float smoothstep(float e0, float e1, float x) {
    const float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// Tileable fractal noise over an image of `size` pixels with `cells` noise cells across.
float tileNoise(int x, int y, int size, int cells, int octaves, uint32_t seed) {
    // Maps pixel x to the noise coordinate x·cells/size and passes `cells` as the period, so the
    // noise repeats exactly once across `size` pixels. For example, with size 512 and cells 8,
    // pixel 256 lands at coordinate 4.0.
    return fractalNoise(float(x) * cells / size, float(y) * cells / size, octaves, cells, seed);
}

// A height field that wraps at its edges, turned into a tangent-space
// normal map (s to the right, t up the picture).
Image normalMap(const std::vector<float>& h, int size, float strength) {
    // `h` must hold size×size values, row-major. The slope comes from central differences over the
    // neighbouring pixels. It is negated into a normal, normalised, and packed from −1..1 into
    // 0..1.
    Image out(size, size);
    // Adding `size` before `%` lets x−1 = −1 and x+1 = size wrap to the opposite edge, so the
    // normal map tiles like the height field.
    auto at = [&](int x, int y) { return h[size_t(((y + size) % size) * size + ((x + size) % size))]; };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float ds = (at(x + 1, y) - at(x - 1, y)) * 0.5f * strength;
            // Image rows run downward while t points up the picture, so the row above (y−1) minus
            // the row below gives the upward slope.
            const float dt = (at(x, y - 1) - at(x, y + 1)) * 0.5f * strength;
            float nx = -ds, ny = -dt, nz = 1;
            const float l = std::sqrt(nx * nx + ny * ny + nz * nz);
            nx /= l, ny /= l, nz /= l;
            // Worked case: height rising 1 per pixel to the right with strength 1.5 gives ds = 1.5
            // and n = (−1.5, 0, 1)/1.803. That stores red ≈ 0.084. A flat area stores (0.5, 0.5,
            // 1).
            out.at(x, y) = {nx * 0.5f + 0.5f, ny * 0.5f + 0.5f, nz * 0.5f + 0.5f, 1};
        }
    return out;
}

// Plates: the tile split recursively into rectangles on a grid.
struct Plate {
    // Corners are grid cells multiplied by the cell size in pixels, so neighbouring plates share a
    // border coordinate.
    int x0, y0, x1, y1;  // pixels, end exclusive
    float shade;
    // Chosen at each leaf from one random draw: under 0.45 riveted, under 0.6 vented, under 0.7
    // hatch, otherwise plain.
    int kind;  // 0 plain, 1 riveted, 2 vented, 3 hatch
};

// Recursively cuts a grid×grid square into rectangles along whole grid lines and returns the
// leaves in pixel units. The same seed always gives the same plates, because every choice is drawn
// in a fixed order from one `ContentRandom`.
std::vector<Plate> plates(int size, int grid, uint32_t seed, int depth) {
    ContentRandom random(seed);
    std::vector<Plate> out;
    // Integer division: with 512 pixels and a grid of 16, each grid cell is 32 pixels.
    const int cell = size / grid;
    std::function<void(int, int, int, int, int)> split = [&](int x0, int y0, int x1, int y1, int d) {
        const int w = x1 - x0, h = y1 - y0;
        // A rectangle becomes a leaf when depth runs out, when it is a single cell, or by a 20%
        // early stop. The stop cannot happen at the top two levels, since d must be below depth−1.
        // With depth 5, levels 5 and 4 always split, and levels 3 to 1 may stop.
        if (d == 0 || (w <= 1 && h <= 1) || (d < depth - 1 && random.unit() < 0.2f)) {
            const float r = random.unit();
            // Shade is drawn in −1..1 and later scaled by the style's plateVariation to brighten
            // or darken the whole plate.
            out.push_back({x0 * cell, y0 * cell, x1 * cell, y1 * cell, random.range(-1, 1),
                           r < 0.45f ? 1 : r < 0.6f ? 2 : r < 0.7f ? 3 : 0});
            return;
        }
        // The longer side is cut, and square rectangles pick a side at random, so plates tend
        // toward squarish shapes.
        const bool vertical = w > h || (w == h && random.unit() < 0.5f);
        const int span = vertical ? w : h;
        // A side one cell long cannot be cut, so recursing with d = 0 turns the rectangle into a
        // leaf.
        if (span <= 1) {
            split(x0, y0, x1, y1, 0);
            return;
        }
        // The cut offset lies between 1 and span−1 cells, so both halves are non-empty. The modulo
        // keeps it in range even if the product reaches span−1. For example, span 5 with a draw of
        // 0.6 gives int(2.4) = 2, and the cut is 3 cells in.
        const int at = 1 + int(random.unit() * float(span - 1)) % (span - 1);
        if (vertical) {
            split(x0, y0, x0 + at, y1, d - 1);
            split(x0 + at, y0, x1, y1, d - 1);
        } else {
            split(x0, y0, x1, y0 + at, d - 1);
            split(x0, y0 + at, x1, y1, d - 1);
        }
    };
    split(0, 0, grid, grid, depth);
    return out;
}

// Per pixel: which plate, and the distance to its nearest edge.
struct PlateMap {
    std::vector<int> id;
    std::vector<float> edge;
};

PlateMap plateMap(const std::vector<Plate>& list, int size) {
    // Pixels that no plate covers keep id 0 and edge 0.
    PlateMap m{std::vector<int>(size_t(size) * size, 0), std::vector<float>(size_t(size) * size, 0)};
    for (size_t i = 0; i < list.size(); ++i) {
        const Plate& p = list[i];
        for (int y = p.y0; y < p.y1; ++y)
            for (int x = p.x0; x < p.x1; ++x) {
                const size_t k = size_t(y) * size + x;
                m.id[k] = int(i);
                // Edge is the pixel distance to the nearest side of the plate plus 0.5, so both
                // outermost rows of a plate get 0.5. For example, in a plate with x0 = 0 and x1 =
                // 32, columns 0 and 31 get 0.5 and columns 1 and 30 get 1.5.
                m.edge[k] = float(std::min(std::min(x - p.x0, p.x1 - 1 - x), std::min(y - p.y0, p.y1 - 1 - y))) + 0.5f;
            }
    }
    return m;
}

// Style parameters for `plated`. `size`, `grid`, `depth` and `seed` go straight into `plates`.
// plateVariation scales each plate's shade, and grime controls how much dirt colour is mixed in.
struct PlatedStyle {
    Rgba base, dirt;
    float plateVariation, grime;
    int size, grid, depth;
    uint32_t seed;
    float rust = 0;  // 0..1 orange streaks and patches
};

// A plated surface: colour picture and height field.
void plated(const PlatedStyle& s, Image& colour, std::vector<float>& height) {
    const int size = s.size;
    // The plate list and the per-pixel map are built once. Every pixel then looks up its plate's
    // kind and shade by id.
    const std::vector<Plate> list = plates(size, s.grid, s.seed, s.depth);
    const PlateMap map = plateMap(list, size);
    height.assign(size_t(size) * size, 0.0f);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const size_t k = size_t(y) * size + x;
            const Plate& p = list[size_t(map.id[k])];
            const float e = map.edge[k];
            const float n = tileNoise(x, y, size, 8, 5, s.seed + 3);
            // The product of fine noise and coarse noise, so thin streaks appear only where the
            // coarse mask is high.
            const float streak = tileNoise(x, y * 1, size, 32, 3, s.seed + 9) * tileNoise(x, y, size, 4, 2, s.seed + 11);
            Rgba c = scale(s.base, 1.0f + p.shade * s.plateVariation + (n - 0.5f) * 0.25f);
            // The dirt amount grows with noise above 0.45 and with streaks. For example, grime
            // 0.35, n = 0.6 and streak 0.2 give 0.15 × 1.05 + 0.07 ≈ 0.23.
            c = mixColour(c, s.dirt, clamp01((n - 0.45f) * s.grime * 3.0f + streak * s.grime));
            if (s.rust > 0) {
                const float r = tileNoise(x, y, size, 6, 5, s.seed + 21);
                // More rust lowers the lower edge of the patch ramp. Rust 0.8 starts patches at
                // noise 0.43 instead of 0.55, with full cover at 0.7.
                const float patch = smoothstep(0.55f - 0.15f * s.rust, 0.7f, r);
                const Rgba rustColour{0.45f + 0.2f * n, 0.22f + 0.08f * n, 0.1f, 1};
                c = mixColour(c, rustColour, patch * s.rust);
                // Streaks running down from the seams.
                const float run = tileNoise(x, y / 6, size, 64, 2, s.seed + 23);
                c = mixColour(c, rustColour, clamp01((run - 0.6f) * 2.5f) * s.rust * 0.6f);
            }
            float h = 0;
            // Seams are applied after colouring and override the height. The border pixel (edge
            // 0.5) is dark and sunken. The next one (edge 1.5) is a slight bright lip, giving a
            // 2-pixel groove between neighbouring plates.
            if (e < 1.5f) {
                c = scale(c, 0.35f);
                h = -1.0f;
            } else if (e < 2.5f) {
                c = scale(c, 1.12f);
                h = -0.3f;
            }
            // Rivets a few pixels inside the edge of riveted plates.
            if (p.kind == 1 && e > 4.0f && e < 7.0f) {
                // Riveted plates get rivets on the pixels 4 to 6 in from the edge. Along that
                // band, positions 5, 6 and 7 of every 12 form a rivet, lit on its first pixel and
                // shaded on the other two.
                const int along = (x - p.x0 + y - p.y0) % 12;
                const float dx = float(along) - 6.0f;
                if (std::fabs(dx) < 1.6f) {
                    c = scale(c, dx < 0 ? 1.25f : 0.7f);
                    h = 0.6f;
                }
            }
            // Vents: short dark slots in the middle of the plate.
            if (p.kind == 2 && e > 6.0f) {
                // Slots are 3 pixels wide every 6 columns. They reach at most 12 rows, or a third
                // of the plate height, above and below the plate's middle row, and only where the
                // edge distance exceeds 6.
                const int cy = (p.y0 + p.y1) / 2, half = std::min(12, (p.y1 - p.y0) / 3);
                if (std::abs(y - cy) < half && ((x - p.x0) % 6) < 3) {
                    c = scale(c, 0.4f);
                    h = -0.8f;
                }
            }
            // Hatch: an inset rectangle with its own seam.
            if (p.kind == 3) {
                // The hatch seam is a ring at a quarter of the plate's shorter side. For a 64×128
                // plate the inset is 16, so the pixels with edge 15.5 and 16.5 form a 2-pixel
                // groove.
                const float inset = std::min(float(p.x1 - p.x0), float(p.y1 - p.y0)) * 0.25f;
                if (std::fabs(e - inset) < 1.0f) {
                    c = scale(c, 0.5f);
                    h = -0.7f;
                }
            }
            // Forces opacity whatever alpha the style colours carry.
            c.a = 1;
            colour.at(x, y) = c;
            height[k] = h;
        }
}

Image hullPanel(std::vector<float>& height) {
    Image img(512, 512);
    // 512 pixels on a 16-cell grid gives 32-pixel cells, split to depth 5. The height field is
    // handed back so the caller can build the matching normal map.
    plated({{0.74f, 0.76f, 0.78f, 1}, {0.42f, 0.40f, 0.38f, 1}, 0.06f, 0.35f, 512, 16, 5, 101}, img, height);
    return img;
}

Image hullDark() {
    Image img(256, 256);
    std::vector<float> h;
    // The height field here is local and discarded: this picture gets no normal map.
    plated({{0.26f, 0.28f, 0.31f, 1}, {0.12f, 0.12f, 0.12f, 1}, 0.08f, 0.4f, 256, 8, 4, 202}, img, h);
    return img;
}

Image hullRust() {
    Image img(512, 512);
    std::vector<float> h;
    PlatedStyle s{{0.52f, 0.50f, 0.46f, 1}, {0.25f, 0.2f, 0.16f, 1}, 0.18f, 0.6f, 512, 16, 5, 303};
    // Set after aggregate initialisation because `rust` comes last and has a default of 0.
    s.rust = 0.8f;
    plated(s, img, h);
    return img;
}

Image deck(std::vector<float>& height) {
    Image img(512, 512);
    plated({{0.34f, 0.35f, 0.37f, 1}, {0.16f, 0.15f, 0.14f, 1}, 0.05f, 0.5f, 512, 8, 3, 404}, img, height);
    // Details painted over the plated deck. The deck's height field is left as `plated` produced
    // it.
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) {
            Rgba& c = img.at(x, y);
            const float wear = tileNoise(x, y, 512, 16, 4, 405);
            // Non-slip studs.
            if ((x % 16) < 3 && (y % 16) < 3) c = scale(c, 1.2f);
            // A dashed yellow guide line down the middle and solid edge lines.
            const bool centre = std::abs(x - 256) < 5 && (y % 64) < 40;
            // The edge lines are the six outer columns on each side. The centre dash is 9 columns
            // wide and 40 of every 64 rows long.
            const bool edge = x < 6 || x > 505;
            // Paint shows only where the wear noise exceeds 0.35, so the lines look scuffed.
            if ((centre || edge) && wear > 0.35f) c = mixColour(c, {0.85f, 0.68f, 0.12f, 1}, 0.85f);
        }
    return img;
}

Image hazard() {
    Image img(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            // Stripes 32 steps wide along x+y. The period of 64 divides the 128-pixel tile, so
            // stripes meet across the edges.
            const bool yellow = ((x + y) / 32) % 2 == 0;
            const float wear = tileNoise(x, y, 128, 8, 4, 505);
            Rgba c = yellow ? Rgba{0.9f, 0.72f, 0.1f, 1} : Rgba{0.08f, 0.08f, 0.08f, 1};
            // Worn spots fade toward grey from noise 0.6, fully grey from about 0.93.
            c = mixColour(c, {0.35f, 0.33f, 0.3f, 1}, clamp01((wear - 0.6f) * 3));
            img.at(x, y) = c;
        }
    return img;
}

// A sphere map: what a glossy surface reflects in every direction.
Image environment(const Rgba& sky, const Rgba& ground, const Rgba& highlight, uint32_t seed) {
    Image img(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            // Maps pixels to −1..1 across the disc, with dy positive toward the top.
            const float dx = (x + 0.5f) / 128 - 1, dy = 1 - (y + 0.5f) / 128;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Blends ground to sky across dy −0.4..0.4.
            Rgba c = mixColour(ground, sky, smoothstep(-0.4f, 0.4f, dy));
            // A soft highlight blob centred up and to the left, at (−0.35, 0.4).
            const float hx = dx + 0.35f, hy = dy - 0.4f;
            c = mixColour(c, highlight, std::exp(-(hx * hx + hy * hy) * 9.0f) * 0.9f);
            // A faint bright band just below the middle, at dy = −0.05.
            c = mixColour(c, highlight, std::exp(-std::pow((dy + 0.05f) * 14.0f, 2.0f)) * 0.25f);
            c = scale(c, 0.9f + 0.2f * fractalNoise(x / 32.0f, y / 32.0f, 3, 8, seed));
            // Corners outside the unit disc are filled with plain ground colour.
            if (r > 1) c = ground;
            c.a = 1;
            img.at(x, y) = c;
        }
    return img;
}

Image radialGlow() {
    Image img(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            // Coordinates run −1..1, so r is 1 at the edge midpoints and about 1.41 in the
            // corners.
            const float dx = (x + 0.5f) / 64 - 1, dy = (y + 0.5f) / 64 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            // A sharp core plus a soft halo that reaches 0 at r = 1. At the centre, 1 + 0.6 is
            // clamped to full white. Blue gets a slight boost from the halo.
            const float core = std::exp(-r * r * 10.0f), halo = std::pow(std::max(0.0f, 1 - r), 2.0f) * 0.6f;
            const float v = clamp01(core + halo);
            img.at(x, y) = {v, v, clamp01(v * 1.05f + halo * 0.1f), 1};
        }
    return img;
}

Image windows() {
    Image img(256, 256);
    img.fill({0, 0, 0, 1});
    ContentRandom random(606);
    for (int row = 0; row < 16; ++row)
        for (int col = 0; col < 16; ++col) {
            // About 30% of the 16×16 window cells stay dark.
            if (random.unit() < 0.3f) continue;
            const float warm = random.unit(), b = 0.6f + 0.4f * random.unit();
            // `warm` trades blue for green: 1 gives blue 0.55b and green 0.95b, while 0 gives blue
            // 0.95b.
            const Rgba c{b, b * (0.85f + 0.1f * warm), b * (0.55f + 0.4f * (1 - warm)), 1};
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) {
                    // Distances to a rounded rectangle. dx is 0 for columns 4–11 and dy for rows
                    // 5–10 of each 16-pixel cell.
                    const float dx = std::max(0.0f, std::fabs(x - 7.5f) - 4.0f), dy = std::max(0.0f, std::fabs(y - 7.5f) - 2.5f);
                    const float d = std::sqrt(dx * dx + dy * dy);
                    // Inside the window the full colour weight is used. Outside it drops off as a
                    // faint halo, starting at 0.35 of full weight.
                    img.add(col * 16 + x, row * 16 + y, c, d < 0.5f ? 1.0f : std::exp(-d * 1.2f) * 0.35f);
                }
        }
    return img;
}

// Cells of a tileable Voronoi pattern: distances to the nearest and second nearest point.
struct Cells {
    std::vector<float> f1, f2;
    std::vector<int> id;
};

Cells voronoi(int size, int count, uint32_t seed) {
    ContentRandom random(seed);
    std::vector<float> px(static_cast<size_t>(count), 0.0f), py(static_cast<size_t>(count), 0.0f);
    // Seed points are drawn in pixel units over the whole tile.
    for (int i = 0; i < count; ++i) px[size_t(i)] = random.unit() * size, py[size_t(i)] = random.unit() * size;
    Cells c{std::vector<float>(size_t(size) * size), std::vector<float>(size_t(size) * size),
            std::vector<int>(size_t(size) * size)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d1 = 1e9f, d2 = 1e9f;
            int best = 0;
            for (int i = 0; i < count; ++i) {
                float dx = std::fabs(x - px[size_t(i)]), dy = std::fabs(y - py[size_t(i)]);
                // Taking the shorter way round in each axis makes distances wrap, so cells
                // continue across the tile edges.
                dx = std::min(dx, size - dx);
                dy = std::min(dy, size - dy);
                const float d = std::sqrt(dx * dx + dy * dy);
                // Keeps the two smallest distances. When a new nearest is found, the old nearest
                // becomes the second. With one point, f2 stays at 1e9.
                if (d < d1) {
                    d2 = d1;
                    d1 = d;
                    best = i;
                } else if (d < d2) {
                    d2 = d;
                }
            }
            const size_t k = size_t(y) * size + x;
            c.f1[k] = d1;
            c.f2[k] = d2;
            c.id[k] = best;
        }
    return c;
}

Image rockPicture(std::vector<float>& height) {
    constexpr int kSize = 512;
    Image img(kSize, kSize);
    height.assign(size_t(kSize) * kSize, 0);
    // The f2−f1 gap is near 0 on cell borders and grows toward cell centres.
    const Cells cells = voronoi(kSize, 60, 707);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const size_t k = size_t(y) * kSize + x;
            const float n = tileNoise(x, y, kSize, 8, 6, 708), fine = tileNoise(x, y, kSize, 64, 3, 709);
            // crack is 0 on cell borders and 1 from 3 pixels inside. The colour is darkened to
            // 0.55 on borders, and the height is lowered there.
            const float crack = smoothstep(0.0f, 3.0f, cells.f2[k] - cells.f1[k]);
            const float tone = 0.35f + 0.35f * n + 0.1f * fine;
            Rgba c{tone * 1.05f, tone * 0.95f, tone * 0.85f, 1};
            const float mineral = tileNoise(x, y, kSize, 4, 3, 710);
            c = mixColour(c, {tone * 0.8f, tone * 0.75f, tone * 0.8f, 1}, smoothstep(0.5f, 0.7f, mineral));
            c = scale(c, 0.55f + 0.45f * crack);
            img.at(x, y) = c;
            // This height field feeds the rock normal map, so its scale together with the strength
            // passed to `normalMap` sets the bump depth.
            height[k] = n * 2.0f + fine * 0.5f + crack * 0.8f;
        }
    return img;
}

Image icePicture() {
    constexpr int kSize = 256;
    Image img(kSize, kSize);
    const Cells cells = voronoi(kSize, 24, 808);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const size_t k = size_t(y) * kSize + x;
            const float n = tileNoise(x, y, kSize, 8, 4, 809);
            // Inverted: 1 on cell borders, so the crack lines are whitened.
            const float crack = 1 - smoothstep(0.0f, 2.5f, cells.f2[k] - cells.f1[k]);
            Rgba c{0.55f + 0.2f * n, 0.78f + 0.15f * n, 0.95f, 1};
            c = mixColour(c, {0.95f, 0.98f, 1.0f, 1}, crack * 0.8f);
            img.at(x, y) = c;
        }
    return img;
}

void alienPictures(Image& skin, Image& veins, std::vector<float>& height) {
    constexpr int kSize = 512;
    const Cells cells = voronoi(kSize, 90, 909);
    height.assign(size_t(kSize) * kSize, 0);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const size_t k = size_t(y) * kSize + x;
            const float n = tileNoise(x, y, kSize, 8, 5, 910);
            const float gap = cells.f2[k] - cells.f1[k];
            // vein is 1 on cell borders and fades out 4 pixels in.
            const float vein = 1 - smoothstep(0.0f, 4.0f, gap);
            // dome is 1 at a cell's point and 0 from 30 pixels away, giving raised bumps.
            const float dome = clamp01(1 - cells.f1[k] / 30.0f);
            Rgba c{0.22f + 0.15f * n, 0.12f + 0.1f * dome, 0.28f + 0.12f * n, 1};
            c = mixColour(c, {0.1f, 0.32f, 0.3f, 1}, smoothstep(0.55f, 0.75f, tileNoise(x, y, kSize, 4, 3, 911)));
            c = scale(c, 0.7f + 0.5f * dome);
            c = mixColour(c, {0.05f, 0.04f, 0.06f, 1}, vein * 0.7f);
            skin.at(x, y) = c;
            // The height raises domes and sinks veins, so the normal map shows bulges split by
            // grooves.
            height[k] = dome * 2.0f - vein * 1.5f;
            const float pulse = 0.5f + 0.5f * tileNoise(x, y, kSize, 6, 3, 912);
            const float g = vein * pulse;
            // The glow picture follows the same vein mask, modulated by noise so the glow varies
            // along the veins.
            veins.at(x, y) = {g * 0.3f, g, g * 0.85f, 1};
        }
}

Image flame() {
    Image img(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const float t = 1 - y / 127.0f;  // 1 at the nozzle, 0 at the tip
            const float streak = 0.7f + 0.3f * fractalNoise(x / 8.0f, y / 40.0f, 3, 16, 1010);
            // Brightness falls from row 0 to the last row. Red uses v², so it fades first: at v =
            // 0.5 red is 0.3 while green is 0.5.
            const float v = std::pow(t, 1.6f) * streak;
            img.at(x, y) = {clamp01(v * v * 1.2f), clamp01(v * 1.0f), clamp01(v * 1.3f + 0.1f * t), 1};
        }
    return img;
}

Image wallPanel() {
    constexpr int kSize = 256;
    Image img(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // v runs from 0 at the bottom row to 1 at the top.
            const float v = 1 - y / 255.0f;  // 0 bottom .. 1 top
            const float n = tileNoise(x, y, kSize, 16, 4, 1111);
            Rgba c{0.58f, 0.62f, 0.66f, 1};
            if (v < 0.12f) c = {0.22f, 0.24f, 0.27f, 1};                 // kick plate
            else if (v > 0.86f) c = ((x / 4) % 2) ? Rgba{0.2f, 0.21f, 0.23f, 1} : Rgba{0.32f, 0.34f, 0.36f, 1};  // vent
            else if (v > 0.6f && v < 0.66f) c = {0.3f, 0.34f, 0.4f, 1};  // band
            // Noise varies every zone by ±10% around 0.9–1.1.
            c = scale(c, 0.9f + 0.2f * n);
            const int px = x % 64;
            // Vertical seams, 2 pixels wide every 64 columns, only between the kick plate and the
            // vent.
            if (px < 2 && v >= 0.12f && v <= 0.86f) c = scale(c, 0.45f);  // seams
            // The tolerance 0.006 × 255 covers about 3 rows at each zone border.
            if (std::fabs(v - 0.12f) < 0.006f || std::fabs(v - 0.86f) < 0.006f) c = scale(c, 0.4f);
            // Indicator lights in the band.
            if (v > 0.61f && v < 0.65f && (x % 64) > 28 && (x % 64) < 36)
                c = (x / 64) % 2 ? Rgba{0.2f, 0.9f, 0.4f, 1} : Rgba{0.3f, 0.6f, 1.0f, 1};
            img.at(x, y) = c;
        }
    return img;
}

Image floorGrate() {
    constexpr int kSize = 256;
    Image img(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float n = tileNoise(x, y, kSize, 16, 3, 1212);
            // 16-pixel cells. Columns and rows 3–13 are the hole, and the line at 2 is a bright
            // rim.
            const int gx = x % 16, gy = y % 16;
            Rgba c{0.36f, 0.37f, 0.38f, 1};
            if (gx > 2 && gx < 14 && gy > 2 && gy < 14) c = {0.06f, 0.06f, 0.07f, 1};  // hole
            else if (gx == 2 || gy == 2) c = scale(c, 1.3f);
            c = scale(c, 0.85f + 0.3f * n);
            // The frame lies only on the left and top 6 pixels of the tile.
            if (x < 6 || y < 6) c = {0.3f * (0.9f + 0.2f * n), 0.31f, 0.33f, 1};  // frame
            img.at(x, y) = c;
        }
    return img;
}

Image crate() {
    constexpr int kSize = 256;
    Image img(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float n = tileNoise(x, y, kSize, 16, 4, 1313);
            // Pixel distance to the nearest tile edge.
            const int e = std::min(std::min(x, 255 - x), std::min(y, 255 - y));
            Rgba c{0.62f, 0.42f, 0.16f, 1};
            // Grey border 22 pixels wide. Inside it, two wooden braces 17 pixels wide run along
            // both diagonals.
            if (e < 22) c = {0.3f, 0.3f, 0.32f, 1};
            else if (std::abs(x - y) < 9 || std::abs(x + y - 255) < 9) c = {0.52f, 0.35f, 0.13f, 1};
            // The rings at 21 and 22 darken the border's inner row and the wood's first row,
            // forming a dividing line.
            if (e == 22 || e == 21) c = scale(c, 0.5f);
            // Stencilled marks.
            if (x > 40 && x < 110 && y > 190 && y < 214 && ((x / 10) % 2 == 0)) c = {0.9f, 0.88f, 0.8f, 1};
            c = scale(c, 0.8f + 0.35f * n);
            img.at(x, y) = c;
        }
    return img;
}

Image console() {
    constexpr int kSize = 256;
    Image img(kSize, kSize);
    ContentRandom random(1414);
    img.fill({0.16f, 0.17f, 0.2f, 1});
    const Rgba lamps[4] = {{1, 0.25f, 0.2f, 1}, {0.2f, 1, 0.35f, 1}, {1, 0.75f, 0.2f, 1}, {0.3f, 0.6f, 1, 1}};
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            const int x0 = col * 32 + 6, y0 = row * 32 + 8;
            if (row == 2 || row == 5) {
                // A small display strip across the row.
                for (int y = y0; y < y0 + 18; ++y)
                    for (int x = x0 - 4; x < x0 + 28; ++x) {
                        // Random draws here advance the same generator as the buttons. Changing
                        // the strip size shifts every later button's colour.
                        const bool line = (y % 4) == 0 || random.unit() < 0.04f;
                        img.at(x, y) = line ? Rgba{0.2f, 0.75f, 0.4f, 1} : Rgba{0.02f, 0.12f, 0.06f, 1};
                    }
                continue;
            }
            // 60% of buttons are lit with one of the four lamp colours, and the rest are grey.
            const bool lit = random.unit() < 0.6f;
            // Button faces are 20×14, with the top row and left column brightened.
            const Rgba c = lit ? lamps[random.next() % 4] : Rgba{0.3f, 0.3f, 0.32f, 1};
            for (int y = y0; y < y0 + 14; ++y)
                for (int x = x0; x < x0 + 20; ++x) img.at(x, y) = (y == y0 || x == x0) ? scale(c, 1.2f) : c;
        }
    return img;
}

Image doorLeaf() {
    constexpr int kSize = 256;
    Image img(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float n = tileNoise(x, y, kSize, 16, 4, 1515);
            Rgba c{0.5f, 0.54f, 0.6f, 1};
            // The centre gap is 5 columns wide, with hazard stripes within 22 columns either side.
            const int cx = std::abs(x - 128);
            if (cx < 3) c = {0.1f, 0.1f, 0.1f, 1};
            else if (cx < 22 && ((x + y) / 12) % 2 == 0) c = {0.85f, 0.65f, 0.1f, 1};
            else if (cx < 22) c = {0.12f, 0.12f, 0.12f, 1};
            // Slits on both sides, 19 rows tall, lying 41–89 columns from the centre.
            if (y > 60 && y < 80 && cx > 40 && cx < 90) c = {0.15f, 0.3f, 0.45f, 1};  // window slits
            const int e = std::min(std::min(x, 255 - x), std::min(y, 255 - y));
            if (e < 8) c = {0.25f, 0.26f, 0.28f, 1};
            img.at(x, y) = scale(c, 0.85f + 0.3f * n);
        }
    return img;
}

Image lightStrip() {
    Image img(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float dy = std::fabs(y - 31.5f) / 32, dx = std::fabs(x - 31.5f) / 32;
            // The larger of the two normalised distances gives square falloff. The power of 4
            // keeps it flat: the centre clamps to 1, and the edge drops to about 0.16.
            const float v = clamp01(1.1f - std::pow(std::max(dx, dy), 4.0f));
            img.at(x, y) = {v, v * 0.97f, v * 0.9f, 1};
        }
    return img;
}

Image solarPanel() {
    constexpr int kSize = 256;
    Image img(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float n = tileNoise(x, y, kSize, 8, 3, 1616);
            Rgba c{0.06f, 0.12f + 0.06f * n, 0.32f + 0.12f * n, 1};
            if ((x % 32) < 2 || (y % 32) < 2) c = {0.7f, 0.72f, 0.75f, 1};
            else if ((x % 8) == 0) c = scale(c, 1.4f);
            img.at(x, y) = c;
        }
    return img;
}

Image gunmetal() {
    constexpr int kSize = 256;
    Image img(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // The second noise is stretched 64:1.5 along x, giving the horizontal brushed streaks.
            const float brushed = tileNoise(x, y, kSize, 4, 2, 1717) * 0.4f + fractalNoise(x / 64.0f, y / 1.5f, 2, 4, 1718) * 0.6f;
            Rgba c{0.24f, 0.26f, 0.3f, 1};
            c = scale(c, 0.8f + 0.45f * brushed);
            // Panel lines every 128 columns and 64 rows.
            if ((x % 128) < 2 || (y % 64) < 2) c = scale(c, 0.5f);
            const int sx = x % 128, sy = y % 64;
            // A screw head in each panel's top-left corner, at (8, 8) with squared radius under 6.
            if ((sx - 8) * (sx - 8) + (sy - 8) * (sy - 8) < 6) c = {0.5f, 0.52f, 0.55f, 1};
            img.at(x, y) = c;
        }
    return img;
}

Image plasmaCoil() {
    Image img(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            // Four bands down the picture, bent sideways by noise.
            const float band = 0.5f + 0.5f * std::sin(y / 128.0f * 2 * kPi * 4 + 3 * fractalNoise(x / 16.0f, y / 16.0f, 3, 8, 1818));
            // Cubing narrows the bright bands.
            const float v = std::pow(band, 3.0f);
            img.at(x, y) = {v * 0.4f, clamp01(v * 1.1f + 0.1f), v * 0.5f, 1};
        }
    return img;
}

Image medkit() {
    Image img(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const float n = tileNoise(x, y, 128, 8, 3, 1919);
            Rgba c{0.9f, 0.9f, 0.88f, 1};
            const int cx = std::abs(x - 64), cy = std::abs(y - 64);
            // Red cross arms 24 pixels wide and 72 long, centred on the tile.
            if ((cx < 12 && cy < 36) || (cy < 12 && cx < 36)) c = {0.85f, 0.1f, 0.1f, 1};
            const int e = std::min(std::min(x, 127 - x), std::min(y, 127 - y));
            if (e < 6) c = {0.3f, 0.3f, 0.3f, 1};
            img.at(x, y) = scale(c, 0.9f + 0.15f * n);
        }
    return img;
}

Image screenStandIn(float hue) {
    Image img(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Every 4th row is dimmed to 60% as a scanline. Larger `hue` raises green and blue:
            // hue 1 gives 0.3 and 0.35.
            const float line = (y % 4) == 0 ? 0.6f : 1.0f;
            img.at(x, y) = {0.05f * line, (0.2f + 0.1f * hue) * line, (0.15f + 0.2f * hue) * line, 1};
        }
    return img;
}

}  // namespace

bool writeModelTextures(const std::string& folder) {
    // Creates the folder and any missing parents before writing.
    std::filesystem::create_directories(folder);
    auto path = [&](const char* name) { return folder + "/" + name; };
    // `ok = write && ok` performs the write before testing ok, so a failure never skips later
    // pictures. The result is false if any single write failed.
    bool ok = true;
    // One height buffer is shared. Each normal map must be written right after the picture that
    // filled it, because the next such picture reassigns the buffer.
    std::vector<float> h;
    ok = hullPanel(h).writePng(path(modeltex::kHull), false) && ok;
    // 512 must match the size `hullPanel` rendered at, since `normalMap` indexes h as size×size.
    ok = normalMap(h, 512, 1.5f).writePng(path(modeltex::kHullNormal), false) && ok;
    ok = hullDark().writePng(path(modeltex::kHullDark), false) && ok;
    ok = hullRust().writePng(path(modeltex::kRust), false) && ok;
    ok = hazard().writePng(path(modeltex::kHazard), false) && ok;
    ok = environment({0.35f, 0.5f, 0.75f, 1}, {0.02f, 0.03f, 0.08f, 1}, {1, 1, 1, 1}, 2020)
             .writePng(path(modeltex::kGlassEnv), false) && ok;
    ok = environment({0.75f, 0.92f, 1.0f, 1}, {0.2f, 0.4f, 0.6f, 1}, {1, 1, 1, 1}, 2121)
             .writePng(path(modeltex::kIceEnv), false) && ok;
    ok = radialGlow().writePng(path(modeltex::kGlow), false) && ok;
    ok = windows().writePng(path(modeltex::kWindows), false) && ok;
    ok = rockPicture(h).writePng(path(modeltex::kRock), false) && ok;
    ok = normalMap(h, 512, 2.0f).writePng(path(modeltex::kRockNormal), false) && ok;
    ok = icePicture().writePng(path(modeltex::kIce), false) && ok;
    {
        // Both alien pictures are 512 to match the fixed size `alienPictures` writes into.
        Image skin(512, 512), veins(512, 512);
        alienPictures(skin, veins, h);
        ok = skin.writePng(path(modeltex::kAlienSkin), false) && ok;
        ok = veins.writePng(path(modeltex::kAlienVeins), false) && ok;
        ok = normalMap(h, 512, 1.0f).writePng(path(modeltex::kAlienNormal), false) && ok;
    }
    ok = flame().writePng(path(modeltex::kFlame), false) && ok;
    // `deck` overwrites the shared buffer last, and no normal map is written from it here.
    ok = deck(h).writePng(path(modeltex::kDeck), false) && ok;
    ok = wallPanel().writePng(path(modeltex::kWall), false) && ok;
    ok = floorGrate().writePng(path(modeltex::kFloor), false) && ok;
    ok = crate().writePng(path(modeltex::kCrate), false) && ok;
    ok = console().writePng(path(modeltex::kConsole), false) && ok;
    ok = doorLeaf().writePng(path(modeltex::kDoor), false) && ok;
    ok = lightStrip().writePng(path(modeltex::kLightStrip), false) && ok;
    ok = solarPanel().writePng(path(modeltex::kSolar), false) && ok;
    ok = gunmetal().writePng(path(modeltex::kGunmetal), false) && ok;
    ok = plasmaCoil().writePng(path(modeltex::kPlasma), false) && ok;
    ok = medkit().writePng(path(modeltex::kMedkit), false) && ok;
    ok = screenStandIn(0.0f).writePng(path(modeltex::kScreen1), false) && ok;
    ok = screenStandIn(0.3f).writePng(path(modeltex::kScreen2), false) && ok;
    ok = screenStandIn(0.6f).writePng(path(modeltex::kScreen3), false) && ok;
    ok = screenStandIn(1.0f).writePng(path(modeltex::kScreen4), false) && ok;
    return ok;
}
