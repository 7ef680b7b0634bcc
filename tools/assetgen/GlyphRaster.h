#pragma once
// FreeType rendering of single characters into 8-bit coverage bitmaps.
#include <cstdint>
#include <string>
#include <vector>

struct GlyphBitmap {
    int left = 0, top = 0;  // bitmap corner relative to the pen on the baseline (top is up)
    int width = 0, rows = 0;
    double advance = 0;             // pen step in pixels
    std::vector<uint8_t> coverage;  // width * rows, top row first
};

class GlyphRaster {
public:
    GlyphRaster();
    ~GlyphRaster();
    GlyphRaster(const GlyphRaster&) = delete;
    GlyphRaster& operator=(const GlyphRaster&) = delete;

    // Opens a font file and sizes it so the inked height of the characters
    // first..last (highest top to lowest bottom) fills `linePixels`; outlines
    // are widened by `stretch` and slanted by `shear`.
    bool open(const std::string& path, int linePixels, int first, int last, double stretch, double shear, std::string& why);
    bool render(unsigned long code, GlyphBitmap& out);
    int ascender() const { return ascender_; }  // pixels from the line top to the baseline

private:
    void* library_ = nullptr;  // FT_Library
    void* face_ = nullptr;     // FT_Face
    bool setPixels(unsigned pixels);
    int ascender_ = 0;
};
