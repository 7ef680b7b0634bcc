// The editor view drawn for real over the carrier Valkor-1 from the built
// game folder: its berths, its turrets' guns and its exhausts show as
// markers where picks look for them, the pulse advances once per frame
// step however many views are drawn, and the gizmo stands at the selection.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

#include "config/ProcessSettings.h"
#include "interior/Enemy.h"
#include "interior/InteriorFile.h"
#include "render/Lighting.h"
#include "space/SceneryDraw.h"
#include "support/GameFolderLinks.h"
#include "support/TempFolder.h"
#include "support/WorldGlFixture.h"

namespace {

constexpr int kEditorShotSize = 512;

struct ShotPixel {
    int r = 0, g = 0, b = 0;
};

class EditorViewDraw : public WorldGlTest {
protected:
    void SetUp() override {
        setSurfaceSize(kEditorShotSize, kEditorShotSize);
        WorldGlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (!std::filesystem::exists(gameFile("Models/marker_disk.obj"))) GTEST_SKIP() << "game folder not generated";
        linkGameFolders({"Ships", "Models", "Textures", "Planets", "Levels"});
        saved_ = processSettings;
        processSettings.useShader = 0;
        initRenderer();
        world.setViewport(kEditorShotSize, kEditorShotSize);
        world.glReady = true;
        world.menuOpen = false;
        world.editorActive = true;
        world.player.activity = Piloting;
        SolarSystem& level = world.solarSystem;
        level.setGraphics(true);
        level.sun.position = {-5000, -5000, 0};  // behind the camera: its glow would wash the view out
        carrier = level.addShip("Valkor1.ship", {0, 0, 0});
        ASSERT_NE(carrier, nullptr);
        level.selected = nullptr;
        // Above and to the side, looking down at the carrier's middle.
        world.editor.camera.position = {600, 600, 0};
        world.editor.camera.yaw = 3.0f * 3.14159265f / 2.0f;
        world.editor.camera.pitch = -3.14159265f / 4.0f;
    }
    void TearDown() override {
        releaseEditorArt(world.editorArt);
        releaseScenery(world.solarSystem);
        world.solarSystem.clearLevel();
        processSettings = saved_;
        WorldGlTest::TearDown();
    }

    std::vector<uint8_t> draw(bool step = true) {
        clear(0, 0, 0);
        if (step) world.frameStep();
        world.drawPlayView();
        EXPECT_EQ(takeGlError(), static_cast<GLenum>(GL_NO_ERROR));
        return readRegion(0, 0, kEditorShotSize, kEditorShotSize);
    }
    static ShotPixel at(const std::vector<uint8_t>& image, int x, int y) {
        if (x < 0 || y < 0 || x >= kEditorShotSize || y >= kEditorShotSize) return {};
        const uint8_t* p = &image[(static_cast<size_t>(y) * kEditorShotSize + x) * 4];
        return {p[0], p[1], p[2]};
    }
    // Where the perspective view puts a world point (its lower left corner
    // is at x0 in the four-view layout).
    bool windowPoint(const Vector3& p, int& x, int& y, int x0 = 0) {
        Vector3 w;
        if (!world.editor.view(world.editorScene()).project(p, w)) return false;
        x = x0 + static_cast<int>(w.x);
        y = static_cast<int>(w.y);
        return true;
    }
    // The ships without their hulls, so what shows is the markers alone.
    void hideHulls() {
        for (const auto& ship : world.solarSystem.ships) ship->model = nullptr;
    }

    TempFolder folder;
    ProcessSettings saved_;
    Ship* carrier = nullptr;
};

// The change the markers make near a marker's place, summed over a small
// window: reddish for guns, bluish for berths and exhausts.
ShotPixel markerChangeNear(const std::vector<uint8_t>& with, const std::vector<uint8_t>& without, int x, int y) {
    ShotPixel sum;
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx) {
            const int px = x + dx, py = y + dy;
            if (px < 0 || py < 0 || px >= kEditorShotSize || py >= kEditorShotSize) continue;
            const size_t i = (static_cast<size_t>(py) * kEditorShotSize + px) * 4;
            sum.r += std::abs(with[i] - without[i]);
            sum.g += std::abs(with[i + 1] - without[i + 1]);
            sum.b += std::abs(with[i + 2] - without[i + 2]);
        }
    return sum;
}

TEST_F(EditorViewDraw, TheCarriersBerthsGunsAndExhaustsShowAsMarkersInTheirColours) {
    hideHulls();
    const auto with = draw();
    // The same frame with no markers: set aside, drawn, put back.
    std::vector<std::vector<LevelMarker>> kept;
    for (const auto& ship : world.solarSystem.ships)
        for (auto* list : {&ship->berths, &ship->guns, &ship->exhausts}) kept.push_back(std::exchange(*list, {}));
    const auto without = draw(false);
    size_t k = 0;
    for (const auto& ship : world.solarSystem.ships)
        for (auto* list : {&ship->berths, &ship->guns, &ship->exhausts}) *list = std::move(kept[k++]);

    // Every marker's window point and whether it should look reddish (a gun).
    struct Seen {
        int x = 0, y = 0;
        bool reddish = false;
    };
    std::vector<Seen> seen;
    int carrierMarkers[3] = {0, 0, 0};  // berths, guns, exhausts
    for (const auto& ship : world.solarSystem.ships) {
        const std::vector<LevelMarker>* groups[3] = {&ship->berths, &ship->guns, &ship->exhausts};
        for (int g = 0; g < 3; ++g)
            for (const LevelMarker& marker : *groups[g]) {
                // The frame step keeps each marker's world place as its home.
                EXPECT_LT(length(marker.homePosition - ship->localToWorld(marker.offset)), 1e-3f);
                Seen s;
                ASSERT_TRUE(windowPoint(marker.homePosition, s.x, s.y));
                s.reddish = g == 1;
                seen.push_back(s);
                if (ship.get() == carrier || ship->isTurret) ++carrierMarkers[g];
            }
    }
    EXPECT_EQ(carrierMarkers[0], 2);
    EXPECT_EQ(carrierMarkers[1], 8) << "two guns on each of the four turrets";
    EXPECT_EQ(carrierMarkers[2], 4);
    for (const Seen& s : seen) {
        SCOPED_TRACE(::testing::Message() << "marker at " << s.x << ", " << s.y);
        const ShotPixel d = markerChangeNear(with, without, s.x, s.y);
        EXPECT_GT(d.r + d.g + d.b, 60);
        // The hue tells guns from the rest where no marker of the other kind
        // overlaps (the fighter in the bay has its guns inside the berth).
        bool crowded = false;
        for (const Seen& o : seen)
            crowded = crowded || (o.reddish != s.reddish && std::abs(o.x - s.x) < 16 && std::abs(o.y - s.y) < 16);
        if (crowded) continue;
        if (s.reddish) {
            EXPECT_GT(d.r, d.b);
        } else {
            EXPECT_GT(d.b, d.r);
        }
    }
}

TEST_F(EditorViewDraw, FourViewsAdvanceThePulseOncePerFrameStepAndDrawEveryQuarter) {
    world.fourViews = true;
    std::vector<uint8_t> image;
    for (int frame = 1; frame <= 4; ++frame) {
        image = draw();
        // More paints of the same frame (an expose, a resize) change nothing.
        draw(false);
        draw(false);
        EXPECT_NEAR(world.solarSystem.markerPulse, 1.0f + 0.1f * static_cast<float>(frame), 1e-4f);
        EXPECT_NEAR(world.solarSystem.selectionPhase, 0.1f * static_cast<float>(frame), 1e-4f);
    }
    // Each quarter shows something of the carrier: three wire views and the
    // perspective view at the lower right.
    const int half = kEditorShotSize / 2;
    for (const auto& [x0, y0] : {std::pair{0, half}, std::pair{half, half}, std::pair{0, 0}, std::pair{half, 0}}) {
        int lit = 0;
        for (int y = y0; y < y0 + half; ++y)
            for (int x = x0; x < x0 + half; ++x) {
                const ShotPixel p = at(image, x, y);
                if (p.r + p.g + p.b > 30) ++lit;
            }
        EXPECT_GT(lit, 20) << "quarter at " << x0 << ", " << y0;
    }
}

TEST_F(EditorViewDraw, TheGizmoStandsAtTheSelectionInEitherLayout) {
    SolarSystem& level = world.solarSystem;
    hideHulls();
    Ship* turret = nullptr;  // away from the carrier's origin, where its lights stand until it flies
    for (const auto& ship : level.ships)
        if (ship->isTurret) turret = ship.get();
    ASSERT_NE(turret, nullptr);
    for (const bool four : {false, true}) {
        SCOPED_TRACE(four ? "four views" : "one view");
        world.fourViews = four;
        level.selected = nullptr;
        level.selection.clear();
        const auto nothing = draw();
        level.selected = turret;
        level.selection = {turret};
        level.dragOrigin = turret->position;
        const auto chosen = draw();

        int x = 0, y = 0;
        ASSERT_TRUE(windowPoint(level.dragOrigin, x, y, four ? kEditorShotSize / 2 : 0));
        // The frame step placed the gizmo for the hover where it is drawn.
        EXPECT_NEAR(level.gizmoCentre.x + (four ? kEditorShotSize / 2 : 0), x, 1.0f);
        EXPECT_NEAR(level.gizmoCentre.y, y, 1.0f);
        const ShotPixel centre = at(chosen, x, y);
        EXPECT_GT(centre.r, 200);
        EXPECT_GT(centre.g, 200);
        EXPECT_GT(centre.b, 200);
        // Without a selection only the turret's own gun marks (orange) show there.
        const ShotPixel bare = at(nothing, x, y);
        EXPECT_LT(std::min({bare.r, bare.g, bare.b}), 150) << "no gizmo without a selection";

        // The X handle, red, runs from the centre box to its end.
        const int hx = static_cast<int>(std::lround(level.gizmoCentre.x + 0.6f * (level.gizmoXEnd.x - level.gizmoCentre.x)));
        const int hy = static_cast<int>(std::lround(level.gizmoCentre.y + 0.6f * (level.gizmoXEnd.y - level.gizmoCentre.y)));
        const ShotPixel handle = markerChangeNear(chosen, nothing, hx + (four ? kEditorShotSize / 2 : 0), hy);
        EXPECT_GT(handle.r, 100);
        EXPECT_LT(handle.b, handle.r / 2);

        // Held free, the centre turns green.
        level.freeDrag = 1;
        const ShotPixel held = at(draw(false), x, y);
        level.freeDrag = 0;
        EXPECT_GT(held.g, 200);
        EXPECT_LT(held.r, 60);
    }
}

// The derelict's interior in the editor, its walls set aside so nothing
// hides what the editor adds: the seat, the exit, the docking area and the
// enemies' guns as markers, the enemies back at home.
class InteriorEditorViewDraw : public EditorViewDraw {
protected:
    void SetUp() override {
        EditorViewDraw::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        linkGameFolders({"Enemies"});
        world.player.activity = OnFoot;
        world.interior.modelCache.graphics = true;
        InteriorReadOptions options;
        options.platformListPath.clear();
        ASSERT_TRUE(readInterior(world.interior, "Levels/DerelictInterior.txt", options, &world.player.body));
        ASSERT_EQ(world.interior.enemies.size(), 3u);
        for (const auto& platform : world.interior.platforms) platform->model = nullptr;
    }
    void TearDown() override {
        world.interior.clearLevel();
        EditorViewDraw::TearDown();
    }
    // The editor camera 30 units from target, above and behind it.
    void lookAt(const Vector3& target) {
        const Vector3 eye = target + Vector3{0, 15, -26};
        const Vector3 d = normalised(target - eye);
        world.editor.camera.position = eye;
        world.editor.camera.yaw = std::atan2(d.x, d.z);
        world.editor.camera.pitch = std::asin(d.y);
    }
};

TEST_F(InteriorEditorViewDraw, SeatExitDockingAreaAndEnemyGunsShowAsMarkers) {
    ShipInterior& interior = world.interior;
    Enemy& soldier = *interior.enemies[0];
    soldier.position = soldier.homePosition + Vector3{5, 0, 0};  // it wandered off in play
    struct Case {
        const char* what;
        Vector3 at;
        GameBase* moved;  // taken far away for the frame without the marker
        int hue;          // 0 any change, 1 greenish, 2 bluish
    };
    const LevelMarker& gun = *soldier.guns[0];
    interior.pilotMarker.position = {0, -6, 0};  // the file keeps the seat out of the way
    const Case cases[] = {
        {"exit", interior.exitMarker.position, &interior.exitMarker, 1},
        {"seat", interior.pilotMarker.position, &interior.pilotMarker, 2},
        {"docking area", interior.dockingAreas[0]->position, interior.dockingAreas[0].get(), 2},
        {"soldier's gun", soldier.homePosition + soldier.toWorld(gun.offset), &soldier, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lookAt(c.at);
        const auto with = draw();
        const Vector3 kept = c.moved->position;
        c.moved->position = kept + Vector3{0, 1000, 0};
        const auto without = draw(false);
        c.moved->position = kept;
        int x = 0, y = 0;
        ASSERT_TRUE(windowPoint(c.at, x, y));
        const ShotPixel d = markerChangeNear(with, without, x, y);
        EXPECT_GT(d.r + d.g + d.b, 60);
        if (c.hue == 1) {
            EXPECT_GT(d.g, std::max(d.r, d.b));
        } else if (c.hue == 2) {
            EXPECT_GT(d.b, d.r);
        }
    }
    // The frame step put the soldier back at home and its gun's mark with it.
    EXPECT_LT(length(soldier.position - soldier.homePosition), 1e-4f);
    EXPECT_LT(length(gun.homePosition - (soldier.homePosition + soldier.toWorld(gun.offset))), 1e-4f);
}

}  // namespace
