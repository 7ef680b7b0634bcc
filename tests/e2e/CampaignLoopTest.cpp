// The campaign loop with real clicks: a new game, the map, travel to a
// node, saving in slot 1, the briefing and launch; then a second run that
// loads slot 1 and finds the campaign where it was left.
#include <gtest/gtest.h>

#include "support/GameProcess.h"
#include "support/MapScreen.h"
#include "support/WindowPlaces.h"

namespace {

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


void openSinglePlayer(GameProcess& game) {
    ASSERT_TRUE(game.waitForWindow()) << game.log();
    ASSERT_TRUE(game.waitForTitle()) << game.log();
    ASSERT_TRUE(game.clickWhenHighlighted(kMenuX, kSinglePlayerY)) << "no SinglePlayer button\n" << game.log();
}

// The map, not the briefing, with the player's node ringed.
bool mapWithPlayerNode(const Screenshot& s) { return !darkBlueScreen(s) && playerNode(s).has_value(); }

TEST(CampaignLoop, NewGameToLaunchThenSaveAndLoadSlotOne) {
    GameProcess game;
    ASSERT_TRUE(game.start());
    openSinglePlayer(game);
    ASSERT_TRUE(game.clickWhenHighlighted(kMenuX, kNewGameY)) << "no New Game button\n" << game.log();
    ASSERT_TRUE(game.waitForScreen(darkBlueScreen)) << "no story crawl";
    game.key("Escape");
    Screenshot map;
    ASSERT_TRUE(game.waitForScreen([&](const Screenshot& s) {
        map = s;
        return mapWithPlayerNode(s);
    })) << "no map with the player's node ringed\n" << game.log();
    // Node 2 is node 1's nearest neighbour on the map.
    const ScreenPoint node1 = *playerNode(map);
    const std::optional<ScreenPoint> node2 = nearestOtherMarker(map, node1);
    ASSERT_TRUE(node2.has_value());
    EXPECT_EQ(progressLines(game.readFile("cfg/mapProgress.txt")).find("destinationNodeID"), std::string::npos)
        << "a new game writes the default progress";

    // Fly to node 2, then save in slot 1 from the in-game menu.
    game.click(node2->x, node2->y);
    game.key("Escape");
    ASSERT_TRUE(game.clickWhenHighlighted(kMenuX, kSaveGameY)) << "no Save Game button\n" << game.log();
    ASSERT_TRUE(game.clickWhenBoxInPlace(kSlot1X, kSlot1Y)) << "no slot 1 box\n" << game.log();
    ASSERT_TRUE(game.waitForFile("cfg/slot1.txt")) << game.log();
    const std::string saved = game.readFile("cfg/slot1.txt");
    EXPECT_NE(saved.find("destinationNodeID: 2\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("node:\t3\t1\n"), std::string::npos) << saved;

    // Saving closes the menu. The destination launches: briefing, then
    // "Launch" starts the mission.
    ASSERT_TRUE(game.waitForScreen([&](const Screenshot& s) { return redPixelsAround(s, node2->x, node2->y) > 20; }))
        << "the map did not come back\n" << game.log();
    game.click(node2->x, node2->y);
    ASSERT_TRUE(game.waitForScreen(darkBlueScreen)) << "no briefing\n" << game.log();
    game.click(kLaunchX, kLaunchY);
    EXPECT_TRUE(game.waitForScreen([](const Screenshot& s) { return !darkBlueScreen(s); })) << "still on the briefing";
    EXPECT_EQ(game.stop(), 0) << game.log();

    // A second run in the same folder: load slot 1 from the title menu.
    ASSERT_TRUE(game.start());
    openSinglePlayer(game);
    ASSERT_TRUE(game.clickWhenHighlighted(kMenuX, kLoadGameY)) << "no Load Game button\n" << game.log();
    ASSERT_TRUE(game.clickWhenBoxInPlace(kSlot1X, kSlot1Y)) << "no slot 1 box\n" << game.log();
    Screenshot loaded;
    ASSERT_TRUE(game.waitForScreen([&](const Screenshot& s) {
        loaded = s;
        return mapWithPlayerNode(s);
    })) << "no map after loading\n" << game.log();
    // The saved destination is the node that launches now.
    const ScreenPoint destination = *playerNode(loaded);
    game.click(destination.x, destination.y);
    ASSERT_TRUE(game.waitForScreen(darkBlueScreen)) << "the loaded destination did not launch\n" << game.log();
    EXPECT_EQ(progressLines(game.readFile("cfg/mapProgress.txt")), progressLines(saved));
    EXPECT_EQ(game.stop(), 0) << game.log();
}

}  // namespace
