// A new campaign from the title menu: the story crawl rises and can be
// skipped to the campaign map.
#include <gtest/gtest.h>

#include <thread>

#include "support/GameProcess.h"

namespace {

// Crawl text is (0.9, 0.9, 1): bright, with blue a little above red.
bool isCrawlText(const uint8_t* p) { return p[0] >= 150 && p[0] <= 245 && p[2] >= p[0] + 12 && std::abs(p[0] - p[1]) < 12; }

// The topmost row holding crawl text, or -1.
int topTextRow(const Screenshot& shot) {
    for (int y = 0; y < shot.height; ++y) {
        int count = 0;
        for (int x = 0; x < shot.width; ++x) count += isCrawlText(shot.pixel(x, y));
        if (count >= 3) return y;
    }
    return -1;
}

int darkBluePixels(const Screenshot& shot) {
    int count = 0;
    for (int y = 0; y < shot.height; y += 4)
        for (int x = 0; x < shot.width; x += 4) {
            const uint8_t* p = shot.pixel(x, y);
            if (p[0] < 20 && p[1] < 20 && p[2] >= 15 && p[2] <= 100) ++count;
        }
    return count;
}

void pause(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

}  // namespace

TEST(StoryCrawl, NewGameRollsTheStoryAndEscapeSkipsIt) {
    GameProcess game;
    ASSERT_TRUE(game.start());
    ASSERT_TRUE(game.waitForWindow()) << game.log();
    ASSERT_TRUE(game.waitForTitle()) << game.log();
    ASSERT_TRUE(game.waitForStillFrame());
    // Main menu: "SinglePlayer", then its "New Game" (a 950 x 650 window).
    game.click(475, 258);
    ASSERT_TRUE(game.waitForStillFrame());
    game.click(475, 322);
    pause(3000);

    const Screenshot first = game.screenshot();
    ASSERT_TRUE(first.valid());
    EXPECT_GT(darkBluePixels(first), first.width * first.height / 16 / 2) << "no crawl background";
    const int firstTop = topTextRow(first);
    ASSERT_GE(firstTop, 0) << "no crawl text on screen";

    pause(2500);
    const int laterTop = topTextRow(game.screenshot());
    ASSERT_GE(laterTop, 0);
    EXPECT_LT(laterTop, firstTop - 20) << "the crawl does not rise";

    game.key("Escape");
    pause(1500);
    EXPECT_EQ(topTextRow(game.screenshot()), -1) << "Escape did not leave the crawl";
    EXPECT_TRUE(game.running());
    EXPECT_EQ(game.stop(), 0) << game.log();
}
