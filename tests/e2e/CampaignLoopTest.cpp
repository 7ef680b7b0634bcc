// The campaign loop with real clicks: a new game, the map, travel to a
// node, saving in slot 1, the briefing and launch; then a second run that
// loads slot 1 and finds the campaign where it was left.
#include <gtest/gtest.h>

#include <thread>

#include "support/GameProcess.h"

namespace {

void pause(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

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

template <typename Pred>
bool waitFor(GameProcess& game, Pred pred, int attempts = 40) {
    for (int i = 0; i < attempts; ++i) {
        const Screenshot shot = game.screenshot();
        if (shot.valid() && pred(shot)) return true;
        pause(250);
    }
    return false;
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
// Menu rows (x 0.5; y 0.6 .. 0.2) and the slot box's caption.
constexpr int kMenuX = 475, kSinglePlayerY = 258, kNewGameY = 322, kSaveGameY = 390, kLoadGameY = 455;
constexpr int kSlot1X = 456, kSlot1Y = 325;
// The briefing's "Launch" button.
constexpr int kLaunchX = 700, kLaunchY = 614;

void openSinglePlayer(GameProcess& game) {
    ASSERT_TRUE(game.waitForWindow()) << game.log();
    ASSERT_TRUE(game.waitForTitle()) << game.log();
    game.click(kMenuX, kSinglePlayerY);
    pause(3000);
}

TEST(CampaignLoop, NewGameToLaunchThenSaveAndLoadSlotOne) {
    GameProcess game;
    ASSERT_TRUE(game.start());
    openSinglePlayer(game);
    game.click(kMenuX, kNewGameY);
    ASSERT_TRUE(waitFor(game, darkBlueScreen)) << "no story crawl";
    game.key("Escape");
    ASSERT_TRUE(waitFor(game, [](const Screenshot& s) { return !darkBlueScreen(s) && redPixelsAround(s, kCentreX, kCentreY) > 20; }))
        << "no map with the destination marker in the middle\n" << game.log();
    EXPECT_EQ(progressLines(game.readFile("cfg/mapProgress.txt")).find("destinationNodeID"), std::string::npos)
        << "a new game writes the default progress";

    // Fly to node 2, then save in slot 1 from the in-game menu.
    game.click(kNode2FromNode1X, kNode2FromNode1Y);
    pause(500);
    game.key("Escape");
    pause(1500);
    game.click(kMenuX, kSaveGameY);
    pause(3000);
    game.click(kSlot1X, kSlot1Y);
    if (!game.waitForFile("cfg/slot1.txt", std::chrono::seconds(5))) game.click(kSlot1X, kSlot1Y);  // still sliding in
    ASSERT_TRUE(game.waitForFile("cfg/slot1.txt")) << game.log();
    const std::string saved = game.readFile("cfg/slot1.txt");
    EXPECT_NE(saved.find("destinationNodeID: 2\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("node:\t3\t1\n"), std::string::npos) << saved;
    pause(1000);

    // The destination launches: briefing, then "Launch" starts the mission.
    game.click(kNode2FromNode1X, kNode2FromNode1Y);
    ASSERT_TRUE(waitFor(game, darkBlueScreen)) << "no briefing\n" << game.log();
    game.click(kLaunchX, kLaunchY);
    EXPECT_TRUE(waitFor(game, [](const Screenshot& s) { return !darkBlueScreen(s); })) << "still on the briefing";
    EXPECT_EQ(game.stop(), 0) << game.log();

    // A second run in the same folder: load slot 1 from the title menu.
    ASSERT_TRUE(game.start());
    openSinglePlayer(game);
    game.click(kMenuX, kLoadGameY);
    pause(3000);
    // On the map the camera is over node 2 now, so node 1 shows below and
    // to the right of the middle. A click that came while the screen was
    // still sliding in is given a second chance.
    const auto node1Seen = [](const Screenshot& s) { return redPixelsAround(s, kNode1FromNode2X, kNode1FromNode2Y) > 20; };
    game.click(kSlot1X, kSlot1Y);
    if (!waitFor(game, node1Seen, 20)) {
        game.click(kSlot1X, kSlot1Y);
        ASSERT_TRUE(waitFor(game, node1Seen)) << "no map around the saved destination\n" << game.log();
    }
    // The saved destination is the node that launches now.
    game.click(kCentreX, kCentreY);
    ASSERT_TRUE(waitFor(game, darkBlueScreen)) << "the loaded destination did not launch\n" << game.log();
    EXPECT_EQ(progressLines(game.readFile("cfg/mapProgress.txt")), progressLines(saved));
    EXPECT_EQ(game.stop(), 0) << game.log();
}

}  // namespace
