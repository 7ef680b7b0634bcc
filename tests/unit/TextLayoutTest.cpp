/*
 * Checks text layout against a synthetic bitmap font. Each drawn character becomes one quad at the
 * pen, and the pen moves right by that glyph's advance. The quad's texture corners come from the
 * glyph's stored coordinates. Characters reach the glyph table through glyphIndex, which falls
 * back to the space glyph, or to -1 for skipping, when a code lies outside the table. Empty text,
 * null text and a font with no glyphs produce no quads.
 */
#include <gtest/gtest.h>

#include <string>

#include "render/TextLayout.h"

namespace {

// Codes first..last; glyph i has advance `advance` (or its own), height 1
// and texture coordinates that name it.
BitmapFont makeFont(int first, int last, float advance = 0.6f) {
    BitmapFont font;
    font.firstChar = first;
    font.lastChar = last;
    // Each glyph's tag is its index, so a quad's s coordinate shows which glyph drew it. The four
    // texture values are tag, tag + 0.5, tag + 0.25 and tag + 0.75, read back below as s, t, s, t.
    for (int code = first; code <= last; ++code) {
        const float tag = static_cast<float>(code - first);
        font.glyphs.push_back(Glyph{advance, 1.0f, tag, tag + 0.5f, tag + 0.25f, tag + 0.75f});
    }
    return font;
}

}  // namespace

TEST(TextLayoutTest, QuadsFollowThePenWithCornersInOrder) {
    BitmapFont font = makeFont('a', 'c');
    font.glyphs[2].advance = 1.5f;
    font.glyphs[2].height = 2.0f;
    // The pen starts at x 10 with the top line at y 5 and depth -1. 'c' has height 2, so its lower
    // edge is y 3. Its width equals its advance of 1.5, so the right edge is 11.2 + 1.5 = 12.7.
    const auto quads = layoutText(font, "abc", 10.0f, 5.0f, -1.0f);
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_FLOAT_EQ(quads[0].corners[0].x, 10.0f);
    EXPECT_FLOAT_EQ(quads[1].corners[0].x, 10.6f);  // "ab" with advance 0.6
    EXPECT_FLOAT_EQ(quads[2].corners[0].x, 11.2f);

    // 'c': upper-left, lower-left, lower-right, upper-right; y is the top line.
    const GlyphQuad& c = quads[2];
    const float expected[4][5] = {{2.0f, 2.5f, 11.2f, 5.0f, -1.0f},
                                  {2.0f, 2.75f, 11.2f, 3.0f, -1.0f},
                                  {2.25f, 2.75f, 12.7f, 3.0f, -1.0f},
                                  {2.25f, 2.5f, 12.7f, 5.0f, -1.0f}};
    for (int i = 0; i < 4; ++i) {
        const QuadCorner& k = c.corners[i];
        EXPECT_FLOAT_EQ(k.s, expected[i][0]) << "corner " << i;
        EXPECT_FLOAT_EQ(k.t, expected[i][1]) << "corner " << i;
        EXPECT_FLOAT_EQ(k.x, expected[i][2]) << "corner " << i;
        EXPECT_FLOAT_EQ(k.y, expected[i][3]) << "corner " << i;
        EXPECT_FLOAT_EQ(k.z, expected[i][4]) << "corner " << i;
    }
    // 0.6 + 0.6 + 1.5 = 2.7, the pen position after the last glyph.
    EXPECT_FLOAT_EQ(textAdvance(font, "abc"), 2.7f);
}

TEST(TextLayoutTest, EmptyAndNullStringsDrawNothing) {
    const BitmapFont font = makeFont(' ', '~');
    EXPECT_TRUE(layoutText(font, "", 0, 0, 0).empty());
    EXPECT_TRUE(layoutText(font, nullptr, 0, 0, 0).empty());
    EXPECT_FLOAT_EQ(textAdvance(font, ""), 0.0f);
    // A default BitmapFont has an empty glyph table, so even plain letters produce nothing.
    EXPECT_TRUE(layoutText(BitmapFont{}, "abc", 0, 0, 0).empty());  // never loaded
}

// Whatever byte a string holds, the index stays inside the table.
TEST(TextLayoutTest, EveryByteMapsInsideTheTable) {
    struct Case {
        const char* what;
        BitmapFont font;
    };
    BitmapFont shortTable = makeFont(32, 126);
    // lastChar stays 126 while only ten glyphs exist, so indices must be bounded by the table's
    // size, not by lastChar.
    shortTable.glyphs.resize(10);  // lastChar says more than the table holds
    const Case cases[] = {{"printable with space", makeFont(32, 126)},
                          {"no space", makeFont('a', 'c')},
                          {"whole signed range", makeFont(-128, 127)},
                          {"codes up to 255", makeFont(0, 255)},
                          {"table shorter than its codes", shortTable},
                          {"empty", BitmapFont{}}};
    for (const Case& c : cases) {
        const BitmapFont& font = c.font;
        const int size = static_cast<int>(font.glyphs.size());
        // The expected fallback is the space's index when ' ' falls inside the table, and -1
        // otherwise.
        const int space = ' ' - font.firstChar < size && ' ' >= font.firstChar ? ' ' - font.firstChar : -1;
        for (int value = 0; value < 256; ++value) {
            const char byte = static_cast<char>(value);
            // Bytes are read as signed char, so byte 200 is code -56. That is why the font
            // spanning -128..127 gives every byte its own glyph.
            const int code = static_cast<signed char>(byte);
            const int inTable = code - font.firstChar;
            const int expected = inTable >= 0 && inTable < size ? inTable : space;
            const int index = glyphIndex(font, byte);
            ASSERT_EQ(index, expected) << c.what << ", byte " << value;
            ASSERT_GE(index, -1);
            ASSERT_LT(index, size);
        }
    }
}

TEST(TextLayoutTest, CodesOutsideTheTableStandInAsSpaceOrAreSkipped) {
    BitmapFont withSpace = makeFont(' ', 'c');
    withSpace.glyphs[0].advance = 0.3f;  // the space
    // Byte 0xC8 and the newline both lie outside ' '..'c', so each draws the space glyph with
    // advance 0.3. That makes four quads, with 'b' starting at 0.6 + 0.3 + 0.3.
    const auto quads = layoutText(withSpace, "a\xC8\n" "b", 0, 0, 0);
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_FLOAT_EQ(quads[1].corners[0].s, 0.0f);  // the space's glyph
    EXPECT_FLOAT_EQ(quads[3].corners[0].x, 0.6f + 0.3f + 0.3f);

    const BitmapFont noSpace = makeFont('a', 'c');
    // Without a space glyph those two bytes are skipped entirely, with no quad and no pen
    // movement, so 'b' starts right after 'a' at 0.6.
    const auto skipped = layoutText(noSpace, "a\xC8\n" "b", 0, 0, 0);
    ASSERT_EQ(skipped.size(), 2u);
    EXPECT_FLOAT_EQ(skipped[1].corners[0].x, 0.6f);
}
