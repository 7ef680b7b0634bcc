// The score and item tables drawn into a real GL context over a dark play
// view: the tinted panel, white rows where the layout puts them, and
// nothing drawn once the table is put away.
#include <array>
#include <optional>

#include "game/GameWorld.h"
#include "render/Texture.h"
#include "support/WorldGlFixture.h"
#include "ui/ItemTable.h"
#include "ui/ScoreTable.h"

namespace {
constexpr int kTablesW = 640, kTablesH = 480;

bool isPanel(const uint8_t* p) { return p[2] > 200 && p[0] > 110 && p[0] < 190 && p[1] > 110 && p[1] < 190; }
bool isWhite(const uint8_t* p) { return p[0] > 220 && p[1] > 220 && p[2] > 220; }

// Pixels of a kind in [x0, x1) x [y0, y1), origin bottom-left.
int countIn(const std::vector<uint8_t>& rgba, bool (*kind)(const uint8_t*), int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += kind(&rgba[(static_cast<size_t>(y) * kTablesW + x) * 4]);
    return n;
}

class PlayTablesDraw : public WorldGlTest {
protected:
    void SetUp() override {
        setSurfaceSize(kTablesW, kTablesH);
        WorldGlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        world.setViewport(kTablesW, kTablesH);
        whiteBox = loadTexture(gameFile("Textures/whiteBox.png"));
    }
    std::vector<uint8_t> shown() { return readRegion(0, 0, kTablesW, kTablesH); }

    TextureHandle whiteBox;
};
}  // namespace

TEST_F(PlayTablesDraw, ScoreRowsStandOnThePanelOneUnderTheOther) {
    ASSERT_TRUE(whiteBox);
    const std::array<std::optional<ScoreRow>, 4> slots{std::nullopt, ScoreRow{"Bob", 12}, std::nullopt, ScoreRow{"Cy", 3}};
    clear(0, 0, 0);
    drawScoreTable(scoreTable({"Alice", 7}, slots, kTablesW, kTablesH), world.art.titleFont, whiteBox);
    const auto image = shown();
    const int H = kTablesH;
    // The panel fills 200 .. W - 200 across, 200 .. H - 20 up, and no more.
    EXPECT_TRUE(isPanel(&image[(static_cast<size_t>(300) * kTablesW + 300) * 4]));
    EXPECT_EQ(countIn(image, isPanel, 0, 0, 195, H), 0);
    EXPECT_EQ(countIn(image, isPanel, 0, 0, kTablesW, 195), 0);
    // Texts hang under their line: the player's green row fills H - 70 to
    // H - 60, then Bob and Cy in white 10 pixels apart; nothing further down.
    EXPECT_EQ(countIn(image, isWhite, 250, H - 70, 390, H - 60), 0) << "the player's row is green";
    EXPECT_GT(countIn(image, isWhite, 250, H - 80, 390, H - 70), 3) << "Bob's row";
    EXPECT_GT(countIn(image, isWhite, 250, H - 90, 390, H - 80), 3) << "Cy's row";
    EXPECT_EQ(countIn(image, isWhite, 250, 260, 390, H - 90), 0) << "a row after the last player";
    // The column bar runs down between names and scores.
    EXPECT_TRUE(isWhite(&image[(static_cast<size_t>(300) * kTablesW + 402) * 4]));
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
}

TEST_F(PlayTablesDraw, ThePlayViewShowsATableOnlyWhileItsKeyHasItUp) {
    ASSERT_TRUE(whiteBox);
    world.art.whiteBoxTexture = whiteBox;
    world.player.body.inventory = {{"Red Key", true}, {"Red Key", true}};
    const auto panelShown = [&] {
        clear(0, 0, 0);
        world.drawPlayView();
        const auto image = shown();
        return isPanel(&image[(static_cast<size_t>(300) * kTablesW + 300) * 4]);
    };
    world.editorActive = true;  // no scene: the overlay and the tables alone
    world.menuOpen = false;
    EXPECT_FALSE(panelShown());
    world.pointer.MouseMode = ItemView;
    EXPECT_TRUE(panelShown());
    world.pointer.MouseMode = ScoreView;
    EXPECT_TRUE(panelShown());
    world.pointer.MouseMode = MouseLook;
    EXPECT_FALSE(panelShown());
    world.art.whiteBoxTexture = TextureHandle{};
}
