/*
 * Checks packTexture, which copies an image's RGB plane and optional alpha plane into a texture
 * padded up to power-of-two sizes. Rows are flipped, so the picture's last row becomes texture row
 * 0. Every padding texel is zero. The file also checks the power-of-two helpers behind the
 * padding, the sizes that are refused, and how each texture mode picks its filters, mipmaps and
 * sphere mapping.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "render/TexturePacking.h"

namespace {

// A picture whose every pixel is different: r = x, g = y, b = x ^ y, alpha = x + y + 1.
struct Picture {
    int width, height;
    std::vector<uint8_t> rgb, alpha;

    // Channel values wrap modulo 256 through the uint8_t casts. The alpha plane keeps one byte per
    // pixel, in the same order as the RGB triples.
    Picture(int w, int h) : width(w), height(h) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                rgb.push_back(static_cast<uint8_t>(x));
                rgb.push_back(static_cast<uint8_t>(y));
                rgb.push_back(static_cast<uint8_t>(x ^ y));
                alpha.push_back(static_cast<uint8_t>(x + y + 1));
            }
        }
    }
    // A null alpha pointer asks for a 3-component RGB texture. The returned planes point into this
    // Picture's vectors, so the Picture must outlive their use.
    ImagePlanes planes(bool withAlpha) const { return {width, height, rgb.data(), withAlpha ? alpha.data() : nullptr}; }
};

// Every texel: inside the picture it holds the picture's row (height-1-row),
// outside it is zero in every channel.
void expectPaddedAndFlipped(const Picture& picture, const PackedTexture& packed, bool withAlpha) {
    // n is the number of components per texel. The size check runs first so the indexing below
    // cannot read past a short pixel buffer.
    const int n = withAlpha ? 4 : 3;
    ASSERT_EQ(packed.components, n);
    ASSERT_EQ(packed.pixels.size(), static_cast<size_t>(packed.width * packed.height * n));
    int mismatches = 0;
    for (int row = 0; row < packed.height; ++row) {
        for (int column = 0; column < packed.width; ++column) {
            const uint8_t* texel = &packed.pixels[static_cast<size_t>((row * packed.width + column) * n)];
            std::vector<uint8_t> expected(static_cast<size_t>(n), 0);
            if (row < picture.height && column < picture.width) {
                // Texture row 0 reads the picture's last row. For a 3x5 picture padded to 8 rows,
                // row 0 reads y = 4, row 4 reads y = 0, and rows 5 to 7 are padding.
                const int y = picture.height - 1 - row;
                const size_t at = static_cast<size_t>(y * picture.width + column);
                for (int c = 0; c < 3; ++c) expected[static_cast<size_t>(c)] = picture.rgb[at * 3 + static_cast<size_t>(c)];
                if (withAlpha) expected[3] = picture.alpha[at];
            }
            // Only the first four mismatches are reported one by one, but the count covers all of
            // them.
            if (std::vector<uint8_t>(texel, texel + n) != expected && ++mismatches < 5) {
                ADD_FAILURE() << "texel column " << column << " row " << row;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace

TEST(TexturePackingTest, PadsToPowersOfTwoFlippedAndAnchoredBottomLeft) {
    struct Case {
        int width, height, paddedWidth, paddedHeight;
    };
    // Width 257 is one past 256, so it pads to 512, while height 2 is already a power of two.
    const Case cases[] = {{256, 128, 256, 128}, {100, 50, 128, 64}, {64, 100, 64, 128},
                          {1, 1, 1, 1},         {3, 5, 4, 8},       {257, 2, 512, 2}};
    for (const Case& c : cases) {
        for (bool withAlpha : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << (withAlpha ? " RGBA" : " RGB"));
            const Picture picture(c.width, c.height);
            const PackedTexture packed = packTexture(picture.planes(withAlpha));
            EXPECT_EQ(packed.width, c.paddedWidth);
            EXPECT_EQ(packed.height, c.paddedHeight);
            expectPaddedAndFlipped(picture, packed, withAlpha);
        }
    }
}

TEST(TexturePackingTest, RefusesSizesNoTextureCanHave) {
    const uint8_t pixels[12] = {};
    // Each entry is refused: a zero or negative side, a width past kMaxTextureSize, a height of
    // 2^30, or a null RGB plane. Twelve zero bytes are enough for the 2x2 RGB case.
    const ImagePlanes refused[] = {{0, 4, pixels, nullptr},
                                   {4, 0, pixels, nullptr},
                                   {-2, 4, pixels, nullptr},
                                   {kMaxTextureSize + 1, 1, pixels, nullptr},
                                   {1, 1 << 30, pixels, nullptr},
                                   {2, 2, nullptr, nullptr}};
    for (const ImagePlanes& planes : refused) {
        EXPECT_TRUE(packTexture(planes).empty()) << planes.width << "x" << planes.height;
    }
}

TEST(TexturePackingTest, PowerOfTwoSizes) {
    struct Case {
        int n;
        bool power;
        int next;
    };
    // nextPowerOfTwo returns 0 for non-positive input and for anything above 8192. That includes
    // 2^30, even though it is a power of two, so 0 serves as the answer for no usable size.
    const Case cases[] = {{0, false, 0},    {-4, false, 0},    {1, true, 1},          {2, true, 2},
                          {3, false, 4},    {100, false, 128}, {4096, true, 4096},    {4097, false, 8192},
                          {8192, true, 8192}, {8193, false, 0}, {1 << 30, true, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(isPowerOfTwo(c.n), c.power) << c.n;
        EXPECT_EQ(nextPowerOfTwo(c.n), c.next) << c.n;
    }
}

TEST(TexturePackingTest, ModesChooseFiltersAndMipmaps) {
    struct Case {
        int mode;
        bool mipmaps;
        TextureFilter minFilter, magFilter;
        bool sphereMap;
    };
    using F = TextureFilter;
    // Modes 1 and 3 both use mipmaps with trilinear minification, and mode 3 adds sphere mapping.
    // Mode 2 filters nearest both ways. Mode 0 and out-of-range values are plain linear without
    // mipmaps.
    const Case cases[] = {{0, false, F::Linear, F::Linear, false},
                          {1, true, F::LinearMipmapLinear, F::Linear, false},
                          {2, false, F::Nearest, F::Nearest, false},
                          {3, true, F::LinearMipmapLinear, F::Linear, true},
                          {7, false, F::Linear, F::Linear, false},  // unknown modes act as linear
                          {-1, false, F::Linear, F::Linear, false}};
    for (const Case& c : cases) {
        const TextureSampling s = textureSampling(static_cast<TextureMode>(c.mode));
        EXPECT_EQ(s.mipmaps, c.mipmaps) << "mode " << c.mode;
        EXPECT_EQ(s.minFilter, c.minFilter) << "mode " << c.mode;
        EXPECT_EQ(s.magFilter, c.magFilter) << "mode " << c.mode;
        EXPECT_EQ(s.sphereMap, c.sphereMap) << "mode " << c.mode;
    }
}
