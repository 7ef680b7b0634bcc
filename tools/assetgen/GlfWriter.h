#pragma once
// The bitmap font file: a 24-byte header, one 24-byte record per character
// and a two-channel (luminance, alpha) glyph image, all little-endian.
#include <cstdint>
#include <string>
#include <vector>

struct GlfGlyph {
    float advance = 0;  // quad width and pen step, font units
    float height = 0;   // quad height below the pen line, font units
    float texLeft = 0, texTop = 0, texRight = 0, texBottom = 0;
};

struct GlfFont {
    int32_t width = 0, height = 0;  // glyph image size in pixels
    int32_t firstChar = 0, lastChar = -1;
    std::vector<GlfGlyph> glyphs;  // firstChar..lastChar
    std::vector<uint8_t> image;    // width * height (luminance, alpha) pairs, top row first
};

// The file's bytes; empty when the table or image size does not match the header.
std::vector<uint8_t> encodeGlf(const GlfFont& font);
bool writeGlf(const std::string& path, const GlfFont& font);
