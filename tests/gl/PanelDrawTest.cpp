// The terminal's screen: the log page is drawn into the panel texture, the
// next page changes it, and a window smaller than the texture makes no
// difference.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "interior/PanelCommands.h"
#include "interior/PanelDraw.h"
#include "interior/ShipInterior.h"
#include "support/GameFolderLinks.h"
#include "support/GlFixture.h"
#include "support/TempFolder.h"

namespace {

std::vector<uint8_t> textureImage(const TextureHandle& texture) {
    std::vector<uint8_t> rgb(static_cast<size_t>(kPanelSize) * kPanelSize * 3);
    glBindTexture(GL_TEXTURE_2D, *texture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

// Pixels in the rectangle (rows counted from the bottom) that are not the
// panel's background colour.
int inked(const std::vector<uint8_t>& rgb, int x0, int y0, int x1, int y1) {
    const int background[3] = {26, 77, 102};  // (0.1, 0.3, 0.4)
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = &rgb[(static_cast<size_t>(y) * kPanelSize + x) * 3];
            for (int c = 0; c < 3; ++c)
                if (std::abs(p[c] - background[c]) > 12) {
                    ++n;
                    break;
                }
        }
    return n;
}

int differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); i += 3)
        if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ++n;
    return n;
}

class PanelDraw : public GlTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        setSurfaceSize(GetParam().first, GetParam().second);
        GlTest::SetUp();
        if (HasFatalFailure()) return;
        linkGameFolders({"Textures"});
        preparePanelDrawState(state);
        ASSERT_TRUE(state.texture);
        ASSERT_TRUE(state.font.loaded());
        interior.log[0][0] = "FIRST PAGE OF THE LOG";
        interior.log[0][2] = "Reactor stable.";
        interior.log[1][0] = "Second page: hull breach on deck 3";
        interior.log[1][1] = "Seal the doors.";
        interior.logPageCount = 1;
    }

    TempFolder folder;
    ShipInterior interior;
    PanelDrawState state;
};

}  // namespace

TEST_P(PanelDraw, LogPageIsDrawnIntoThePanelTextureAndTheNextPageChangesIt) {
    const auto [w, h] = GetParam();
    glViewport(0, 0, w, h);
    ASSERT_TRUE(panelNeedsDrawing(interior, state));
    renderPanel(interior, state, w, h);
    EXPECT_EQ(takeGlError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_FALSE(panelNeedsDrawing(interior, state));
    const auto first = textureImage(state.texture);

    // The text starts 20 pixels in, below the top; the third line sits
    // under a blank one, and the right and bottom stay background.
    const int top = kPanelSize - 10;
    EXPECT_GT(inked(first, 20, top - 24, 300, top), 200);
    EXPECT_EQ(inked(first, 0, 0, kPanelSize, 150), 0);
    EXPECT_EQ(inked(first, 480, 0, kPanelSize, kPanelSize), 0);
    EXPECT_GT(inked(first, 0, 0, kPanelSize, kPanelSize), inked(first, 20, top - 24, 300, top));

    terminalCommand(interior, PanelRight);
    ASSERT_TRUE(panelNeedsDrawing(interior, state));
    renderPanel(interior, state, w, h);
    const auto second = textureImage(state.texture);
    EXPECT_GT(differing(first, second), 200);
    EXPECT_GT(inked(second, 20, top - 24, 300, top), 200);

    // Back on the first page the texture is as it was.
    terminalCommand(interior, PanelLeft);
    renderPanel(interior, state, w, h);
    EXPECT_EQ(differing(first, textureImage(state.texture)), 0);

    // The drawing leaves the window's framebuffer and viewport as they were.
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], w);
    EXPECT_EQ(viewport[3], h);
    GLint framebuffer = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    EXPECT_EQ(framebuffer, 0);
    EXPECT_EQ(takeGlError(), static_cast<GLenum>(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, PanelDraw,
                         ::testing::Values(std::pair{640, 600}, std::pair{400, 300}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });
