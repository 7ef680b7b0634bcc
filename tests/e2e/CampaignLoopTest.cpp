// The campaign loop with real clicks: a new game, the map, travel to a
// node, saving in slot 1, the briefing and launch; then a second run that
// loads slot 1 and finds the campaign where it was left.
#include <gtest/gtest.h>

#include "support/GameProcess.h"

namespace {

// The briefing and the crawls sit on a dark blue background; the map and
// the play view do not.
bool darkBlueScreen(const Screenshot& shot) {
    int count = 0, total = 0;
    for (int y = 0; y < shot.height; y += 4)
        for (int x = 0; x < shot.width; x += 4, ++total) {
            const uint8_t* p = shot.pixel(x, y);
            if (p[0] < 20 && p[1] < 20 && p[2] >= 15 && p[2] <= 100) ++count;
        }
    return total > 0 && count > total / 2;
}

// Node markers are red; count red pixels in a box around (cx, cy).
int redPixelsAround(const Screenshot& shot, int cx, int cy, int r = 14) {
    int count = 0;
    for (int y = std::max(0, cy - r); y < std::min(shot.height, cy + r); ++y)
        for (int x = std::max(0, cx - r); x < std::min(shot.width, cx + r); ++x) {
            const uint8_t* p = shot.pixel(x, y);
            if (p[0] > 120 && p[1] < 60 && p[2] < 60) ++count;
        }
    return count;
}

std::string progressLines(const std::string& file) {
    std::string out;
    size_t at = 0;
    while (at < file.size()) {
        const size_t end = file.find('\n', at);
        const std::string line = file.substr(at, end == std::string::npos ? std::string::npos : end - at + 1);
        if (line.rfind("node:", 0) == 0 || line.rfind("destinationNodeID:", 0) == 0) out += line;
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return out;
}

// A 950 x 650 window with a 45 degree view. The map camera looks down at
// the destination from (0, 1700, -350) above it, so the destination is in
// the middle; node 2 lies 200 to the side and 250 ahead of node 1.
constexpr int kCentreX = 475, kCentreY = 325;
constexpr int kNode2FromNode1X = 387, kNode2FromNode1Y = 217;
constexpr int kNode1FromNode2X = 568, kNode1FromNode2Y = 439;
// Centres of the menu rows (x 0.5; y 0.6 .. 0.2) and of slot 1's box.
constexpr int kMenuX = 475, kSinglePlayerY = 260, kNewGameY = 325, kSaveGameY = 390, kLoadGameY = 455;
constexpr int kSlot1X = 456, kSlot1Y = 325;
// The briefing's "Launch" button.
constexpr int kLaunchX = 700, kLaunchY = 614;

void openSinglePlayer(GameProcess& game) {
    ASSERT_TRUE(game.waitForWindow()) << game.log();
    ASSERT_TRUE(game.waitForTitle()) << game.log();
    ASSERT_TRUE(game.clickWhenHighlighted(kMenuX, kSinglePlayerY)) << "no SinglePlayer button\n" << game.log();
}

bool mapAroundNode1(const Screenshot& s) { return !darkBlueScreen(s) && redPixelsAround(s, kCentreX, kCentreY) > 20; }
bool node2Shown(const Screenshot& s) { return redPixelsAround(s, kNode2FromNode1X, kNode2FromNode1Y) > 20; }
// On the map the camera is over node 2 after loading, so node 1 shows below
// and to the right of the middle.
bool node1SeenFromNode2(const Screenshot& s) { return redPixelsAround(s, kNode1FromNode2X, kNode1FromNode2Y) > 20; }

TEST(CampaignLoop, NewGameToLaunchThenSaveAndLoadSlotOne) {
    GameProcess game;
    ASSERT_TRUE(game.start());
    openSinglePlayer(game);
    ASSERT_TRUE(game.clickWhenHighlighted(kMenuX, kNewGameY)) << "no New Game button\n" << game.log();
    ASSERT_TRUE(game.waitForScreen(darkBlueScreen)) << "no story crawl";
    game.key("Escape");
    ASSERT_TRUE(game.waitForScreen(mapAroundNode1)) << "no map with the destination marker in the middle\n"
                                                    << game.log();
    EXPECT_EQ(progressLines(game.readFile("cfg/mapProgress.txt")).find("destinationNodeID"), std::string::npos)
        << "a new game writes the default progress";

    // Fly to node 2, then save in slot 1 from the in-game menu.
    game.click(kNode2FromNode1X, kNode2FromNode1Y);
    game.key("Escape");
    ASSERT_TRUE(game.clickWhenHighlighted(kMenuX, kSaveGameY)) << "no Save Game button\n" << game.log();
    ASSERT_TRUE(game.clickWhenBoxInPlace(kSlot1X, kSlot1Y)) << "no slot 1 box\n" << game.log();
    ASSERT_TRUE(game.waitForFile("cfg/slot1.txt")) << game.log();
    const std::string saved = game.readFile("cfg/slot1.txt");
    EXPECT_NE(saved.find("destinationNodeID: 2\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("node:\t3\t1\n"), std::string::npos) << saved;

    // Saving closes the menu. The destination launches: briefing, then
    // "Launch" starts the mission.
    ASSERT_TRUE(game.waitForScreen(node2Shown)) << "the map did not come back\n" << game.log();
    game.click(kNode2FromNode1X, kNode2FromNode1Y);
    ASSERT_TRUE(game.waitForScreen(darkBlueScreen)) << "no briefing\n" << game.log();
    game.click(kLaunchX, kLaunchY);
    EXPECT_TRUE(game.waitForScreen([](const Screenshot& s) { return !darkBlueScreen(s); })) << "still on the briefing";
    EXPECT_EQ(game.stop(), 0) << game.log();

    // A second run in the same folder: load slot 1 from the title menu.
    ASSERT_TRUE(game.start());
    openSinglePlayer(game);
    ASSERT_TRUE(game.clickWhenHighlighted(kMenuX, kLoadGameY)) << "no Load Game button\n" << game.log();
    ASSERT_TRUE(game.clickWhenBoxInPlace(kSlot1X, kSlot1Y)) << "no slot 1 box\n" << game.log();
    ASSERT_TRUE(game.waitForScreen(node1SeenFromNode2)) << "no map around the saved destination\n" << game.log();
    // The saved destination is the node that launches now.
    game.click(kCentreX, kCentreY);
    ASSERT_TRUE(game.waitForScreen(darkBlueScreen)) << "the loaded destination did not launch\n" << game.log();
    EXPECT_EQ(progressLines(game.readFile("cfg/mapProgress.txt")), progressLines(saved));
    EXPECT_EQ(game.stop(), 0) << game.log();
}

}  // namespace
