// A new campaign from the title menu: the story crawl rises and can be
// skipped to the campaign map.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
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

void pause(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

}  // namespace

TEST(StoryCrawl, NewGameRollsTheStoryAndEscapeSkipsIt) {
    GameProcess game;
    ASSERT_TRUE(game.start());
    ASSERT_TRUE(game.waitForWindow()) << game.log();
    ASSERT_TRUE(game.waitForTitle()) << game.log();
    // Main menu: "SinglePlayer", then, once its screen has slid in, "New
    // Game" (a 950 x 650 window; the title scene behind moves, so wait by time).
    game.click(475, 258);
    pause(3000);
    game.click(475, 322);

    Screenshot first;
    for (int attempt = 0; attempt < 40; ++attempt) {
        first = game.screenshot();
        if (first.valid() && darkBluePixels(first) > first.width * first.height / 16 / 2) break;
        pause(250);
    }
    ASSERT_TRUE(first.valid());
    ASSERT_GT(darkBluePixels(first), first.width * first.height / 16 / 2) << "no crawl background";
    pause(3000);  // the first lines rise into view
    first = game.screenshot();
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
