// The campaign map drawn for real: nodes land where mapClick looks for
// them, open nodes are brighter than locked ones, routes join nodes, and a
// hovered node gets its label box.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/CampaignMap.h"
#include "support/GameFolderLinks.h"
#include "support/TempFolder.h"
#include "support/WorldGlFixture.h"
#include "space/SceneryDraw.h"
#include "support/BuildPaths.h"

namespace {

namespace fs = std::filesystem;

class MapDraw : public WorldGlTest {
protected:
    void SetUp() override {
        WorldGlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const fs::path game = builtGameDir();
        if (!fs::exists(game / "Models/valkorMap.obj") || !fs::exists(game / "Textures/missionMarker.png"))
            GTEST_SKIP() << "game folder not generated";
        linkCampaignMap();
        world.glReady = true;
        world.menuOpen = false;
        mode = TitleMenu;
        world.enterMissionMap();
        ASSERT_EQ(mode, MissionMap);
    }
    void TearDown() override {
        releaseScenery(world.solarSystem);
        world.solarSystem.clearLevel();
        WorldGlTest::TearDown();
    }
    std::vector<uint8_t> draw() {
        clear(0, 0, 0);
        world.frameStep();
        world.drawMapView();
        EXPECT_EQ(takeGlError(), static_cast<GLenum>(GL_NO_ERROR));
        return readRegion(0, 0, kWidth, kHeight);
    }
    static const uint8_t* at(const std::vector<uint8_t>& image, int x, int y) {
        return &image[(static_cast<size_t>(y) * kWidth + x) * 4];
    }
    MissionNode& node(int id) { return *world.solarSystem.findNode(id); }

    TempFolder folder;
};

TEST_F(MapDraw, NodesAreDrawnWhereClicksFindThem) {
    world.pointer.VirtualCursor = {0, 0};  // the map's cursor away from the nodes
    const auto image = draw();
    // The first view frames the open nodes, 1 and 2, about the middle.
    EXPECT_NEAR((node(1).screenX + node(2).screenX) / 2, kWidth / 2, 2);
    EXPECT_NEAR((node(1).screenY + node(2).screenY) / 2, kHeight / 2, 2);
    // The map ship sits on node 1; node 2 is open too, node 7 beside node 1
    // still locked (the names' boxes may cover nodes further off).
    const uint8_t* open = at(image, node(2).screenX, node(2).screenY);
    const uint8_t* locked = at(image, node(7).screenX, node(7).screenY);
    EXPECT_GT(open[0], 150);
    EXPECT_LT(open[1], 60);
    EXPECT_GT(locked[0], 40);
    EXPECT_LT(locked[0], open[0] * 3 / 4) << "a locked node is darker";

    // The route from node 1 to node 2 shows halfway between them.
    const int mx = (node(1).screenX + node(2).screenX) / 2, my = (node(1).screenY + node(2).screenY) / 2;
    const uint8_t* route = at(image, mx, my);
    EXPECT_GT(route[0] + route[1] + route[2], 60);

    // A click where node 2 was drawn flies there.
    world.mapClick(node(2).screenX, kHeight - node(2).screenY, true);
    EXPECT_EQ(world.campaign.destinationNodeID, 2);
}

TEST_F(MapDraw, HoveredNodeGetsItsLabelBox) {
    draw();
    const int x = node(1).screenX, y = node(1).screenY;
    world.mapClick(x, kHeight - y, false);
    ASSERT_EQ(node(1).hovered, 1);
    const auto image = draw();
    const uint8_t* label = at(image, x + 2, y + 11);  // left of the name
    EXPECT_GT(label[0], 150);
    EXPECT_LT(label[1], 40);
    // "Click To Launch" box under it, on the destination.
    const uint8_t* launch = at(image, x + 2, y - 20);
    EXPECT_GT(launch[0], 150);
}

}  // namespace
