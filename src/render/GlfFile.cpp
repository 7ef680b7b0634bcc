/*
 * Reads and writes the GLF font format: a fixed header of little-endian 32-bit fields, one record
 * of six little-endian floats per character from firstChar to lastChar, then width × height
 * two-byte pixels. readGlf checks the header ranges and, where the stream can seek, that enough
 * bytes remain before anything is allocated. writeGlf checks the same ranges and sizes before
 * writing a byte. A failed read resets the output, so callers never get half a font.
 */
#include "render/GlfFile.h"

#include <bit>
#include <cmath>
#include <fstream>

#include "platform/ByteOrder.h"

namespace {

void putLittleEndian32(uint8_t* p, uint32_t value) {
    p[0] = static_cast<uint8_t>(value);
    p[1] = static_cast<uint8_t>(value >> 8);
    p[2] = static_cast<uint8_t>(value >> 16);
    p[3] = static_cast<uint8_t>(value >> 24);
}

// Checks gcount rather than the stream state, so a read that got only some bytes counts as short.
bool readBytes(std::istream& in, void* out, size_t count) {
    in.read(static_cast<char*>(out), static_cast<std::streamsize>(count));
    return static_cast<size_t>(in.gcount()) == count;
}

// first <= last keeps glyphCount at least 1.
bool headerInRange(int32_t width, int32_t height, int32_t first, int32_t last) {
    return width >= 1 && width <= kGlfMaxImageSize && height >= 1 && height <= kGlfMaxImageSize &&
           first >= kGlfLowestChar && last <= kGlfHighestChar && first <= last;
}

// Widened to 64 bits before subtracting; e.g. first 32 and last 126 give 95 glyphs.
size_t glyphCount(int32_t first, int32_t last) { return static_cast<size_t>(static_cast<int64_t>(last) - first + 1); }

// Two bytes per pixel, luminance then alpha; e.g. 256 × 128 gives 65536 bytes.
size_t imageBytes(int32_t width, int32_t height) {
    return static_cast<size_t>(width) * static_cast<size_t>(height) * 2;
}

// Bytes left after the current position, or -1 when the stream cannot seek.
int64_t bytesRemaining(std::istream& in) {
    // Seeks to the end and back; the clear calls remove any eof or fail bits the seeks leave.
    const std::streampos here = in.tellg();
    if (here == std::streampos(-1)) return -1;
    in.seekg(0, std::ios::end);
    const std::streampos end = in.tellg();
    in.clear();
    in.seekg(here);
    if (end == std::streampos(-1) || !in) {
        in.clear();
        return -1;
    }
    return static_cast<int64_t>(end - here);
}

// NaN and infinite values are refused here, before they can reach drawing.
bool finite(const Glyph& g) {
    return std::isfinite(g.advance) && std::isfinite(g.height) && std::isfinite(g.texLeft) &&
           std::isfinite(g.texTop) && std::isfinite(g.texRight) && std::isfinite(g.texBottom);
}

bool readAll(std::istream& in, GlfData& out) {
    uint8_t header[kGlfHeaderBytes];
    if (!readBytes(in, header, sizeof header)) return false;
    // Offsets 0 and 20 held pointers of the program that wrote the file: ignored.
    out.textureWidth = static_cast<int32_t>(littleEndian32(header + 4));
    out.textureHeight = static_cast<int32_t>(littleEndian32(header + 8));
    out.firstChar = static_cast<int32_t>(littleEndian32(header + 12));
    out.lastChar = static_cast<int32_t>(littleEndian32(header + 16));
    if (!headerInRange(out.textureWidth, out.textureHeight, out.firstChar, out.lastChar)) return false;

    const size_t glyphs = glyphCount(out.firstChar, out.lastChar);
    const size_t image = imageBytes(out.textureWidth, out.textureHeight);
    const int64_t remaining = bytesRemaining(in);
    // Applied only when the size is known; a stream that cannot seek is still caught by the short
    // reads below. E.g. 95 glyphs and a 256 × 128 image need 95 × kGlfGlyphBytes + 65536 bytes
    // after the header.
    if (remaining >= 0 && static_cast<uint64_t>(remaining) < glyphs * kGlfGlyphBytes + image) return false;

    out.glyphs.resize(glyphs);
    for (Glyph& glyph : out.glyphs) {
        uint8_t record[kGlfGlyphBytes];
        if (!readBytes(in, record, sizeof record)) return false;
        float values[6];
        // bit_cast takes the bits as read byte by byte, so the host's byte order does not matter.
        for (int i = 0; i < 6; ++i) values[i] = std::bit_cast<float>(littleEndian32(record + 4 * i));
        // The order on disk is advance, height, texLeft, texTop, texRight, texBottom.
        glyph = Glyph{values[0], values[1], values[2], values[3], values[4], values[5]};
        if (!finite(glyph)) return false;
    }

    out.image.resize(image);
    return readBytes(in, out.image.data(), image);
}

}  // namespace

bool readGlf(std::istream& in, GlfData& out) {
    // Cleared first, so nothing from an earlier font survives.
    out = GlfData{};
    if (readAll(in, out)) return true;
    // Cleared again after a failure, dropping any glyphs and image read so far.
    out = GlfData{};
    return false;
}

bool readGlfFile(const std::string& path, GlfData& out) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        out = GlfData{};
        return false;
    }
    return readGlf(file, out);
}

bool writeGlf(std::ostream& out, const GlfData& font) {
    if (!headerInRange(font.textureWidth, font.textureHeight, font.firstChar, font.lastChar) ||
        font.glyphs.size() != glyphCount(font.firstChar, font.lastChar) ||
        font.image.size() != imageBytes(font.textureWidth, font.textureHeight)) {
        return false;
    }
    // Zero-filled, so offsets 0 and 20, which reading ignores, are written as zero.
    uint8_t header[kGlfHeaderBytes] = {};
    putLittleEndian32(header + 4, static_cast<uint32_t>(font.textureWidth));
    putLittleEndian32(header + 8, static_cast<uint32_t>(font.textureHeight));
    putLittleEndian32(header + 12, static_cast<uint32_t>(font.firstChar));
    putLittleEndian32(header + 16, static_cast<uint32_t>(font.lastChar));
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    for (const Glyph& g : font.glyphs) {
        const float values[6] = {g.advance, g.height, g.texLeft, g.texTop, g.texRight, g.texBottom};
        uint8_t record[kGlfGlyphBytes];
        for (int i = 0; i < 6; ++i) putLittleEndian32(record + 4 * i, std::bit_cast<uint32_t>(values[i]));
        out.write(reinterpret_cast<const char*>(record), sizeof record);
    }
    out.write(reinterpret_cast<const char*>(font.image.data()), static_cast<std::streamsize>(font.image.size()));
    // The stream's state after all the writes is the result; a failure part way has already
    // written a partial file.
    return static_cast<bool>(out);
}
