/*
 * Serializes a GlfFont into the bitmap font file and writes it to disk. encodeGlf checks that the
 * glyph table and image agree with the header, then lays out a 24-byte header, six floats per
 * glyph and the raw image bytes. writeGlf reports an empty encoding as an error and otherwise
 * writes the bytes in one call.
 */
#include "GlfWriter.h"

#include <cstdio>
#include <cstring>

namespace {

void put32(std::vector<uint8_t>& out, uint32_t v) {
    // The low byte goes first, so the file is little-endian whatever the host byte order.
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

void putInt(std::vector<uint8_t>& out, int32_t v) { put32(out, uint32_t(v)); }

void putFloat(std::vector<uint8_t>& out, float f) {
    uint32_t bits;
    // memcpy copies the float's bit pattern without an aliasing cast.
    std::memcpy(&bits, &f, sizeof bits);
    put32(out, bits);
}

}  // namespace

std::vector<uint8_t> encodeGlf(const GlfFont& font) {
    // The count is computed in 64 bits so a wide range cannot overflow; the defaults (firstChar 0,
    // lastChar -1) give 0 and are rejected.
    const int64_t count = int64_t(font.lastChar) - font.firstChar + 1;
    // The image holds two bytes per pixel, so a 256 by 128 font needs exactly 65536 image bytes.
    if (count < 1 || font.width < 1 || font.height < 1 || int64_t(font.glyphs.size()) != count ||
        font.image.size() != size_t(font.width) * size_t(font.height) * 2)
        return {};
    std::vector<uint8_t> out;
    out.reserve(24 + size_t(count) * 24 + font.image.size());
    putInt(out, 0);  // texture name slot, chosen by the loader
    putInt(out, font.width);
    putInt(out, font.height);
    putInt(out, font.firstChar);
    putInt(out, font.lastChar);
    putInt(out, 0);  // glyph table slot, filled by the loader
    for (const GlfGlyph& g : font.glyphs)
        for (float f : {g.advance, g.height, g.texLeft, g.texTop, g.texRight, g.texBottom}) putFloat(out, f);
    out.insert(out.end(), font.image.begin(), font.image.end());
    return out;
}

bool writeGlf(const std::string& path, const GlfFont& font) {
    const std::vector<uint8_t> bytes = encodeGlf(font);
    if (bytes.empty()) {
        std::fprintf(stderr, "assetgen: %s: inconsistent font tables\n", path.c_str());
        return false;
    }
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // The fclose result is checked as well, since buffered data may only fail to reach the file
    // when it is closed.
    return std::fclose(out) == 0 && ok;
}
