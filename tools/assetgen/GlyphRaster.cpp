/*
 * Wraps FreeType to turn characters of one font file into 8-bit coverage bitmaps, at a size chosen
 * from their inked extent. The constructor starts the library and the destructor frees the face
 * before the library. open must succeed before render can work, since render returns false when
 * there is no face. open applies a stretch and shear transform, renders the whole character range
 * at a trial size to find the highest top and lowest bottom, then rescales so that span fits the
 * requested line height.
 */
#include "GlyphRaster.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

GlyphRaster::GlyphRaster() {
    FT_Library library = nullptr;
    // On failure library_ stays null, and open reports it.
    if (FT_Init_FreeType(&library) == 0) library_ = library;
}

GlyphRaster::~GlyphRaster() {
    // The face belongs to the library, so it is released first.
    if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

bool GlyphRaster::setPixels(unsigned pixels) {
    return FT_Set_Pixel_Sizes(static_cast<FT_Face>(face_), 0, pixels) == 0;
}

bool GlyphRaster::open(const std::string& path, int linePixels, int first, int last, double stretch, double shear,
                       std::string& why) {
    if (!library_) {
        why = "FreeType did not start";
        return false;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(static_cast<FT_Library>(library_), path.c_str(), 0, &face) != 0) {
        why = "cannot open " + path;
        return false;
    }
    face_ = face;
    FT_Matrix matrix;
    // FreeType matrices are 16.16 fixed point, so a stretch of 1.1 becomes 72090.
    matrix.xx = FT_Fixed(std::lround(stretch * 65536.0));
    matrix.xy = FT_Fixed(std::lround(shear * 65536.0));
    matrix.yx = 0;
    matrix.yy = 0x10000;
    FT_Set_Transform(face, &matrix, nullptr);
    // Measure the inked extent at a large trial size, then scale to fit.
    constexpr unsigned kTrial = 200;
    if (!setPixels(kTrial)) {
        why = "cannot size " + path;
        return false;
    }
    int top = 0, bottom = 0;
    GlyphBitmap glyph;
    for (int c = first; c <= last; ++c) {
        if (!render(static_cast<unsigned long>(c), glyph)) {
            why = "cannot render character " + std::to_string(c);
            return false;
        }
        if (glyph.rows == 0) continue;
        top = std::max(top, glyph.top);
        bottom = std::max(bottom, glyph.rows - glyph.top);
    }
    if (top + bottom <= 0) {
        why = "no inked characters in " + path;
        return false;
    }
    // Example: for 32 line pixels, with top 150 and bottom 90 at the 200-pixel trial, this gives
    // floor(32 * 200 / 240) = 26 pixels.
    const unsigned pixels = unsigned(std::floor(double(linePixels) * kTrial / double(top + bottom)));
    if (pixels < 4 || !setPixels(pixels)) {
        why = "cannot size " + path;
        return false;
    }
    // The trial top is scaled and rounded up: 150 at 26 pixels gives ceil(19.5) = 20.
    ascender_ = int(std::ceil(double(top) * pixels / kTrial));
    return true;
}

bool GlyphRaster::render(unsigned long code, GlyphBitmap& out) {
    FT_Face face = static_cast<FT_Face>(face_);
    // Loads and renders the unhinted glyph in one call; a missing face or a load error gives
    // false.
    if (!face || FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0) return false;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // Only 8-bit grey bitmaps are copied; an empty bitmap, such as a space's, is accepted in any
    // mode.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.rows > 0) return false;
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.width = int(bitmap.width);
    out.rows = int(bitmap.rows);
    // FreeType advances are 26.6 fixed point, hence the division by 64.
    out.advance = slot->advance.x / 64.0;
    out.coverage.assign(size_t(out.width) * size_t(out.rows), 0);
    for (int y = 0; y < out.rows; ++y)
        for (int x = 0; x < out.width; ++x)
            out.coverage[size_t(y) * size_t(out.width) + size_t(x)] = bitmap.buffer[y * bitmap.pitch + x];
    return true;
}
