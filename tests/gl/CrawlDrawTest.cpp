// The story and credits crawls drawn into a real GL context.
#include "game/GameWorld.h"
#include "math/Random.h"
#include "support/WorldGlFixture.h"
#include "space/MissionFile.h"

namespace {

int countCrawlInk(const std::vector<uint8_t>& rgba) {
    int count = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        if (rgba[i] >= 150 && rgba[i + 2] >= rgba[i] + 12) ++count;
    return count;
}

class CrawlDraw : public WorldGlTest {
protected:
    void SetUp() override {
        WorldGlTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        mode = CreditsCrawl;
        resetGameRandom();
        for (Runner& r : world.art.runners) r = spawnRunner();
    }
};

}  // namespace

TEST_F(CrawlDraw, CreditsRiseFrameByFrameAndEndOnTheMap) {
    readMission(gameFile("Levels/credits.txt"), world.solarSystem);
    ASSERT_FALSE(world.solarSystem.briefing[0].empty());
    // Far enough in that the first lines are on screen.
    world.solarSystem.crawlCounter = 700;
    clear(0, 0, 0);
    world.frameStep();
    world.drawFrame();
    EXPECT_EQ(world.solarSystem.crawlCounter, 701);
    const int inkNow = countCrawlInk(readRegion(0, 0, kWidth, kHeight));
    EXPECT_GT(inkNow, 20) << "no credits text drawn";
    // The background is the dark blue of the crawls.
    const Rgba corner = readPixel(2, 2);
    EXPECT_LT(corner.r, 30);
    EXPECT_GT(corner.b, 10);
    EXPECT_EQ(mode, CreditsCrawl);

    world.solarSystem.crawlCounter = 2100;
    world.frameStep();
    EXPECT_EQ(mode, MissionMap) << "the credits end on the campaign map";
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
}

TEST_F(CrawlDraw, StoryCrawlRunsItsFullLengthWithoutABriefing) {
    mode = StoryCrawl;
    world.solarSystem.clearLevel();
    world.solarSystem.crawlCounter = 2049;
    world.frameStep();  // counter 2050: still rolling
    EXPECT_EQ(mode, StoryCrawl);
    world.frameStep();  // 2051: past the end
    EXPECT_EQ(mode, MissionMap);
}
