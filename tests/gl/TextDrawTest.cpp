// Fonts built inside the test, loaded into OpenGL and drawn: where the ink lands.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "render/BitmapFont.h"
#include "render/GlfFile.h"
#include "support/GlFixture.h"
#include "support/TempFolder.h"

namespace {

constexpr int kImageWidth = 7;  // odd: rows are 14 bytes, not 4-byte aligned
constexpr int kImageHeight = 4;

// Ink (luminance and alpha 255) in columns 0..3 of rows 0..1, clear elsewhere.
// Codes ' '..'B': 'A' ink 1 x 1, 'B' ink 2 wide and 0.5 high, the space and
// every other code clear with advance 0.5. Texture coordinates sit on texel
// centres so linear filtering never mixes ink with clear.
GlfData makeFont() {
    GlfData font;
    font.textureWidth = kImageWidth;
    font.textureHeight = kImageHeight;
    font.firstChar = ' ';
    font.lastChar = 'B';
    for (int row = 0; row < kImageHeight; ++row) {
        for (int column = 0; column < kImageWidth; ++column) {
            const uint8_t value = column < 4 && row < 2 ? 255 : 0;
            font.image.push_back(value);
            font.image.push_back(value);
        }
    }
    const float w = kImageWidth, h = kImageHeight;
    const Glyph clear{0.5f, 1.0f, 4.5f / w, 2.5f / h, 6.5f / w, 3.5f / h};
    font.glyphs.assign(static_cast<size_t>('B' - ' ' + 1), clear);
    font.glyphs['A' - ' '] = Glyph{1.0f, 1.0f, 0.5f / w, 0.5f / h, 3.5f / w, 1.5f / h};
    font.glyphs['B' - ' '] = Glyph{2.0f, 0.5f, 0.5f / w, 0.5f / h, 3.5f / w, 1.5f / h};
    return font;
}

bool loadFromMemory(BitmapFont& font, const GlfData& data) {
    std::stringstream bytes;
    if (!writeGlf(bytes, data)) return false;
    return loadFont(font, bytes) == 1;
}

class TextDrawTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(loadFromMemory(font, makeFont()));
        clear(0, 0, 0);
        orthoPixels();
        glEnable(GL_TEXTURE_2D);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glColor3f(1, 1, 0);
    }
    void TearDown() override {
        releaseFont(font);
        GlTest::TearDown();
    }

    // The usual sequence: 16 pixels a font unit, pen at (20, 200).
    void drawAt(const BitmapFont& which, const char* text) {
        beginText(which);
        glPushMatrix();
        glTranslatef(20, 200, 0);
        glScalef(16, 16, 1);
        drawText(text, 0, 0, 0);
        glPopMatrix();
        endText();
    }

    BitmapFont font;
    const Rgba ink{255, 255, 0, 255};
    const Rgba none{0, 0, 0, 255};
};

}  // namespace

TEST_F(TextDrawTest, FontTextureHoldsTheImageInFileOrder) {
    EXPECT_NE(font.textureName, 0u);
    EXPECT_EQ(font.textureWidth, kImageWidth);
    EXPECT_EQ(font.firstChar, ' ');
    EXPECT_EQ(font.lastChar, 'B');
    glBindTexture(GL_TEXTURE_2D, font.textureName);
    GLint width = 0, height = 0, format = 0, wrap = 0, minFilter = 0, env = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &env);
    EXPECT_EQ(width, kImageWidth);
    EXPECT_EQ(height, kImageHeight);
    EXPECT_EQ(format, GL_LUMINANCE_ALPHA);
    EXPECT_EQ(wrap, GL_CLAMP_TO_EDGE);
    EXPECT_EQ(minFilter, GL_LINEAR);
    EXPECT_EQ(env, GL_MODULATE);

    std::vector<uint8_t> bytes(kImageWidth * kImageHeight * 2);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, bytes.data());
    EXPECT_EQ(bytes, makeFont().image);
    EXPECT_EQ(takeGlError(), static_cast<GLenum>(GL_NO_ERROR));
}

// "A B" at 16 pixels a unit from (20, 200): 'A' fills x 20..36, y 184..200;
// the space moves the pen 8 pixels; 'B' fills x 44..76, y 192..200.
TEST_F(TextDrawTest, InkLandsWhereAdvanceAndScalePutIt) {
    drawAt(font, "A B");
    EXPECT_EQ(readPixel(21, 185), ink);
    EXPECT_EQ(readPixel(34, 198), ink);
    EXPECT_EQ(readPixel(18, 192), none);  // left of the pen
    EXPECT_EQ(readPixel(28, 181), none);  // below 'A'
    EXPECT_EQ(readPixel(28, 202), none);  // above the line
    EXPECT_EQ(readPixel(40, 195), none);  // the space
    EXPECT_EQ(readPixel(46, 194), ink);
    EXPECT_EQ(readPixel(74, 198), ink);
    EXPECT_EQ(readPixel(60, 189), none);  // below the half-height 'B'
    EXPECT_EQ(readPixel(79, 195), none);  // after 'B'
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(takeGlError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Bytes outside the table draw as the space, whatever they are.
TEST_F(TextDrawTest, BytesOutsideTheTableDrawAsSpaces) {
    drawAt(font, "A B");
    const std::vector<uint8_t> expected = readRegion(0, 150, kWidth, 60);
    for (const char* text : {"A\xC8" "B", "A\nB", "A\x7f" "B", "A\x80" "B", "A\xff" "B", "A~B"}) {
        clear(0, 0, 0);
        drawAt(font, text);
        EXPECT_TRUE(readRegion(0, 150, kWidth, 60) == expected) << testing::PrintToString(std::string(text));
    }
    std::string everyByte;
    for (int value = 1; value < 256; ++value) everyByte.push_back(static_cast<char>(value));
    drawAt(font, everyByte.c_str());  // no crash, nothing read outside the table
    EXPECT_EQ(takeGlError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TextDrawTest, FailedFontDrawsNothingAndBlendingEndsOff) {
    std::string damaged;
    {
        std::stringstream bytes;
        ASSERT_TRUE(writeGlf(bytes, makeFont()));
        damaged = bytes.str().substr(0, 100);
    }
    BitmapFont broken;
    std::istringstream in(damaged);
    EXPECT_EQ(loadFont(broken, in), 0);
    EXPECT_FALSE(broken.loaded());
    EXPECT_EQ(broken.textureName, 0u);
    EXPECT_EQ(loadFont(broken, "no/such/font.glf"), 0);

    glEnable(GL_BLEND);
    drawAt(broken, "AAAA");
    EXPECT_EQ(readPixel(28, 192), none);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    drawText("AAAA", 0, 0, 0);  // outside the bracket: no current font
    EXPECT_EQ(readPixel(5, 5), none);
}

TEST_F(TextDrawTest, SecondBeginTextWins) {
    GlfData wide = makeFont();
    wide.glyphs['A' - ' '].advance = 3.0f;  // 48 pixels
    BitmapFont wideFont;
    ASSERT_TRUE(loadFromMemory(wideFont, wide));
    EXPECT_NE(wideFont.textureName, font.textureName);

    beginText(font);
    beginText(wideFont);
    glPushMatrix();
    glTranslatef(20, 200, 0);
    glScalef(16, 16, 1);
    drawText("A", 0, 0, 0);
    glPopMatrix();
    endText();
    EXPECT_EQ(readPixel(60, 192), ink);
    releaseFont(wideFont);
}

TEST_F(TextDrawTest, LoadsFromAFileAndReloadReleasesTheOldTexture) {
    TempFolder folder;
    {
        std::ofstream out("Textures.glf", std::ios::binary);
        ASSERT_TRUE(writeGlf(out, makeFont()));
    }
    BitmapFont fromFile;
    ASSERT_EQ(loadFont(fromFile, "Textures.glf"), 1);
    const auto liveTextures = [] {
        int live = 0;
        for (GLuint name = 1; name < 200; ++name) live += glIsTexture(name) ? 1 : 0;
        return live;
    };
    const int before = liveTextures();
    ASSERT_EQ(loadFont(fromFile, "Textures.glf"), 1);
    EXPECT_EQ(liveTextures(), before);
    EXPECT_TRUE(glIsTexture(fromFile.textureName));
    drawAt(fromFile, "A");
    EXPECT_EQ(readPixel(28, 192), ink);
    releaseFont(fromFile);
    EXPECT_FALSE(fromFile.loaded());
}
