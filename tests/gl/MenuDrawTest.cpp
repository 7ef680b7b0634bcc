// The menu drawn into a real GL context and read back: the main screen's
// buttons show the bar texture where their boxes are, a hovered button
// turns grey, missing pictures leave the scene visible, and the frame's GL
// state changes are the documented ones.
#include <cstdlib>

#include "support/GlFixture.h"
#include "support/TempFolder.h"
#include "ui/MenuIds.h"
#include "ui/MenuSystem.h"

namespace {

// W and H are the fixture's surface size in pixels; centre() and the box-edge probes scale the
// menu items' fractional positions and half-sizes by them.
constexpr int W = GlTest::kWidth, H = GlTest::kHeight;
// The only colour in the bar texture, so a button drawn with it reads back as this value within
// expectNear's tolerance.
const Rgba kBar{60, 120, 240, 255};

class MenuDraw : public GlTest {
protected:
    // Each test starts on the menu's first screen, so findByLabel can reach the main screen's
    // buttons; it bails out early when the GL fixture already failed fatally.
    void SetUp() override {
        GlTest::SetUp();
        if (HasFatalFailure()) return;
        menus.link(nullptr, MenuLinks{});
        menus.showFirstScreen();
    }
    void TearDown() override {
        // A name of 0 means makeBarTexture never ran, so there is nothing to delete; the test
        // keeps ownership even though menus.barTexture holds the same name.
        if (barName != 0) glDeleteTextures(1, &barName);
        GlTest::TearDown();
    }

    // Builds a 2 x 2 texture of kBar with nearest filtering, so every sample is exactly kBar
    // whatever texture coordinates the menu uses.
    void makeBarTexture() {
        const unsigned char texel[4] = {kBar.r, kBar.g, kBar.b, kBar.a};
        const unsigned char texels[16] = {texel[0], texel[1], texel[2], texel[3], texel[0], texel[1], texel[2], texel[3],
                                          texel[0], texel[1], texel[2], texel[3], texel[0], texel[1], texel[2], texel[3]};
        glGenTextures(1, &barName);
        glBindTexture(GL_TEXTURE_2D, barName);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
        menus.barTexture = barName;
    }
    // Centre pixel of a widget.
    static std::pair<int, int> centre(const MenuItem& item) {
        // Items store fractions of the view: on a view W pixels wide, x = 0.5 gives pixel W / 2.
        return {static_cast<int>(item.x * W), static_cast<int>(item.y * H)};
    }
    // Alpha is never compared, so Rgba{0, 0, 0, 0} also matches a cleared pixel whose alpha reads
    // 255; 3 per channel absorbs blending rounding.
    static void expectNear(const Rgba& got, const Rgba& want, const char* where) {
        EXPECT_NEAR(got.r, want.r, 3) << where;
        EXPECT_NEAR(got.g, want.g, 3) << where;
        EXPECT_NEAR(got.b, want.b, 3) << where;
    }

    MenuSystem menus;
    GLuint barName = 0;
};

}  // namespace

TEST_F(MenuDraw, MainScreenButtonsShowTheBarAndHoverGreysThem) {
    makeBarTexture();
    clear(0, 0, 0);
    menus.draw(W, H);
    ASSERT_EQ(takeGlError(), static_cast<GLenum>(GL_NO_ERROR));

    const MenuItem& options = *menus.findByLabel("Options");
    const auto [ox, oy] = centre(options);
    expectNear(readPixel(ox, oy), kBar, "Options");
    // Just outside the box, between two buttons, and far from any.
    expectNear(readPixel(ox, oy + static_cast<int>(options.halfHeight * H) + 2), Rgba{0, 0, 0, 0}, "above Options");
    // Half the box width plus 2 pixels lands just past the button's right edge.
    expectNear(readPixel(ox + static_cast<int>(options.halfWidth * W) + 2, oy), Rgba{0, 0, 0, 0}, "right of Options");
    expectNear(readPixel(5, 5), Rgba{0, 0, 0, 0}, "corner");

    // The pointer over the button: grey at 0.9 alpha over black.
    menus.hover(static_cast<float>(ox), static_cast<float>(oy), W, H);
    ASSERT_EQ(menus.highlighted(), &options);
    clear(0, 0, 0);
    menus.draw(W, H);
    // With kBar {60, 120, 240} this gives {27, 54, 108}.
    const Rgba grey{static_cast<uint8_t>(kBar.r * 0.45f), static_cast<uint8_t>(kBar.g * 0.45f),
                    static_cast<uint8_t>(kBar.b * 0.45f), 255};
    expectNear(readPixel(ox, oy), grey, "hovered Options");
    const auto [qx, qy] = centre(*menus.findByLabel("Quit Game"));
    // Hover changes only the highlighted button, so its neighbour still shows the bar colour.
    expectNear(readPixel(qx, qy), kBar, "Quit Game stays as it was");
}

TEST_F(MenuDraw, MissingPicturesLeaveTheSceneVisible) {
    TempFolder empty;  // no Textures/ here
    // With no picture files, all three texture names stay 0.
    menus.loadTextures();
    EXPECT_EQ(menus.barTexture, 0u);
    EXPECT_EQ(menus.borderTexture, 0u);
    EXPECT_EQ(menus.logoTexture, 0u);

    // A blue clear makes any pixel the menu leaves untouched read back blue.
    clear(0, 0, 1);
    menus.draw(W, H);
    expectNear(readPixel(5, 5), Rgba{0, 0, 255, 255}, "scene behind a missing frame");
    expectNear(readPixel(W / 2, H - 20), Rgba{0, 0, 255, 255}, "scene behind a missing logo");
    const auto [cx, cy] = centre(*menus.findByLabel("Creative"));
    // Without the bar texture a button falls back to a plain white box.
    expectNear(readPixel(cx, cy), Rgba{255, 255, 255, 255}, "a plain button box");
}

TEST_F(MenuDraw, FrameLeavesMatricesAndSetsTheDocumentedState) {
    // A non-identity projection and a translated modelview catch a draw that resets the matrices
    // instead of restoring them.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 10, 0, 20, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(1, 2, 3);
    GLfloat projectionBefore[16], modelviewBefore[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projectionBefore);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelviewBefore);
    // These are the opposite of what draw must leave, so the checks below prove draw set each
    // state itself.
    glEnable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);

    menus.draw(W, H);
    GLfloat projectionAfter[16], modelviewAfter[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projectionAfter);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelviewAfter);
    for (int i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(projectionAfter[i], projectionBefore[i]) << i;
        EXPECT_FLOAT_EQ(modelviewAfter[i], modelviewBefore[i]) << i;
    }
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(takeGlError(), static_cast<GLenum>(GL_NO_ERROR));

    // A zero-height view draws nothing sensible but must not fail.
    menus.draw(W, 0);
    EXPECT_EQ(takeGlError(), static_cast<GLenum>(GL_NO_ERROR));
}
