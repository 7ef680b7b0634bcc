/*
 * Maps string bytes to glyph table entries and builds on forEachGlyphQuad: layoutText collects the
 * quads, textAdvance keeps only the final pen x, and lineHeight scans the table for the tallest
 * glyph.
 */
#include "render/TextLayout.h"

#include <algorithm>

#include <cstdint>

namespace {

int tableIndex(const BitmapFont& font, int code) {
    // The subtraction is done in 64 bits so it cannot overflow. For example, firstChar 32 and 'A'
    // (65) give index 33.
    const int64_t index = static_cast<int64_t>(code) - font.firstChar;
    return index >= 0 && index < static_cast<int64_t>(font.glyphs.size()) ? static_cast<int>(index) : -1;
}

}  // namespace

int glyphIndex(const BitmapFont& font, char byte) {
    // Read as signed char, a byte of 128 or more becomes a negative code, below a table that
    // starts at a non-negative firstChar.
    const int index = tableIndex(font, static_cast<signed char>(byte));
    return index >= 0 ? index : tableIndex(font, ' ');
}

std::vector<GlyphQuad> layoutText(const BitmapFont& font, const char* text, float x, float y, float z) {
    std::vector<GlyphQuad> quads;
    forEachGlyphQuad(font, text, x, y, z, [&](const GlyphQuad& quad) { quads.push_back(quad); });
    return quads;
}

float textAdvance(const BitmapFont& font, const char* text) {
    return forEachGlyphQuad(font, text, 0, 0, 0, [](const GlyphQuad&) {});
}

float lineHeight(const BitmapFont& font) {
    float tallest = 0.0f;
    // Gives 0 for a font with no glyphs.
    for (const Glyph& g : font.glyphs) tallest = std::max(tallest, g.height);
    return tallest;
}
