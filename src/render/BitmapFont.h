#pragma once
// Bitmap fonts: a table of glyph rectangles in one luminance-alpha image,
// drawn as textured quads. The caller places and sizes text through the
// modelview matrix; font units are whatever the font file holds.
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

struct Glyph {
    float advance = 0;  // quad width, and how far the pen moves after the glyph (font units)
    float height = 0;   // quad height below the pen line (font units)
    float texLeft = 0;  // s, t of the quad's upper-left corner
    float texTop = 0;
    float texRight = 0;  // s, t of the quad's lower-right corner
    float texBottom = 0;
};

struct BitmapFont {
    uint32_t textureName = 0;  // the glyph image's texture; 0 until a load succeeds
    int32_t textureWidth = 0;  // glyph image size in pixels
    int32_t textureHeight = 0;
    int32_t firstChar = 0;     // character code of glyphs[0]
    int32_t lastChar = -1;     // character code of the last entry, inclusive
    std::vector<Glyph> glyphs; // empty until a load succeeds

    bool loaded() const { return !glyphs.empty(); }
};

// Reads a .glf font and uploads its image under a texture name of its own
// (generated, so no other owner's texture can be overwritten), releasing what
// the font held before. Returns 1 on success; 0 for a missing or damaged file,
// and the font is then left empty so it draws nothing.
int loadFont(BitmapFont& font, const std::string& path);
int loadFont(BitmapFont& font, std::istream& in);

// Deletes the font's texture and empties it.
void releaseFont(BitmapFont& font);

// The text bracket. beginText enables blending, makes `font` current when it
// is loaded (no current font otherwise) and binds its texture; it leaves the
// blend function, texturing and colour to the caller. drawText places the
// first character's upper-left corner at (x, y, z); y is the top of the line
// and glyphs hang below it. endText clears the current font and disables
// blending.
void beginText(const BitmapFont& font);
void drawText(const char* text, float x, float y, float z);
inline void drawText(const std::string& text, float x, float y, float z) { drawText(text.c_str(), x, y, z); }
void endText();
