#pragma once
// The pixel work of texture loading, kept apart from OpenGL: a decoded image
// becomes a power-of-two buffer, flipped so its first row is the picture's
// bottom row, padded with zeros above and to the right.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/Texture.h"

// Largest texture edge accepted before any buffer is made, in pixels. The
// driver's own limit is checked again at upload.
inline constexpr int kMaxTextureSize = 8192;

// A decoded picture as the decoder hands it over: rows top to bottom,
// 3 bytes a pixel of colour and, optionally, a separate 1-byte alpha plane.
struct ImagePlanes {
    int width = 0;
    int height = 0;
    const uint8_t* rgb = nullptr;
    const uint8_t* alpha = nullptr;  // null when the image has no alpha channel
};

// Bytes ready for upload: `components` (3 RGB, 4 RGBA) bytes a texel, rows
// tightly packed, row 0 the bottom of the picture.
struct PackedTexture {
    int width = 0;
    int height = 0;
    int components = 0;
    std::vector<uint8_t> pixels;

    bool empty() const { return pixels.empty(); }
};

bool isPowerOfTwo(int n);
// Smallest power of two not below n (n itself when it already is one); 0 for
// n <= 0 or n above kMaxTextureSize.
int nextPowerOfTwo(int n);

// Pads and flips; an empty result for sizes that are not positive, exceed
// kMaxTextureSize after padding, or have no colour plane.
PackedTexture packTexture(const ImagePlanes& image);

enum class TextureFilter { Nearest, Linear, LinearMipmapLinear };

// What a mode asks of the texture object. Wrapping is repeat in every mode.
struct TextureSampling {
    bool mipmaps = false;
    TextureFilter minFilter = TextureFilter::Linear;
    TextureFilter magFilter = TextureFilter::Linear;
    bool sphereMap = false;  // set S and T generation to sphere mapping (not enabled)
};

TextureSampling textureSampling(TextureMode mode);
