// The campaign map as a player first meets it, in windows of different
// shapes: the first frame shows every node the player can fly to, the
// player's node and its open neighbours carry their names without hovering,
// and the player's node stands out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "game/CampaignMap.h"
#include "space/MapProgress.h"
#include "space/SceneryDraw.h"
#include "support/GameFolderLinks.h"
#include "support/BuildPaths.h"
#include "support/TempFolder.h"
#include "support/WorldGlFixture.h"

namespace {

namespace fs = std::filesystem;

struct WindowSize {
    int width, height;
};

void PrintTo(const WindowSize& size, std::ostream* out) { *out << size.width << "x" << size.height; }

class MapFirstView : public WorldGlTest, public ::testing::WithParamInterface<WindowSize> {
protected:
    MapFirstView() { setSurfaceSize(GetParam().width, GetParam().height); }

    void SetUp() override {
        WorldGlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const fs::path game = builtGameDir();
        if (!fs::exists(game / "Models/valkorMap.obj") || !fs::exists(game / "Textures/missionMarker.png"))
            GTEST_SKIP() << "game folder not generated";
        linkCampaignMap();
        world.setViewport(W, H);
        glViewport(0, 0, W, H);
        world.glReady = true;
        world.menuOpen = false;
        mode = TitleMenu;
    }
    void TearDown() override {
        releaseScenery(world.solarSystem);
        world.solarSystem.clearLevel();
        WorldGlTest::TearDown();
    }

    // "New Game", then the story crawl skipped to the map.
    void enterNewCampaign() {
        world.newGame();
        ASSERT_EQ(mode, StoryCrawl);
        world.enterMissionMap();
        ASSERT_EQ(mode, MissionMap);
    }
    // A campaign further on, as its progress file has it.
    void enterWithProgress(const std::string& progress) {
        ASSERT_TRUE(writeProgressFile(kMapProgressPath, progress));
        world.enterMissionMap();
        ASSERT_EQ(mode, MissionMap);
    }

    std::vector<uint8_t> draw() {
        world.frameStep();
        world.drawFrame();
        EXPECT_EQ(takeGlError(), static_cast<GLenum>(GL_NO_ERROR));
        return readRegion(0, 0, W, H);
    }
    const uint8_t* at(const std::vector<uint8_t>& image, int x, int y) const {
        return &image[(static_cast<size_t>(y) * static_cast<size_t>(W) + static_cast<size_t>(x)) * 4];
    }
    MissionNode& node(int id) { return *world.solarSystem.findNode(id); }
    MissionNode& playerNode() { return node(world.campaign.destinationNodeID); }

    const int W = GetParam().width, H = GetParam().height;
    TempFolder folder;
};

// Every open node, and the player's node, well inside the window on the
// first frame: for a new campaign, one far on, and one ending at the far side.
TEST_P(MapFirstView, FirstFrameShowsEveryOpenNode) {
    const struct {
        const char* name;
        std::string progress;  // empty: a new campaign
    } cases[] = {
        {"new campaign", ""},
        {"four open", "slotName: \nnode:\t1\t0\nnode:\t2\t0\nnode:\t3\t0\nnode:\t4\t0\ndestinationNodeID: 2\n"},
        {"all open, at the far end",
         "node:\t1\t0\nnode:\t2\t0\nnode:\t3\t0\nnode:\t4\t0\nnode:\t5\t0\nnode:\t6\t0\ndestinationNodeID: 6\n"},
    };
    constexpr int kEdge = 20;  // a node's marker whole, not half cut by the edge
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mode = TitleMenu;
        if (c.progress.empty()) enterNewCampaign();
        else enterWithProgress(c.progress);
        if (HasFatalFailure()) return;
        draw();
        for (const auto& n : world.solarSystem.nodes) {
            if (n->locked != 0 && n->nodeId != world.campaign.destinationNodeID) continue;
            EXPECT_GE(n->screenX, kEdge) << "node " << n->nodeId;
            EXPECT_LT(n->screenX, W - kEdge) << "node " << n->nodeId;
            EXPECT_GE(n->screenY, kEdge) << "node " << n->nodeId;
            EXPECT_LT(n->screenY, H - kEdge) << "node " << n->nodeId;
        }
        // Never nearer than the camera's usual height over the map.
        EXPECT_GE(world.campaign.mapCamera.eye.y, playerNode().position.y + MapCamera::kOffset.y - 1.0f);
    }
}

// The names show without hovering: drawn once as they are and once with the
// names emptied, the pixels that differ are the names, and they sit beside
// the player's node and its open neighbour.
TEST_P(MapFirstView, PlayerNodeAndOpenNeighbourAreNamed) {
    enterNewCampaign();
    world.pointer.VirtualCursor = {0, 0};
    const auto named = draw();
    std::vector<std::string> names;
    for (const auto& n : world.solarSystem.nodes) {
        names.push_back(n->missionName);
        n->missionName.clear();
    }
    const auto bare = draw();
    auto nameNear = [&](const MissionNode& n) {
        int textPixels = 0;  // bright where the bare map is not
        for (int y = std::max(0, n.screenY - 40); y < std::min(H, n.screenY + 40); ++y)
            for (int x = std::max(0, n.screenX - 320); x < std::min(W, n.screenX + 320); ++x) {
                const uint8_t* a = at(named, x, y);
                const uint8_t* b = at(bare, x, y);
                if (a[0] + a[1] + a[2] > 500 && std::abs(a[0] + a[1] + a[2] - b[0] - b[1] - b[2]) > 150)
                    ++textPixels;
            }
        return textPixels;
    };
    EXPECT_GT(nameNear(node(1)), 40) << "the player's node, \"" << names[0] << "\"";
    EXPECT_GT(nameNear(node(2)), 40) << "its open neighbour, \"" << names[1] << "\"";
    // A locked node far from both has no name.
    const MissionNode& far = node(6);
    if (far.screenX >= 0 && far.screenX < W && far.screenY >= 0 && far.screenY < H) {
        EXPECT_EQ(nameNear(far), 0);
    }
}

// A bright ring round the player's node, not a dark ship on a red dot.
TEST_P(MapFirstView, PlayerNodeIsMarkedBrightly) {
    enterNewCampaign();
    world.pointer.VirtualCursor = {0, 0};
    const auto image = draw();
    const MissionNode& home = playerNode();
    constexpr float kRing = 15.5f;
    for (int i = 0; i < 8; ++i) {
        const float a = 0.785398f * static_cast<float>(i);
        const int x = home.screenX + static_cast<int>(std::lround(kRing * std::cos(a)));
        const int y = home.screenY + static_cast<int>(std::lround(kRing * std::sin(a)));
        const uint8_t* p = at(image, x, y);
        EXPECT_GT(p[0], 200) << "at " << x << "," << y;
        EXPECT_GT(p[1], 180) << "at " << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, MapFirstView,
                         ::testing::Values(WindowSize{850, 650}, WindowSize{1600, 650}, WindowSize{600, 900}));

}  // namespace
