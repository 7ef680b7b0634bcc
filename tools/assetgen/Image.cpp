#include "Image.h"

#include <algorithm>
#include <cstdio>
#include <png.h>

void Image::fill(const Rgba& colour) { std::fill(pixels_.begin(), pixels_.end(), colour); }

void Image::add(int x, int y, const Rgba& colour, float weight) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Rgba& p = at(x, y);
    p.r += colour.r * weight;
    p.g += colour.g * weight;
    p.b += colour.b * weight;
}

namespace {
png_byte toByte(float v) { return static_cast<png_byte>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

bool Image::writePng(const std::string& path, bool withAlpha) const {
    const int channels = withAlpha ? 4 : 3;
    std::vector<png_byte> row(size_t(width_) * channels);  // before setjmp: nothing to unwind
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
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
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}
