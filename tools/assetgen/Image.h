#pragma once
// An RGBA image under construction, and its PNG writer.
#include <cstdint>
#include <string>
#include <vector>

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;  // 0..1
};

class Image {
public:
    Image(int width, int height) : width_(width), height_(height), pixels_(size_t(width) * height) {}

    int width() const { return width_; }
    int height() const { return height_; }
    Rgba& at(int x, int y) { return pixels_[size_t(y) * width_ + x]; }
    const Rgba& at(int x, int y) const { return pixels_[size_t(y) * width_ + x]; }
    void fill(const Rgba& colour);
    // Adds colour * weight, clamped later when written.
    void add(int x, int y, const Rgba& colour, float weight);

    // Writes 8-bit RGBA (or RGB when withAlpha is false); false on failure.
    bool writePng(const std::string& path, bool withAlpha = true) const;
    // Writes an uncompressed 24-bit BMP (colour only); false on failure.
    bool writeBmp(const std::string& path) const;

private:
    int width_, height_;
    std::vector<Rgba> pixels_;
};
