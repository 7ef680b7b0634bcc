#pragma once
// Where the quads of a string go, apart from OpenGL so it can be checked
// without a context. Positions are in font units of the current modelview.
#include <string>
#include <vector>

#include "render/BitmapFont.h"

struct QuadCorner {
    float s, t;     // texture coordinates
    float x, y, z;  // position
};

// Corners in drawing order: upper-left, lower-left, lower-right, upper-right.
struct GlyphQuad {
    QuadCorner corners[4];
};

// The glyph table entry for one byte of a string, read as a signed 8-bit
// character code. A code outside the table (bytes of 128 and up, control
// characters, UTF-8 in names from the network) stands in as a space when the
// font has one; -1 when nothing is drawn and the pen does not move.
int glyphIndex(const BitmapFont& font, char byte);

inline GlyphQuad glyphQuad(const Glyph& g, float x, float y, float z) {
    return GlyphQuad{{{g.texLeft, g.texTop, x, y, z},
                      {g.texLeft, g.texBottom, x, y - g.height, z},
                      {g.texRight, g.texBottom, x + g.advance, y - g.height, z},
                      {g.texRight, g.texTop, x + g.advance, y, z}}};
}

// Calls visit(const GlyphQuad&) for each drawn character of the zero-ended
// string, the pen starting at (x, y, z) and moving right by each advance.
// Returns the pen's x after the last character.
template <class Visit>
float forEachGlyphQuad(const BitmapFont& font, const char* text, float x, float y, float z, Visit&& visit) {
    if (!text) return x;
    for (const char* c = text; *c; ++c) {
        const int index = glyphIndex(font, *c);
        if (index < 0) continue;
        const Glyph& glyph = font.glyphs[static_cast<size_t>(index)];
        visit(glyphQuad(glyph, x, y, z));
        x += glyph.advance;
    }
    return x;
}

std::vector<GlyphQuad> layoutText(const BitmapFont& font, const char* text, float x, float y, float z);

// How far the pen moves over the whole string, in font units.
float textAdvance(const BitmapFont& font, const char* text);

// The tallest glyph's height in font units: how far a line hangs below its pen.
float lineHeight(const BitmapFont& font);
