// Decoding through wxImage, without a display or a GL context.
#include <gtest/gtest.h>

#include <wx/image.h>
#include <wx/quantize.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "render/ImageDecode.h"
#include "render/ImageHeader.h"
#include "support/TempFolder.h"

namespace {

// Left half red, right half blue; alpha (when asked) 255 on the top row and
// 0 elsewhere, so orientation and the alpha plane both show.
bool writePicture(const std::string& path, int width, int height, wxBitmapType type, bool withAlpha) {
    prepareImageDecoding();
    wxImage image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (x < width / 2) image.SetRGB(x, y, 255, 0, 0);
            else image.SetRGB(x, y, 0, 0, 255);
        }
    }
    if (withAlpha) {
        image.SetAlpha();
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) image.SetAlpha(x, y, y == 0 ? 255 : 0);
        }
    }
    return image.SaveFile(wxString::FromUTF8(path.c_str()), type);
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const uint8_t* texel(const PackedTexture& packed, int column, int row) {
    return &packed.pixels[static_cast<size_t>((row * packed.width + column) * packed.components)];
}

}  // namespace

TEST(ImageDecodeTest, DecodesEachFormatByContentAndPacksIt) {
    TempFolder folder;
    struct Case {
        const char* path;  // extensions deliberately misleading: the content decides
        wxBitmapType type;
        bool alpha;
        int tolerance;  // JPEG is lossy
    };
    const Case cases[] = {{"alpha.png", wxBITMAP_TYPE_PNG, true, 0},
                          {"plain.png", wxBITMAP_TYPE_PNG, false, 0},
                          {"picture.bmp", wxBITMAP_TYPE_BMP, false, 0},
                          {"photo.jpg", wxBITMAP_TYPE_JPEG, false, 40},
                          {"really-a-bmp.png", wxBITMAP_TYPE_BMP, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ASSERT_TRUE(writePicture(c.path, 100, 50, c.type, c.alpha));
        PackedTexture packed;
        ASSERT_TRUE(decodeTextureFile(c.path, packed));
        EXPECT_EQ(packed.width, 128);
        EXPECT_EQ(packed.height, 64);
        EXPECT_EQ(packed.components, c.alpha ? 4 : 3);
        // Texture row 10, well inside each half.
        EXPECT_NEAR(texel(packed, 20, 10)[0], 255, c.tolerance);
        EXPECT_NEAR(texel(packed, 20, 10)[2], 0, c.tolerance);
        EXPECT_NEAR(texel(packed, 80, 10)[0], 0, c.tolerance);
        EXPECT_NEAR(texel(packed, 80, 10)[2], 255, c.tolerance);
        // Padding is zero.
        EXPECT_EQ(texel(packed, 110, 10)[0], 0);
        EXPECT_EQ(texel(packed, 20, 60)[2], 0);
        if (c.alpha) {
            EXPECT_EQ(texel(packed, 20, 49)[3], 255);  // the picture's top row is texture row 49
            EXPECT_EQ(texel(packed, 20, 0)[3], 0);
            EXPECT_EQ(texel(packed, 110, 49)[3], 0);   // padding is transparent
        }
    }
}

// A GIF's transparent colour arrives as a mask: the masked pixels become
// transparent and the rest opaque.
TEST(ImageDecodeTest, MaskColourBecomesAlpha) {
    TempFolder folder;
    prepareImageDecoding();
    wxImage image(16, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) image.SetRGB(x, y, x < 8 ? 255 : 0, 0, x < 8 ? 0 : 255);
    // GIF wants palette colours.
    wxImage paletted;
    ASSERT_TRUE(wxQuantize::Quantize(image, paletted, 16, nullptr, wxQUANTIZE_FILL_DESTINATION_IMAGE));
    // The right half is see-through (quantising may have moved its colour).
    paletted.SetMaskColour(paletted.GetRed(12, 3), paletted.GetGreen(12, 3), paletted.GetBlue(12, 3));
    ASSERT_TRUE(paletted.SaveFile("masked.gif", wxBITMAP_TYPE_GIF));
    PackedTexture packed;
    ASSERT_TRUE(decodeTextureFile("masked.gif", packed));
    ASSERT_EQ(packed.components, 4);
    EXPECT_GT(texel(packed, 2, 3)[0], 200);  // red, as near as the palette has it
    EXPECT_EQ(texel(packed, 2, 3)[3], 255);
    EXPECT_EQ(texel(packed, 12, 3)[3], 0);
}

TEST(ImageDecodeTest, FilesThatAreNotImagesAreRefused) {
    TempFolder folder;
    ASSERT_TRUE(writePicture("good.png", 64, 64, wxBITMAP_TYPE_PNG, false));
    const std::string png = readBytes("good.png");
    writeBytes("text.png", "this is not a picture\n");
    writeBytes("empty.jpg", "");
    writeBytes("truncated.png", png.substr(0, png.size() / 2));
    writeBytes("header-only.png", png.substr(0, 33));
    std::string huge = png;  // IHDR claims 100000 x 100000
    huge.replace(16, 8, std::string("\x00\x01\x86\xa0\x00\x01\x86\xa0", 8));
    writeBytes("huge.png", huge);
    std::filesystem::create_directory("folder.png");

    for (const char* path : {"text.png", "empty.jpg", "truncated.png", "header-only.png", "huge.png", "folder.png",
                             "missing.png"}) {
        PackedTexture packed;
        EXPECT_FALSE(decodeTextureFile(path, packed)) << path;
        EXPECT_TRUE(packed.empty()) << path;
    }
}

TEST(ImageHeaderTest, ReadsTheStatedSizeOfEachFormat) {
    TempFolder folder;
    ASSERT_TRUE(writePicture("a.png", 100, 50, wxBITMAP_TYPE_PNG, true));
    ASSERT_TRUE(writePicture("a.bmp", 33, 7, wxBITMAP_TYPE_BMP, false));
    ASSERT_TRUE(writePicture("a.jpg", 64, 100, wxBITMAP_TYPE_JPEG, false));
    struct Case {
        const char* path;
        int64_t width, height;
    };
    for (const Case& c : {Case{"a.png", 100, 50}, Case{"a.bmp", 33, 7}, Case{"a.jpg", 64, 100}}) {
        std::ifstream in(c.path, std::ios::binary);
        const auto size = peekImageSize(in);
        ASSERT_TRUE(size.has_value()) << c.path;
        EXPECT_EQ(size->width, c.width) << c.path;
        EXPECT_EQ(size->height, c.height) << c.path;
    }
}

TEST(ImageHeaderTest, HandMadeHeaders) {
    const auto le32 = [](uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    // A top-down BMP states a negative height; the old OS/2 header has 16-bit sizes.
    const std::string topDown = "BM" + std::string(12, '\0') + le32(40) + le32(300) + le32(static_cast<uint32_t>(-20));
    const std::string os2 = "BM" + std::string(12, '\0') + le32(12) + std::string("\x10\x00\x08\x00", 4);
    // JPEG: an APP0 segment, fill bytes, then a baseline frame of 640 x 480.
    const std::string jpeg = std::string("\xFF\xD8\xFF\xE0\x00\x04\xAB\xCD\xFF\xFF\xFF\xC0\x00\x0B\x08\x01\xE0\x02\x80",
                                         19);
    struct Case {
        std::string bytes;
        bool known;
        int64_t width, height;
    };
    const Case cases[] = {{topDown, true, 300, 20},
                          {os2, true, 16, 8},
                          {jpeg, true, 640, 480},
                          {jpeg.substr(0, 16), false, 0, 0},                      // cut inside the frame
                          {std::string("\xFF\xD8\xFF\xDA\x00\x02", 6), false, 0, 0},  // scan before any frame
                          {topDown.substr(0, 20), false, 0, 0},
                          {"GIF89a....", false, 0, 0},
                          {"", false, 0, 0}};
    for (const Case& c : cases) {
        std::istringstream in(c.bytes);
        const auto size = peekImageSize(in);
        ASSERT_EQ(size.has_value(), c.known) << testing::PrintToString(c.bytes);
        if (size) {
            EXPECT_EQ(size->width, c.width);
            EXPECT_EQ(size->height, c.height);
        }
    }
}
