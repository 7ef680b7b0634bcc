// Textures loaded from real files and read back out of OpenGL.
#include <gtest/gtest.h>

#include <wx/image.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "render/ImageDecode.h"
#include "render/Texture.h"
#include "support/GlFixture.h"
#include "support/TempFolder.h"

namespace {

// r = 2x, g = 4y, b = 200; alpha = 255 - x. Every row and column differs.
wxImage pattern(int width, int height, bool withAlpha) {
    // prepareImageDecoding runs before any wxImage is made or saved here; the JPEG test builds its
    // image by hand and so calls it itself before saving.
    prepareImageDecoding();
    wxImage image(width, height);
    // SetAlpha() with no arguments gives the image an alpha channel, which the per-pixel SetAlpha
    // calls below need in order to have somewhere to write.
    if (withAlpha) image.SetAlpha();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // No channel wraps for the sizes used: at 100 x 50, red reaches 198 at x = 99, green
            // reaches 196 at y = 49, and alpha falls to 156.
            image.SetRGB(x, y, static_cast<unsigned char>(2 * x), static_cast<unsigned char>(4 * y), 200);
            if (withAlpha) image.SetAlpha(x, y, static_cast<unsigned char>(255 - x));
        }
    }
    return image;
}

// FromUTF8 keeps the path's bytes as UTF-8 whatever the locale; SaveFile's result is returned so
// callers can assert on it.
bool save(const wxImage& image, const std::string& path, wxBitmapType type) {
    return image.SaveFile(wxString::FromUTF8(path.c_str()), type);
}

// The -1 start value shows up if GL writes nothing back. For a mip level that was never defined,
// the width reads 0, and the modes test relies on that.
GLint levelParameter(int level, GLenum parameter) {
    GLint value = -1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, parameter, &value);
    return value;
}

GLint textureParameter(GLenum parameter) {
    GLint value = -1;
    glGetTexParameteriv(GL_TEXTURE_2D, parameter, &value);
    return value;
}

GLint integer(GLenum what) {
    GLint value = -1;
    glGetIntegerv(what, &value);
    return value;
}

// Level 0 of the bound texture as RGBA bytes, row 0 first.
std::vector<uint8_t> textureBytes(int width, int height) {
    // Four bytes a texel with pack alignment 1, so rows are read back to back whatever the width.
    // GL converts to RGBA on readback, and a texture without alpha reads back alpha 255.
    std::vector<uint8_t> bytes(static_cast<size_t>(width * height * 4));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    return bytes;
}

class TextureLoadTest : public GlTest {
protected:
    TempFolder folder;
};

}  // namespace

// A 100 x 50 picture in each lossless format becomes a 128 x 64 texture: the
// picture flipped into the bottom-left corner, the rest zero (transparent).
TEST_F(TextureLoadTest, LosslessFormatsArePaddedAndFlipped) {
    struct Case {
        const char* path;
        wxBitmapType type;
        bool alpha;
    };
    // The cases are PNG with alpha, PNG without alpha, and BMP; the test expects alpha only in the
    // first.
    for (const Case& c : {Case{"alpha.png", wxBITMAP_TYPE_PNG, true}, Case{"plain.png", wxBITMAP_TYPE_PNG, false},
                          Case{"picture.bmp", wxBITMAP_TYPE_BMP, false}}) {
        SCOPED_TRACE(c.path);
        ASSERT_TRUE(save(pattern(100, 50, c.alpha), c.path, c.type));
        // The linear mode is passed explicitly here; the JPEG and lifetime tests use loadTexture's
        // default mode.
        TextureHandle handle = loadTexture(c.path, TextureMode::linear);
        ASSERT_TRUE(handle);
        // The loader leaves the new texture bound, so the level queries that follow read it
        // without another glBindTexture.
        EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), static_cast<GLint>(*handle));  // left bound
        EXPECT_EQ(integer(GL_UNPACK_ALIGNMENT), 1);
        // 100 x 50 rounds up to the next powers of two, 128 x 64. ASSERT rather than EXPECT, so
        // the byte indexing below never runs past a smaller texture.
        ASSERT_EQ(levelParameter(0, GL_TEXTURE_WIDTH), 128);
        ASSERT_EQ(levelParameter(0, GL_TEXTURE_HEIGHT), 64);
        EXPECT_EQ(levelParameter(0, GL_TEXTURE_ALPHA_SIZE) > 0, c.alpha);

        const std::vector<uint8_t> bytes = textureBytes(128, 64);
        int mismatches = 0;
        for (int row = 0; row < 64; ++row) {
            for (int column = 0; column < 128; ++column) {
                const uint8_t* t = &bytes[static_cast<size_t>((row * 128 + column) * 4)];
                // Padding is expected to be all zero. Without an alpha channel the readback fills
                // alpha with 255, so padding reads 0,0,0,255 instead.
                uint8_t expected[4] = {0, 0, 0, static_cast<uint8_t>(c.alpha ? 0 : 255)};
                if (column < 100 && row < 50) {
                    // Example: texel row 0 is picture row 49, so its green is 196; texel row 49 is
                    // picture row 0, with green 0.
                    const int y = 49 - row;  // texture row 0 is the picture's bottom row
                    expected[0] = static_cast<uint8_t>(2 * column);
                    expected[1] = static_cast<uint8_t>(4 * y);
                    expected[2] = 200;
                    expected[3] = static_cast<uint8_t>(c.alpha ? 255 - column : 255);
                }
                // Only the first three mismatches are reported, so a wholly wrong texture gives
                // three lines plus the count instead of 8192.
                if (!std::equal(t, t + 4, expected) && ++mismatches <= 3) {
                    ADD_FAILURE() << "texel " << column << "," << row << " is " << int{t[0]} << " " << int{t[1]}
                                  << " " << int{t[2]} << " " << int{t[3]};
                }
            }
        }
        EXPECT_EQ(mismatches, 0);
        // Released inside the loop, so each format's texture is deleted before the next format is
        // loaded.
        releaseTexture(handle);
    }
    EXPECT_EQ(takeGlError(), static_cast<GLenum>(GL_NO_ERROR));
}

// JPEG is lossy: a 64 x 100 picture, red above and blue below, keeps its
// width, gets height 128, and shows blue at the bottom of the texture.
TEST_F(TextureLoadTest, JpegKeepsAPowerOfTwoWidth) {
    // The picture is two solid halves rather than the gradient, and only coarse colour thresholds
    // are checked, because JPEG does not keep exact values.
    wxImage image(64, 100);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 64; ++x) {
            if (y < 50) image.SetRGB(x, y, 255, 0, 0);
            else image.SetRGB(x, y, 0, 0, 255);
        }
    }
    prepareImageDecoding();
    ASSERT_TRUE(save(image, "photo.jpg", wxBITMAP_TYPE_JPEG));
    TextureHandle handle = loadTexture("photo.jpg");
    ASSERT_TRUE(handle);
    ASSERT_EQ(levelParameter(0, GL_TEXTURE_WIDTH), 64);
    // 64 is already a power of two and stays; 100 rises to 128.
    ASSERT_EQ(levelParameter(0, GL_TEXTURE_HEIGHT), 128);
    const std::vector<uint8_t> bytes = textureBytes(64, 128);
    const auto texel = [&](int column, int row) { return &bytes[static_cast<size_t>((row * 64 + column) * 4)]; };
    // Texel row 20 is picture row 79, in the blue half. Row 80 is picture row 19, in the red half.
    // Row 110 lies past the picture's 100 rows, in padding.
    EXPECT_GT(texel(32, 20)[2], 200);  // bottom of the picture: blue
    EXPECT_LT(texel(32, 20)[0], 50);
    EXPECT_GT(texel(32, 80)[0], 200);  // top of the picture: red
    EXPECT_LT(texel(32, 80)[2], 50);
    EXPECT_EQ(texel(32, 110)[0], 0);   // padding
    EXPECT_EQ(texel(32, 110)[2], 0);
    releaseTexture(handle);
}

TEST_F(TextureLoadTest, ModesSetFiltersMipmapsAndSphereMapping) {
    ASSERT_TRUE(save(pattern(16, 16, false), "tile.png", wxBITMAP_TYPE_PNG));
    struct Case {
        int mode;
        GLint minFilter, magFilter;
        bool mipmaps, sphereMap;
    };
    // Mode 7 is none of the first four and is expected to give mode 0's settings.
    const Case cases[] = {{0, GL_LINEAR, GL_LINEAR, false, false},
                          {1, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, true, false},
                          {2, GL_NEAREST, GL_NEAREST, false, false},
                          {3, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, true, true},
                          {7, GL_LINEAR, GL_LINEAR, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        // Both coordinates are reset to eye-linear before each load, so GL_SPHERE_MAP can only
        // come from the load itself; a mode that sets nothing leaves eye-linear in place.
        glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
        glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
        TextureHandle handle = loadTexture("tile.png", static_cast<TextureMode>(c.mode));
        ASSERT_TRUE(handle);
        EXPECT_EQ(textureParameter(GL_TEXTURE_MIN_FILTER), c.minFilter);
        EXPECT_EQ(textureParameter(GL_TEXTURE_MAG_FILTER), c.magFilter);
        EXPECT_EQ(textureParameter(GL_TEXTURE_WRAP_S), GL_REPEAT);
        EXPECT_EQ(textureParameter(GL_TEXTURE_WRAP_T), GL_REPEAT);
        // A 16 x 16 texture has levels 0 to 4 (16, 8, 4, 2, 1). Level 4 reads width 1 only when
        // mipmaps were built, and 0 when it was never defined.
        EXPECT_EQ(levelParameter(4, GL_TEXTURE_WIDTH), c.mipmaps ? 1 : 0);  // the last level of 16 x 16
        GLint genS = 0, genT = 0;
        glGetTexGeniv(GL_S, GL_TEXTURE_GEN_MODE, &genS);
        glGetTexGeniv(GL_T, GL_TEXTURE_GEN_MODE, &genT);
        EXPECT_EQ(genS, c.sphereMap ? GL_SPHERE_MAP : GL_EYE_LINEAR);
        EXPECT_EQ(genT, c.sphereMap ? GL_SPHERE_MAP : GL_EYE_LINEAR);
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_S));  // set, never enabled
        releaseTexture(handle);
    }
    EXPECT_EQ(takeGlError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TextureLoadTest, EachLoadMakesItsOwnTextureAndReleaseDeletesIt) {
    ASSERT_TRUE(save(pattern(8, 8, true), "twice.png", wxBITMAP_TYPE_PNG));
    TextureHandle first = loadTexture("twice.png");
    TextureHandle second = loadTexture("twice.png");
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    // Two loads of the same file are expected to give two distinct texture names.
    EXPECT_NE(*first, *second);
    const GLuint name = *first;
    // Releasing deletes the GL texture and empties the handle, which then tests false and
    // dereferences to 0.
    releaseTexture(first);
    EXPECT_FALSE(first);
    EXPECT_EQ(*first, 0u);
    EXPECT_FALSE(glIsTexture(name));
    EXPECT_TRUE(glIsTexture(*second));
    releaseTexture(second);
    releaseTexture(second);  // a null handle is ignored
    EXPECT_EQ(takeGlError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Nothing that fails leaves a texture behind or changes the binding.
TEST_F(TextureLoadTest, MissingAndBrokenFilesGiveNullAndNoTexture) {
    ASSERT_TRUE(save(pattern(64, 64, false), "good.png", wxBITMAP_TYPE_PNG));
    std::ifstream in("good.png", std::ios::binary);
    const std::string png{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Half of a real PNG: a valid header with truncated data. It sits beside words.bmp, which has
    // no image header at all, and empty.jpg, which has no bytes.
    std::ofstream("broken.png", std::ios::binary) << png.substr(0, png.size() / 2);
    std::ofstream("words.bmp", std::ios::binary) << "not a picture";
    std::ofstream("empty.jpg", std::ios::binary);
    // A folder named like a picture, so a path that exists but is not a file is tried too.
    std::filesystem::create_directories("Textures/folder.png");

    // Names are generated before and after the failed loads, and the test expects them to be
    // consecutive. A name taken by a failed load would show as a gap.
    GLuint probe = 0;
    glGenTextures(1, &probe);
    // Binding 0 first lets each failed load be checked for leaving the binding unchanged.
    glBindTexture(GL_TEXTURE_2D, 0);
    for (const char* path : {"Textures/missing.png", "NoFolder/missing.png", "Textures/folder.png", "Textures",
                             "broken.png", "words.bmp", "empty.jpg", ""}) {
        // Each path is tried in both the default mode and sphereMap.
        EXPECT_FALSE(loadTexture(path)) << path;
        EXPECT_FALSE(loadTexture(path, TextureMode::sphereMap)) << path;
        EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), 0) << path;
    }
    GLuint next = 0;
    glGenTextures(1, &next);
    EXPECT_EQ(next, probe + 1) << "a failed load made a texture name";
    EXPECT_EQ(takeGlError(), static_cast<GLenum>(GL_NO_ERROR));
}
