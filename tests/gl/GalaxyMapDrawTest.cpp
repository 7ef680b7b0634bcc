// The galaxy map drawn in a real context with the game's glow textures:
// systems land where the hover looks for them, links join them, the ship's
// mark sits on the system the player is in, and the views keep to their frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "render/Texture.h"
#include "support/BuildPaths.h"
#include "support/GlFixture.h"
#include "world/GalaxyMap.h"
#include "world/GalaxyMapDraw.h"

namespace {

class GalaxyMapDraw : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const std::filesystem::path textures = std::filesystem::path(builtGameDir()) / "Textures";
        art.nodeGlow = loadTexture((textures / "BigGlow3.bmp").string(), TextureMode::linear);
        art.shipGlow = loadTexture((textures / "HardGlow2.bmp").string(), TextureMode::linear);
        if (!art.nodeGlow || !art.shipGlow) GTEST_SKIP() << "game folder not generated";
        // 0 green, the player's; 1 blue to the right; 2 grey up left; 3 green, unlinked.
        GalaxyData nodes;  // server units: the map scales them by 0.1
        nodes.nodes = {{0, 0, 0.04f, 1}, {3, 0, 0.04f, 2}, {-2, 3, 0.04f, 0}, {-3, -3, 0.04f, 1}};
        map.apply(nodes);
        GalaxyData links;
        links.links = true;
        links.linkRecords = {{0, 1}, {0, 2}};
        map.apply(links);
        map.enterNode(0);
    }
    void TearDown() override {
        releaseTexture(art.nodeGlow);
        releaseTexture(art.shipGlow);
        GlTest::TearDown();
    }

    // Drawn over a mid grey, so the darkened map shows against what is outside it.
    void draw(const GalaxyMapView& view) {
        clear(0.5f, 0.5f, 0.5f);
        drawGalaxyMap(map, view, {0, 0, 0}, art);
        EXPECT_EQ(takeGlError(), static_cast<GLenum>(GL_NO_ERROR));
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[2], kWidth) << "the whole view is restored for what is drawn next";
        EXPECT_EQ(viewport[3], kHeight);
    }
    Rgba at(const GalaxyMapView& view, const Vector3& mapPosition) {
        const MapPoint p = projectGalaxyPoint(view, mapPosition);
        return readPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // The most of `measure` a few pixels around a point: a one-pixel line or
    // the small map's tiny glows need not fall on the rounded centre.
    template <typename Measure>
    int mostAround(const GalaxyMapView& view, const Vector3& mapPosition, Measure measure) {
        const MapPoint p = projectGalaxyPoint(view, mapPosition);
        int best = 0;
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx)
                best = std::max(best, measure(readPixel(static_cast<int>(p.x) + dx, static_cast<int>(p.y) + dy)));
        }
        return best;
    }
    int whiteAround(const GalaxyMapView& view, const Vector3& p) {
        return mostAround(view, p, [](Rgba c) { return std::min({+c.r, +c.g, +c.b}); });
    }
    int blueAround(const GalaxyMapView& view, const Vector3& p) {
        return mostAround(view, p, [](Rgba c) { return +c.b; });
    }

    GalaxyMap map;
    GalaxyMapArt art;
};

TEST_F(GalaxyMapDraw, LargeViewShowsSystemsLinksAndTheShipsMark) {
    const GalaxyMapView view{kWidth, kHeight, true, 0, 0};
    draw(view);

    const Rgba green = at(view, map.nodeAt(3)->position);
    const Rgba blue = at(view, map.nodeAt(1)->position);
    const Rgba grey = at(view, map.nodeAt(2)->position);
    const Rgba current = at(view, map.nodeAt(0)->position);
    EXPECT_GT(green.g, 200);
    EXPECT_LT(green.b, 120);
    EXPECT_GT(blue.b, 200);
    EXPECT_LT(blue.g, 120);
    EXPECT_GT(grey.r, 30);
    EXPECT_LT(grey.g, 120);
    EXPECT_GT(current.b, green.b + 100) << "the ship's blue mark lies on the player's green system";

    // The links show halfway along; none was sent to node 3.
    EXPECT_GT(whiteAround(view, {0.15f, 0, 0}), 150);
    EXPECT_GT(whiteAround(view, {-0.1f, 0.15f, 0}), 150);
    EXPECT_LT(whiteAround(view, {-0.15f, -0.15f, 0}), 100);

    // Inside the frame the grey is darkened; the corner outside keeps it.
    const Rgba inside = at(view, {0.2f, -0.3f, 0});
    EXPECT_NEAR(inside.r, 64, 8);
    EXPECT_NEAR(readPixel(1, 1).r, 128, 2);
}

TEST_F(GalaxyMapDraw, SmallViewSitsInTheLowerRightAndNothingShowsWithoutASystem) {
    const GalaxyMapView view{kWidth, kHeight, false, 0, 0};
    draw(view);
    const MapPoint current = projectGalaxyPoint(view, map.nodeAt(0)->position);
    EXPECT_GT(current.x, kWidth / 2);
    EXPECT_LT(current.y, kHeight / 2);
    EXPECT_GT(blueAround(view, map.nodeAt(0)->position), 200);
    EXPECT_GT(blueAround(view, map.nodeAt(1)->position), 200);
    EXPECT_NEAR(readPixel(kWidth / 4, kHeight * 3 / 4).r, 128, 2) << "the rest of the view is left alone";

    map.currentNode.reset();
    draw(view);
    EXPECT_NEAR(blueAround(view, map.nodeAt(1)->position), 128, 2);
    EXPECT_NEAR(whiteAround(view, {0.15f, 0, 0}), 128, 2);
}

}  // namespace
