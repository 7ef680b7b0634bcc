// A new campaign from the title menu: the story crawl rises and can be
// skipped to the campaign map.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/GameProcess.h"

namespace {

// Crawl text is (0.9, 0.9, 1): bright, with blue a little above red.
bool isCrawlText(const uint8_t* p) { return p[0] >= 150 && p[0] <= 245 && p[2] >= p[0] + 12 && std::abs(p[0] - p[1]) < 12; }

// The topmost row holding a line of crawl text, or -1. A line of text
// spreads its letters across much of the width; the glowing runners, whose
// light can have the same colour, touch only a few stretches of a row.
int topTextRow(const Screenshot& shot) {
    constexpr int kBucket = 32;
    for (int y = 0; y < shot.height; ++y) {
        std::vector<bool> touched(static_cast<size_t>(shot.width / kBucket + 1), false);
        int count = 0;
        for (int x = 0; x < shot.width; ++x)
            if (isCrawlText(shot.pixel(x, y))) {
                ++count;
                touched[static_cast<size_t>(x / kBucket)] = true;
            }
        if (count >= 20 && std::count(touched.begin(), touched.end(), true) >= 10) return y;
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

bool crawlBackground(const Screenshot& shot) { return darkBluePixels(shot) > shot.width * shot.height / 16 / 2; }

}  // namespace

TEST(StoryCrawl, NewGameRollsTheStoryAndEscapeSkipsIt) {
    GameProcess game;
    ASSERT_TRUE(game.start());
    ASSERT_TRUE(game.waitForWindow()) << game.log();
    ASSERT_TRUE(game.waitForTitle()) << game.log();
    // Main menu: "SinglePlayer", then "New Game" once its screen has slid in
    // (a 950 x 650 window).
    ASSERT_TRUE(game.clickWhenHighlighted(475, 260)) << game.log();
    ASSERT_TRUE(game.clickWhenHighlighted(475, 325)) << game.log();

    ASSERT_TRUE(game.waitForScreen(crawlBackground)) << "no crawl background";
    // The first lines rise into view.
    int firstTop = -1;
    ASSERT_TRUE(game.waitForScreen([&](const Screenshot& shot) {
        firstTop = topTextRow(shot);
        return firstTop >= 0;
    })) << "no crawl text on screen";

    int laterTop = -1;
    EXPECT_TRUE(game.waitForScreen([&](const Screenshot& shot) {
        laterTop = topTextRow(shot);
        return laterTop >= 0 && laterTop < firstTop - 20;
    })) << "the crawl does not rise: " << firstTop << " then " << laterTop;

    game.key("Escape");
    EXPECT_TRUE(game.waitForScreen([](const Screenshot& shot) { return topTextRow(shot) == -1; }))
        << "Escape did not leave the crawl";
    EXPECT_TRUE(game.running());
    EXPECT_EQ(game.stop(), 0) << game.log();
}
