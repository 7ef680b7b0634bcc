// The terminal's screen: the log page is drawn into the panel texture, the
// next page changes it, and a window smaller than the texture makes no
// difference. In a station the screen is the ship shop: the ship's name,
// its turning wire model, its bars, and the blinking entries, which follow
// the character's deals.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "interior/PanelCommands.h"
#include "interior/PanelDraw.h"
#include "interior/ShipInterior.h"
#include "interior/ShopShips.h"
#include "render/ObjModel.h"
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

// Pixels that differ, within the rectangle when one is given (rows from the bottom).
int differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int x0 = 0, int y0 = 0,
              int x1 = kPanelSize, int y1 = kPanelSize) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const size_t i = (static_cast<size_t>(y) * kPanelSize + x) * 3;
            if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ++n;
        }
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

namespace {

// The shop's layout in the texture (rows from the bottom): the name at the
// top left, the entries under it, the sums to the right, the model in the
// middle and the bars at the bottom.
struct Box {
    int x0, y0, x1, y1;
};
constexpr Box kName{70, 455, 240, 500};
constexpr Box kEntries{90, 415, 170, 460};
constexpr Box kSums{230, 415, 500, 490};
constexpr Box kModel{150, 180, 360, 380};
constexpr Box kBars{20, 40, 500, 160};

class ShopPanelDraw : public GlTest {
protected:
    void SetUp() override {
        setSurfaceSize(640, 600);
        GlTest::SetUp();
        if (HasFatalFailure()) return;
        linkGameFolders({"Textures", "Models"});
        preparePanelDrawState(state);
        ASSERT_TRUE(state.glow);
        interior.modelCache.graphics = true;
        interior.loadShopModels();
        for (const auto& model : interior.shopModels) ASSERT_TRUE(model && model->displayList);
        interior.logFlag = 1;
        roster.characterCount[FactionService] = 1;
        roster.credits[FactionService] = 150000;
        roster.displayedCredits[FactionService] = 150000.0f;
    }

    std::vector<uint8_t> draw() {
        renderPanel(interior, state, 640, 600, &roster);
        EXPECT_EQ(takeGlError(), static_cast<GLenum>(GL_NO_ERROR));
        return textureImage(state.texture);
    }
    static int inkedIn(const std::vector<uint8_t>& rgb, const Box& b) { return inked(rgb, b.x0, b.y0, b.x1, b.y1); }
    static int differingIn(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, const Box& box) {
        return differing(a, b, box.x0, box.y0, box.x1, box.y1);
    }

    TempFolder folder;
    ShipInterior interior;
    PanelDrawState state;
    CharacterRoster roster;
};

}  // namespace

TEST_F(ShopPanelDraw, ShowsTheShipItsBarsAndTheEntriesAndFollowsTheDeals) {
    interior.panelTicks = -360;  // the entry lit, the model as at tick 0
    const auto aphex = draw();
    for (const Box& b : {kName, kEntries, kSums, kModel, kBars})
        EXPECT_GT(inkedIn(aphex, b), 100) << b.x0 << "," << b.y0;
    // Nothing is drawn outside the panel's margins.
    EXPECT_EQ(inked(aphex, 0, 0, 12, kPanelSize), 0);

    // The highlighted entry blinks: dark at tick 0, and only it changes.
    interior.panelTicks = 0;
    const auto dark = draw();
    EXPECT_GT(differingIn(aphex, dark, kEntries), 20);
    EXPECT_EQ(differing(aphex, dark) - differingIn(aphex, dark, kEntries), 0);

    // The turn of the model follows the ticks.
    interior.panelTicks = -90;
    EXPECT_GT(differingIn(dark, draw(), kModel), 200);

    // The second ship: another name, model and bars, and "Buy" where the
    // owned Aphex offered "Sell".
    interior.panelTicks = -360;
    terminalCommand(interior, PanelRight);
    const auto eris = draw();
    EXPECT_GT(differingIn(aphex, eris, kName), 50);
    EXPECT_GT(differingIn(aphex, eris, kModel), 200);
    EXPECT_GT(differingIn(aphex, eris, kBars), 50);
    EXPECT_GT(differingIn(aphex, eris, kEntries), 20);

    // Buying it turns "Buy" into "Sell" and changes the sums.
    ASSERT_TRUE(terminalCommand(interior, PanelEnter, ShopAccount{&roster, false}).charactersChanged);
    const auto bought = draw();
    EXPECT_GT(differingIn(eris, bought, kEntries), 20);
    EXPECT_GT(differingIn(eris, bought, kSums), 50);
    EXPECT_EQ(differingIn(eris, bought, kModel), 0);

    // Without a character the shop still shows its ships.
    const auto nobody = [&] {
        renderPanel(interior, state, 640, 600, nullptr);
        return textureImage(state.texture);
    }();
    EXPECT_GT(inkedIn(nobody, kModel), 100);
    EXPECT_EQ(differingIn(eris, nobody, kModel), 0);
}
