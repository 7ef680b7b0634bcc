// The interior's play view with a real context: a block behind a wall is
// left out through its occlusion query and comes back one frame after the
// wall has gone; with queries off in the settings everything is drawn every
// frame; a glow whose centre is hidden vanishes whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "config/ProcessSettings.h"
#include "interior/InteriorDraw.h"
#include "interior/InteriorFile.h"
#include "interior/ShipInterior.h"
#include "render/Lighting.h"
#include "render/OcclusionQuery.h"
#include "support/GameFolderLinks.h"
#include "support/GlFixture.h"
#include "support/InteriorFrame.h"
#include "support/TempFolder.h"
#include "../unit/ShipFixture.h"

namespace {

// Eye at the origin looking down -z; a block at z -20 hidden by a wall at
// z -10 (the block first in the list, so only a test against the finished
// scene can find it hidden); a white light at the eye.
const char* kRoom =
    "Models:\n"
    "Models/block.obj\n"
    "Models/wall.obj\n"
    "Platforms:\n"
    "0\t0\t0\t-20\t0\t0\t0\t1\t1\t1\t1\t1\t1\t0\n"
    "1\t0\t0\t-10\t0\t0\t0\t1\t1\t1\t1\t1\t1\t0\n"
    "Lights:\n"
    "0\t0\t0\t0\t0\t0\t0\t0\t1\t1\t1\n";

bool litPixel(const Rgba& p) { return p.r + p.g + p.b > 30; }

class InteriorDraw : public InteriorGlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (HasFatalFailure()) return;
        useFixedPipeline({"Textures", "Programs"});
        writeText("Models/block.obj", boxObj(1.0f, 1.0f, 1.0f));
        writeText("Models/wall.obj", boxObj(3.0f, 3.0f, 0.25f));
        ASSERT_TRUE(readRoom(kRoom));
        ASSERT_EQ(interior.platforms.size(), 2u);
        block = interior.platforms[0].get();
        wall = interior.platforms[1].get();
        prepareInteriorDrawState(state);
        view.eye = {0, 0, 0};
        view.viewDirection = {0, 0, -1};
    }

    Platform* block = nullptr;
    Platform* wall = nullptr;
};

}  // namespace

TEST_F(InteriorDraw, APlatformBehindAWallIsSkippedAndReturnsOneFrameAfterItShows) {
    if (!OcclusionQuery::supported()) GTEST_SKIP() << "no occlusion queries on this driver";
    view.queriesEnabled = true;
    drawFrame();  // no answers yet: both drawn
    EXPECT_TRUE(litPixel(centre()));
    EXPECT_EQ(block->visibleSamples, 1);
    drawFrame();
    EXPECT_EQ(block->visibleSamples, 0);  // hidden by the wall drawn after it
    EXPECT_GT(wall->visibleSamples, 0);

    wall->position = {0, 0, 50};  // behind the eye
    drawFrame();
    EXPECT_FALSE(litPixel(centre())) << "still skipped: its box was hidden last frame";
    drawFrame();
    EXPECT_GT(block->visibleSamples, 0);
    EXPECT_TRUE(litPixel(centre())) << "drawn again one frame after its box showed";

    // An invisible platform is never drawn, queries or not.
    block->visible = 0;
    drawFrame();
    EXPECT_FALSE(litPixel(centre()));
}

TEST_F(InteriorDraw, WithQueriesOffEverythingDrawsEveryFrame) {
    view.queriesEnabled = false;
    for (int frame = 0; frame < 3; ++frame) drawFrame();
    EXPECT_EQ(block->visibleSamples, 1);
    EXPECT_FALSE(block->query.valid());
    wall->position = {0, 0, 50};
    drawFrame();
    EXPECT_TRUE(litPixel(centre())) << "shown in the first frame the wall is gone";
}

// The glow (radius 20 at z -20) is far wider than the wall (half-size 3 at
// z -10): a pixel halfway to the edge sees only glow.
TEST_F(InteriorDraw, ABloomWhoseCentreIsHiddenVanishesWhole) {
    if (!OcclusionQuery::supported()) GTEST_SKIP() << "no occlusion queries on this driver";
    ASSERT_TRUE(state.glowTexture);
    block->visible = 0;
    interior.lights[0]->colour = {0, 0, 0};  // only the glow lights anything
    auto& bloom = *static_cast<lightBloom*>(interior.addLight(2));
    bloom.setPosition(0, 0, -20);
    bloom.radius = 20.0f;
    const int side = kWidth / 2 + kWidth / 5, mid = kHeight / 2;
    view.queriesEnabled = true;

    drawFrame();  // no answer yet: drawn behind the wall, around it
    EXPECT_TRUE(litPixel(readPixel(side, mid)));
    drawFrame();
    EXPECT_FALSE(litPixel(readPixel(side, mid))) << "centre hidden: no glow at all";

    wall->position = {0, 0, 50};
    drawFrame();  // last frame's answer still says hidden
    EXPECT_FALSE(litPixel(readPixel(side, mid)));
    drawFrame();
    EXPECT_TRUE(litPixel(readPixel(side, mid)));

    // Seen last frame, it shines through the wall put back in front of it
    // (the wall, skipped while it was behind the eye, shows a frame late).
    wall->position = {0, 0, -10};
    drawFrame();
    drawFrame();
    ASSERT_GT(wall->visibleSamples, 0);
    const Rgba throughWall = centre();
    drawFrame();
    const Rgba hidden = centre();
    EXPECT_GT(throughWall.r + throughWall.g + throughWall.b, hidden.r + hidden.g + hidden.b + 30);

    // Without queries the glow is depth-tested: around the wall only.
    view.queriesEnabled = false;
    drawFrame();
    EXPECT_TRUE(litPixel(readPixel(side, mid)));
    EXPECT_EQ(centre(), hidden);
}
