/*
 * Turns a decoded image into an upload buffer and a texture mode into sampling settings.
 * packTexture pads each edge to the next power of two, flips the rows so that buffer row 0 is the
 * picture's bottom, and interleaves the optional alpha plane. textureSampling gives the filters,
 * mipmapping and sphere-map flag that loadTexture applies.
 */
#include "render/TexturePacking.h"

// n & (n - 1) clears the lowest set bit, so the result is 0 only when n has a single set bit: 8 &
// 7 is 0, while 6 & 5 is 4.
bool isPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

int nextPowerOfTwo(int n) {
    // Rejecting n above kMaxTextureSize keeps the doubling from overflowing; 8192 itself returns
    // 8192.
    if (n <= 0 || n > kMaxTextureSize) return 0;
    int size = 1;
    while (size < n) size *= 2;
    return size;
}

PackedTexture packTexture(const ImagePlanes& image) {
    PackedTexture out;
    if (!image.rgb) return out;
    const int paddedWidth = nextPowerOfTwo(image.width);
    const int paddedHeight = nextPowerOfTwo(image.height);
    if (paddedWidth == 0 || paddedHeight == 0) return out;

    const size_t components = image.alpha ? 4 : 3;
    const size_t width = static_cast<size_t>(image.width);
    const size_t height = static_cast<size_t>(image.height);
    const size_t rowBytes = static_cast<size_t>(paddedWidth) * components;
    out.width = paddedWidth;
    out.height = paddedHeight;
    out.components = static_cast<int>(components);
    // The buffer is zero-filled, so the padding above and to the right stays zero. For example, a
    // 100x60 RGB image gives 128x64 texels, rows of 384 bytes, and 24576 bytes in all.
    out.pixels.assign(rowBytes * static_cast<size_t>(paddedHeight), 0);

    for (size_t row = 0; row < height; ++row) {
        const size_t sourceRow = height - 1 - row;  // flipped: texture row 0 is the bottom of the picture
        const uint8_t* rgb = image.rgb + sourceRow * width * 3;
        const uint8_t* alpha = image.alpha ? image.alpha + sourceRow * width : nullptr;
        uint8_t* texel = out.pixels.data() + row * rowBytes;
        for (size_t column = 0; column < width; ++column) {
            texel[0] = rgb[0];
            texel[1] = rgb[1];
            texel[2] = rgb[2];
            // Without alpha the texel pointer steps 3 bytes, so the layout stays RGB.
            if (alpha) texel[3] = alpha[column];
            rgb += 3;
            texel += components;
        }
    }
    return out;
}

TextureSampling textureSampling(TextureMode mode) {
    TextureSampling sampling;
    switch (mode) {
        case TextureMode::mipmapped:
            sampling.mipmaps = true;
            sampling.minFilter = TextureFilter::LinearMipmapLinear;
            break;
        case TextureMode::nearest:
            sampling.minFilter = TextureFilter::Nearest;
            sampling.magFilter = TextureFilter::Nearest;
            break;
        case TextureMode::sphereMap:
            sampling.mipmaps = true;
            sampling.minFilter = TextureFilter::LinearMipmapLinear;
            sampling.sphereMap = true;
            break;
        case TextureMode::linear:
        // Values outside the enum land here and sample as linear.
        default:
            break;
    }
    return sampling;
}
