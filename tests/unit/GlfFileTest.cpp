/*
 * Checks the font file reader and writer against a font laid out by hand in little-endian order: a
 * header of six 32-bit ints, then six floats per glyph from firstChar to lastChar, then an image
 * of two bytes per texel. Each test starts from handMadeFont, patches single ints with putInt, and
 * parses through reads (a seekable string stream) or OneWayBuffer (no seeking). Failed reads must
 * leave the glyph list empty, and in the truncation test the image too. The last test reads the
 * fonts generated into the built game folder and skips when they are absent.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <sstream>
#include <streambuf>
#include <string>

#include "render/GlfFile.h"
#include "support/BuildPaths.h"

namespace {

// Overwrites the four bytes at `at` with the low byte first, so 0x1234 becomes 34 12 00 00;
// callers pass offsets inside the string.
void putInt(std::string& bytes, size_t at, int32_t value) {
    // Shifting the unsigned copy keeps negative values defined, so -3 is written as FD FF FF FF.
    const auto v = static_cast<uint32_t>(value);
    const char le[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    bytes.replace(at, 4, le, 4);
}

void appendInt(std::string& bytes, int32_t value) {
    // Four zero bytes are reserved first, then filled in place by putInt.
    bytes.append(4, '\0');
    putInt(bytes, bytes.size() - 4, value);
}

// bit_cast stores the float's exact bit pattern, so NaN and infinity can be written as well as
// ordinary values.
void appendFloat(std::string& bytes, float value) { appendInt(bytes, std::bit_cast<int32_t>(value)); }

// A font laid out byte by byte, independent of the writer: codes 'a'..'c',
// a 3 x 2 image (odd width), and junk in the two ignored pointer slots.
std::string handMadeFont() {
    std::string bytes;
    appendInt(bytes, 0x7777);  // texture name slot
    appendInt(bytes, 3);       // width
    appendInt(bytes, 2);       // height
    appendInt(bytes, 'a');
    appendInt(bytes, 'c');
    appendInt(bytes, 0x1234);  // glyph table slot
    // Field f of glyph i is i + f/8, so glyph 2 holds 2.0, 2.125, 2.25, 2.375, 2.5 and 2.625,
    // which is the order advance, height, texLeft, texTop, texRight, texBottom that the first test
    // expects.
    for (int i = 0; i < 3; ++i) {
        for (int f = 0; f < 6; ++f) appendFloat(bytes, static_cast<float>(i) + static_cast<float>(f) / 8.0f);
    }
    // Twelve bytes 0, 10, ..., 110, two per texel of the 3 x 2 image, so the first and last bytes
    // can be told apart.
    for (int i = 0; i < 3 * 2 * 2; ++i) bytes.push_back(static_cast<char>(i * 10));
    return bytes;
}

constexpr size_t kImageAt = 24 + 3 * 24;

bool reads(const std::string& bytes, GlfData& out) {
    std::istringstream in(bytes);
    return readGlf(in, out);
}

// A stream that cannot seek, as from a pipe: sizes can only be checked by reading.
class OneWayBuffer : public std::streambuf {
public:
    // The whole string becomes the get area; no seek functions are overridden, so seeks on this
    // buffer fail and the reader can only learn sizes by reading.
    explicit OneWayBuffer(std::string bytes) : bytes_(std::move(bytes)) {
        setg(bytes_.data(), bytes_.data(), bytes_.data() + bytes_.size());
    }

private:
    // Owns the bytes the get pointers point into, so the buffer must outlive any stream reading
    // from it.
    std::string bytes_;
};

}  // namespace

TEST(GlfFileTest, ReadsTheFileLayout) {
    GlfData font;
    ASSERT_TRUE(reads(handMadeFont(), font));
    EXPECT_EQ(font.textureWidth, 3);
    EXPECT_EQ(font.textureHeight, 2);
    EXPECT_EQ(font.firstChar, 'a');
    EXPECT_EQ(font.lastChar, 'c');
    ASSERT_EQ(font.glyphs.size(), 3u);
    const Glyph& g = font.glyphs[2];
    EXPECT_FLOAT_EQ(g.advance, 2.0f);
    EXPECT_FLOAT_EQ(g.height, 2.125f);
    EXPECT_FLOAT_EQ(g.texLeft, 2.25f);
    EXPECT_FLOAT_EQ(g.texTop, 2.375f);
    EXPECT_FLOAT_EQ(g.texRight, 2.5f);
    EXPECT_FLOAT_EQ(g.texBottom, 2.625f);
    ASSERT_EQ(font.image.size(), 12u);
    EXPECT_EQ(font.image[0], 0);
    EXPECT_EQ(font.image[11], 110);

    // Bytes after the image do no harm; a stream that cannot seek reads the same.
    GlfData longer;
    // Eight bytes past the image must not turn a good read into a failure.
    EXPECT_TRUE(reads(handMadeFont() + "trailing", longer));
    OneWayBuffer buffer(handMadeFont());
    std::istream oneWay(&buffer);
    GlfData piped;
    ASSERT_TRUE(readGlf(oneWay, piped));
    EXPECT_EQ(piped.image, font.image);
}

TEST(GlfFileTest, WriterAndReaderAgree) {
    GlfData font;
    ASSERT_TRUE(reads(handMadeFont(), font));
    std::ostringstream out;
    ASSERT_TRUE(writeGlf(out, font));
    std::string written = out.str();
    // The same length as the input, so the writer adds nothing and leaves nothing out.
    ASSERT_EQ(written.size(), handMadeFont().size());
    // Identical but for the ignored slots, which the writer leaves at 0.
    std::string expected = handMadeFont();
    // The slots at offsets 0 and 20 are the two ignored ints, which the writer emits as zero.
    putInt(expected, 0, 0);
    putInt(expected, 20, 0);
    EXPECT_EQ(written, expected);

    GlfData inconsistent = font;
    // Two glyphs for the three codes 'a'..'c' is inconsistent, and the writer must refuse rather
    // than write a file that would not read back.
    inconsistent.glyphs.pop_back();
    std::ostringstream ignored;
    EXPECT_FALSE(writeGlf(ignored, inconsistent));
}

TEST(GlfFileTest, EveryTruncationIsRefused) {
    const std::string whole = handMadeFont();
    // Every proper prefix, from 0 up to 107 of the 108 bytes (24 header + 72 glyphs + 12 image),
    // must fail both from a seekable and from an unseekable stream.
    for (size_t length = 0; length < whole.size(); ++length) {
        GlfData font;
        EXPECT_FALSE(reads(whole.substr(0, length), font)) << "length " << length;
        EXPECT_TRUE(font.glyphs.empty());
        EXPECT_TRUE(font.image.empty());

        OneWayBuffer buffer(whole.substr(0, length));
        std::istream oneWay(&buffer);
        EXPECT_FALSE(readGlf(oneWay, font)) << "length " << length << ", not seekable";
    }
}

TEST(GlfFileTest, DamagedHeadersAndGlyphsAreRefused) {
    const int32_t kMaxInt = std::numeric_limits<int32_t>::max();
    const int32_t kMinInt = std::numeric_limits<int32_t>::min();
    struct Case {
        const char* what;
        size_t at;
        int32_t value;
    };
    // Offsets: 4 width, 8 height, 12 firstChar, 16 lastChar, 24 the first glyph's advance, and 24
    // + 24 + 12 the second glyph's texTop. A height of 3 needs 18 image bytes where only 12 exist.
    // A lastChar of 255 asks for 159 glyphs.
    const Case cases[] = {{"zero width", 4, 0},
                          {"zero height", 8, 0},
                          {"negative width", 4, -3},
                          {"width past the limit", 4, kGlfMaxImageSize + 1},
                          {"huge height", 8, kMaxInt},
                          {"image past the end", 8, 3},
                          {"first after last", 12, 'd'},
                          {"first below -128", 12, -129},
                          {"most negative first", 12, kMinInt},
                          {"last above 255", 16, 256},
                          {"huge last", 16, kMaxInt},
                          {"glyph count past the end", 16, 255},
                          {"NaN advance", 24, std::bit_cast<int32_t>(std::numeric_limits<float>::quiet_NaN())},
                          {"infinite texTop", 24 + 24 + 12, std::bit_cast<int32_t>(std::numeric_limits<float>::infinity())}};
    for (const Case& c : cases) {
        std::string bytes = handMadeFont();
        putInt(bytes, c.at, c.value);
        GlfData font;
        EXPECT_FALSE(reads(bytes, font)) << c.what;
        EXPECT_TRUE(font.glyphs.empty()) << c.what;
    }
    // Both sizes at the limit overflow nothing and are refused for want of bytes.
    std::string big = handMadeFont();
    putInt(big, 4, kGlfMaxImageSize);
    putInt(big, 8, kGlfMaxImageSize);
    GlfData font;
    EXPECT_FALSE(reads(big, font));
}

TEST(GlfFileTest, MissingFileIsRefused) {
    GlfData font;
    // Both a path that does not exist and a directory must be refused.
    EXPECT_FALSE(readGlfFile("no/such/font.glf", font));
    EXPECT_FALSE(readGlfFile(std::filesystem::temp_directory_path().string(), font));
}

// The fonts the asset generator writes into the game folder must read back.
TEST(GlfFileTest, GeneratedFontsRead) {
    const std::filesystem::path textures = std::filesystem::path(builtGameDir()) / "Textures";
    for (const char* name : {"Promethian.glf", "whiterabbit"}) {
        const std::filesystem::path path = textures / name;
        // GTEST_SKIP ends the whole test, so if the first font is missing the second is not
        // checked either.
        if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " not generated in this build";
        GlfData font;
        ASSERT_TRUE(readGlfFile(path.string(), font)) << path;
        // The font must cover at least the printable range from space to tilde.
        EXPECT_LE(font.firstChar, ' ') << path;
        EXPECT_GE(font.lastChar, '~') << path;
        for (const Glyph& g : font.glyphs) {
            for (float s : {g.texLeft, g.texTop, g.texRight, g.texBottom}) {
                // Texture coordinates are expected to be normalised to 0..1.
                EXPECT_TRUE(s >= 0.0f && s <= 1.0f) << path << ": texture coordinate " << s;
            }
            EXPECT_GE(g.advance, 0.0f) << path;
        }
    }
}
