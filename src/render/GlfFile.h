#pragma once
// The .glf font file, little-endian with no padding:
//   0   4  texture name slot (ignored on reading, written as 0)
//   4   4  textureWidth  (signed 32-bit)
//   8   4  textureHeight (signed 32-bit)
//   12  4  firstChar     (signed 32-bit)
//   16  4  lastChar      (signed 32-bit, inclusive)
//   20  4  glyph table slot (ignored on reading, written as 0)
//   24     lastChar - firstChar + 1 glyph records, six 32-bit floats each in
//          Glyph order (advance, height, texLeft, texTop, texRight, texBottom)
//   then   textureWidth x textureHeight (luminance, alpha) byte pairs; the
//          first row in the file is texture row t = 0
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "render/BitmapFont.h"

inline constexpr size_t kGlfHeaderBytes = 24;
inline constexpr size_t kGlfGlyphBytes = 24;
inline constexpr int32_t kGlfMaxImageSize = 4096;  // pixels per edge
// Codes are taken as signed 8-bit characters when drawing, so a table can
// start no lower than -128 and nothing above 255 could ever be used.
inline constexpr int32_t kGlfLowestChar = -128;
inline constexpr int32_t kGlfHighestChar = 255;

struct GlfData {
    int32_t textureWidth = 0;
    int32_t textureHeight = 0;
    int32_t firstChar = 0;
    int32_t lastChar = -1;
    std::vector<Glyph> glyphs;
    std::vector<uint8_t> image;  // textureWidth x textureHeight x 2 bytes
};

// Reads a whole font. False, with `out` emptied, when the header states sizes
// or codes out of range, the stream is shorter than the header says, or a
// glyph holds a value that is not finite. Bytes after the image are ignored.
bool readGlf(std::istream& in, GlfData& out);
bool readGlfFile(const std::string& path, GlfData& out);

// Writes the layout above; false when the data is inconsistent or the stream fails.
bool writeGlf(std::ostream& out, const GlfData& font);
