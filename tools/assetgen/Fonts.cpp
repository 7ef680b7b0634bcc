// The two bitmap fonts, rendered from DejaVu outlines. Every printable
// ASCII character has a cell as tall as the line; the cell is the quad the
// text code draws, so its width is also the pen step.
//
// Sizes follow how the game lays text out: about one font unit per
// character and 1.25 to 1.3 units per line (menu captions are centred on
// n / 95 of the window width for n characters at 18 / 650 of its height,
// and the mission-end buttons frame their words in boxes 1.3 units tall).
#include "Fonts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "GlfWriter.h"
#include "GlyphRaster.h"
#include "Maths.h"

namespace {

constexpr int kFirstChar = 32, kLastChar = 126;
constexpr int kAtlasWidth = 512;
constexpr int kGap = 2;  // empty pixels between cells, so linear filtering never bleeds

struct FontStyle {
    const char* output;  // under Textures/
    const char* face;    // file under kFontFolder
    int cellPixels;      // cell height in the atlas
    float unitsHigh;     // cell height in font units
    double stretch;      // horizontal widening of the outlines
    double shear;        // slant
    float monoAdvance;   // fixed pen step in font units; 0 for proportional spacing
    float tracking;      // extra space per character in font units (proportional)
    int outline;         // dark rim width in pixels, 0 for none
    float shadeBottom;   // luminance at the cell bottom (1 at the top)
};

// The title font: a wide, slanted bold face with a dark rim and a top-lit
// shading, for headings and messages over the space scene.
constexpr FontStyle kTitle{"Promethian.glf", "DejaVuSans-Bold.ttf", 40, 1.25f, 1.15, 0.16, 0.0f, 0.0f, 1, 0.62f};
// The text font: a plain monospace with generous spacing, for menus,
// read-outs and long texts.
constexpr FontStyle kText{"whiterabbit", "DejaVuSansMono-Bold.ttf", 32, 1.3f, 1.3, 0.0, 1.0f, 0.0f, 0, 1.0f};

struct Cell {
    int width = 0;
    std::vector<float> coverage;  // width * cellPixels
    std::vector<float> rim;       // dilated coverage for the outline
};

// Places a glyph's bitmap into its cell; returns false if FreeType fails.
bool makeCell(GlyphRaster& raster, const FontStyle& style, int code, Cell& cell) {
    GlyphBitmap glyph;
    if (!raster.render(static_cast<unsigned long>(code), glyph)) return false;
    const int h = style.cellPixels, pad = style.outline + 1;
    const double pixelsPerUnit = h / style.unitsHigh;
    int originX;
    if (style.monoAdvance > 0.0f) {
        cell.width = int(std::lround(style.monoAdvance * pixelsPerUnit));
        originX = int(std::lround((cell.width - glyph.advance) / 2.0));
    } else {
        const double track = style.tracking * pixelsPerUnit;
        originX = pad + int(std::lround(track / 2.0));
        const int inked = glyph.width > 0 ? originX + glyph.left + glyph.width + pad : 0;
        cell.width = std::max(int(std::ceil(glyph.advance + track)) + 2 * pad, inked);
    }
    const int baseline = pad + raster.ascender();
    cell.coverage.assign(size_t(cell.width) * size_t(h), 0.0f);
    for (int y = 0; y < glyph.rows; ++y)
        for (int x = 0; x < glyph.width; ++x) {
            const int cx = originX + glyph.left + x, cy = baseline - glyph.top + y;
            if (cx < 0 || cy < 0 || cx >= cell.width || cy >= h) continue;
            cell.coverage[size_t(cy) * size_t(cell.width) + size_t(cx)] = glyph.coverage[size_t(y) * size_t(glyph.width) + size_t(x)] / 255.0f;
        }
    cell.rim.assign(cell.coverage.size(), 0.0f);
    const int r = style.outline;
    if (r > 0)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < cell.width; ++x) {
                float m = 0.0f;
                for (int dy = -r; dy <= r; ++dy)
                    for (int dx = -r; dx <= r; ++dx) {
                        const int sx = x + dx, sy = y + dy;
                        if (sx < 0 || sy < 0 || sx >= cell.width || sy >= h || dx * dx + dy * dy > r * r + 1) continue;
                        m = std::max(m, cell.coverage[size_t(sy) * size_t(cell.width) + size_t(sx)]);
                    }
                cell.rim[size_t(y) * size_t(cell.width) + size_t(x)] = m;
            }
    return true;
}

bool buildFont(const FontStyle& style, GlfFont& font, std::string& why) {
    GlyphRaster raster;
    const int pad = style.outline + 1;
    if (!raster.open(std::string(kFontFolder) + style.face, style.cellPixels - 2 * pad, kFirstChar, kLastChar, style.stretch,
                     style.shear, why))
        return false;
    std::vector<Cell> cells(kLastChar - kFirstChar + 1);
    for (int c = kFirstChar; c <= kLastChar; ++c)
        if (!makeCell(raster, style, c, cells[size_t(c - kFirstChar)])) {
            why = "cannot render character " + std::to_string(c);
            return false;
        }
    // Shelf packing, left to right and row by row.
    const int h = style.cellPixels;
    std::vector<std::pair<int, int>> at;
    int x = kGap, y = kGap;
    for (const Cell& cell : cells) {
        if (x + cell.width + kGap > kAtlasWidth) {
            x = kGap;
            y += h + kGap;
        }
        at.emplace_back(x, y);
        x += cell.width + kGap;
    }
    int atlasHeight = 64;
    while (atlasHeight < y + h + kGap) atlasHeight *= 2;

    font.width = kAtlasWidth;
    font.height = atlasHeight;
    font.firstChar = kFirstChar;
    font.lastChar = kLastChar;
    font.image.assign(size_t(kAtlasWidth) * size_t(atlasHeight) * 2, 0);
    font.glyphs.clear();
    for (size_t i = 0; i < cells.size(); ++i) {
        const Cell& cell = cells[i];
        const auto [cx, cy] = at[i];
        for (int row = 0; row < h; ++row) {
            const float shade = 1.0f + (style.shadeBottom - 1.0f) * float(row) / float(h - 1);
            for (int col = 0; col < cell.width; ++col) {
                const size_t k = size_t(row) * size_t(cell.width) + size_t(col);
                const float ink = cell.coverage[k], rim = 0.85f * cell.rim[k];
                // White ink over a black rim: the rim only adds alpha.
                const float alpha = ink + rim * (1.0f - ink);
                const float luminance = alpha > 0.0f ? ink * shade / alpha : 1.0f;
                uint8_t* p = &font.image[(size_t(cy + row) * kAtlasWidth + size_t(cx + col)) * 2];
                p[0] = toByte(luminance);
                p[1] = toByte(alpha);
            }
        }
        GlfGlyph g;
        g.advance = float(cell.width) / float(h) * style.unitsHigh;
        g.height = style.unitsHigh;
        g.texLeft = float(cx) / float(kAtlasWidth);
        g.texRight = float(cx + cell.width) / float(kAtlasWidth);
        g.texTop = float(cy) / float(atlasHeight);
        g.texBottom = float(cy + h) / float(atlasHeight);
        font.glyphs.push_back(g);
    }
    return true;
}

}  // namespace

bool writeFonts(const std::string& root) {
    const std::string folder = root + "/Textures";
    std::filesystem::create_directories(folder);
    bool ok = true;
    for (const FontStyle* style : {&kTitle, &kText}) {
        GlfFont font;
        std::string why;
        if (!buildFont(*style, font, why)) {
            std::fprintf(stderr, "assetgen: font %s: %s (the Debian package fonts-dejavu-core provides the faces)\n",
                         style->output, why.c_str());
            ok = false;
            continue;
        }
        ok = writeGlf(folder + "/" + style->output, font) && ok;
    }
    return ok;
}
