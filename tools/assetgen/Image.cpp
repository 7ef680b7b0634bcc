/*
 * Holds the floating-point RGBA image and writes it out. fill and add change pixels in place.
 * writePng streams rows through libpng, and writeBmp builds a whole 24-bit BMP in memory before
 * writing it. Both writers convert each channel with toByte only at write time, so add can push
 * values past 1 until then.
 */
#include "Image.h"

#include <algorithm>
#include <cstdio>
#include <png.h>

#include "Maths.h"

void Image::fill(const Rgba& colour) { std::fill(pixels_.begin(), pixels_.end(), colour); }

void Image::add(int x, int y, const Rgba& colour, float weight) {
    // Points outside the image are ignored, so callers can splat near the edges without checking.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Rgba& p = at(x, y);
    p.r += colour.r * weight;
    p.g += colour.g * weight;
    // Alpha is left unchanged.
    p.b += colour.b * weight;
}

bool Image::writePng(const std::string& path, bool withAlpha) const {
    const int channels = withAlpha ? 4 : 3;
    std::vector<png_byte> row(size_t(width_) * channels);  // before setjmp: nothing to unwind
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by longjmp back to this setjmp; both structures and the file are then
    // released.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    // Eight bits per channel, no interlacing.
    png_set_IHDR(png, info, width_, height_, 8, withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Rgba& p = at(x, y);
            png_byte* out = &row[size_t(x) * channels];
            out[0] = toByte(p.r);
            out[1] = toByte(p.g);
            out[2] = toByte(p.b);
            if (withAlpha) out[3] = toByte(p.a);
        }
        // A single row buffer is refilled for each row, top row first.
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Success depends on fclose, so a failed final flush is reported.
    return std::fclose(file) == 0;
}

namespace {
void putLittleEndian(std::vector<unsigned char>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}
}  // namespace

bool Image::writeBmp(const std::string& path) const {
    // BMP rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes, which rounds up
    // to 16.
    const uint32_t rowBytes = (static_cast<uint32_t>(width_) * 3 + 3) & ~3u;
    const uint32_t pixelBytes = rowBytes * static_cast<uint32_t>(height_);
    std::vector<unsigned char> out;
    out.reserve(54 + pixelBytes);
    out.push_back('B');
    out.push_back('M');
    // The file size is the 14-byte file header plus the 40-byte info header (54 bytes), plus the
    // pixel bytes.
    putLittleEndian(out, 54 + pixelBytes, 4);
    putLittleEndian(out, 0, 4);
    // The pixel data starts right after the 54 header bytes.
    putLittleEndian(out, 54, 4);
    putLittleEndian(out, 40, 4);
    putLittleEndian(out, static_cast<uint32_t>(width_), 4);
    putLittleEndian(out, static_cast<uint32_t>(height_), 4);  // positive: rows bottom-up
    // One plane, 24 bits per pixel, and compression 0 (none).
    putLittleEndian(out, 1, 2);
    putLittleEndian(out, 24, 2);
    putLittleEndian(out, 0, 4);
    putLittleEndian(out, pixelBytes, 4);
    // 2835 pixels per metre is about 72 dpi.
    putLittleEndian(out, 2835, 4);
    putLittleEndian(out, 2835, 4);
    // No palette, and no important-colour count.
    putLittleEndian(out, 0, 4);
    putLittleEndian(out, 0, 4);
    // Rows are written bottom-up, as a positive height requires, with channels in B, G, R order.
    for (int y = height_ - 1; y >= 0; --y) {
        for (int x = 0; x < width_; ++x) {
            const Rgba& p = at(x, y);
            out.push_back(toByte(p.b));
            out.push_back(toByte(p.g));
            out.push_back(toByte(p.r));
        }
        // Zero bytes fill each row from 3 * width up to rowBytes.
        for (uint32_t pad = static_cast<uint32_t>(width_) * 3; pad < rowBytes; ++pad) out.push_back(0);
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    return std::fclose(file) == 0 && written;
}
