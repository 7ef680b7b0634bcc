// A billboard drawn into a real GL context shows its current frame on its
// screen faces and moves on to the next frame as the video steps.
#include <gtest/gtest.h>
#include <wx/image.h>

#include <string>

#include "render/ImageDecode.h"
#include "support/GlFixture.h"
#include "support/TempFolder.h"
#include "../unit/ShipFixture.h"

namespace {

// A square screen facing the viewer, two units wide, textured by the video.
const char* kPanelObj =
    "mtllib panel.mtl\n"
    "v -1 -1 0\nv 1 -1 0\nv 1 1 0\nv -1 1 0\n"
    "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nvn 0 0 1\n"
    "usemtl screen\n"
    "f 1/1/1 2/2/1 3/3/1\nf 1/1/1 3/3/1 4/4/1\n";
const char* kPanelMtl = "newmtl screen\nKd 1 1 1\nmap_Kd panelScreen1.png\n";

void writeFrame(const std::string& path, unsigned char r, unsigned char g, unsigned char b) {
    prepareImageDecoding();
    wxImage image(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) image.SetRGB(x, y, r, g, b);
    ASSERT_TRUE(image.SaveFile(wxString::FromUTF8(path.c_str()), wxBITMAP_TYPE_JPEG));
}

class BillboardDrawTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        writeText("Models/panel.obj", kPanelObj);
        writeText("Models/panel.mtl", kPanelMtl);
        std::filesystem::create_directories("Textures");
        writeFrame("Textures/ad0000.jpeg", 255, 0, 0);
        writeFrame("Textures/ad0001.jpeg", 0, 0, 255);
        level.setGraphics(true);
    }
    void TearDown() override {
        level.clearLevel();
        GlTest::TearDown();
    }

    Rgba drawCentre(SpaceBillboard& b) {
        clear(0, 0, 0);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-2, 2, -2, 2, -100, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_LIGHTING);
        glDisable(GL_CULL_FACE);
        glEnable(GL_TEXTURE_2D);  // the play view draws textured
        glColor3f(1, 1, 1);
        b.drawBillboard();
        EXPECT_EQ(takeGlError(), static_cast<GLenum>(GL_NO_ERROR));
        return readPixel(kWidth / 2, kHeight / 2);
    }

    TempFolder folder;
    SolarSystem level;
};

TEST_F(BillboardDrawTest, ScreensShowTheCurrentFrame) {
    SpaceBillboard* b = level.addBillboard("panel.obj", "Textures/ad", 2, {0, 0, 0});
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->frames.size(), 2u);
    ASSERT_TRUE(b->frames[0]);
    const Rgba first = drawCentre(*b);
    EXPECT_GT(first.r, 200);
    EXPECT_LT(first.b, 60);
    // Ticks until the video steps once.
    while (b->currentFrame == 0) b->updateBillboard({0, 0, 50});
    const Rgba second = drawCentre(*b);
    EXPECT_GT(second.b, 200);
    EXPECT_LT(second.r, 60);
    // Off to the side nothing is drawn.
    EXPECT_EQ(readPixel(10, 10), (Rgba{0, 0, 0, 255}));
}

TEST_F(BillboardDrawTest, MissingFramesDrawWithoutTextureOrError) {
    SpaceBillboard* b = level.addBillboard("panel.obj", "Textures/none", 3, {0, 0, 0});
    ASSERT_NE(b, nullptr);
    for (int t = 0; t < 10; ++t) b->updateBillboard({});
    drawCentre(*b);
}

}  // namespace
