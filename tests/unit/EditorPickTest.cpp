// Picking in the editor: the toggle of a second click, mission nodes that
// win over nearer ships, the rectangle's threshold, and the gizmo's handles.
// The levels are built from the game's own ship files.
#include <gtest/gtest.h>

#include <cmath>

#include "editor/EditorPick.h"
#include "editor/Gizmo.h"
#include "editor/LevelEditor.h"
#include "interior/ShipInterior.h"
#include "math/Random.h"
#include "space/SolarSystem.h"
#include "support/GameFolderLinks.h"
#include "support/TempFolder.h"

#include "InGameFolder.h"

namespace {

constexpr int kWidth = 800, kHeight = 600;

// A solar system with ships from the shipped files, seen by the editor
// camera from the origin looking down +z.
class EditorPick : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kGame / "Ships/pirateFighter.ship")) GTEST_SKIP() << "no generated game folder";
        linkGameFolders({"Ships", "Models", "Textures"});
        resetGameRandom();
    }
    EditorScene scene() {
        EditorScene s{level, interior};
        s.width = kWidth;
        s.height = kHeight;
        return s;
    }
    Ship& shipAt(const Vector3& where) {
        Ship* ship = level.addShip("pirateFighter.ship", where);
        EXPECT_NE(ship, nullptr);
        return *ship;
    }
    void clickCentre() { editor.selectAt(scene(), kWidth / 2, kHeight / 2); }

    TempFolder folder;
    SolarSystem level;
    ShipInterior interior;
    LevelEditor editor;
};

TEST_F(EditorPick, ASecondClickOnTheSelectedShipLetsItGo) {
    Ship& ship = shipAt({0, 0, 60});
    level.pickFilter = PickPlatformsOrShips;  // its mounts would stand in front of the hull
    clickCentre();
    EXPECT_EQ(level.selected, &ship);
    EXPECT_EQ(level.selection, std::vector<GameBase*>{&ship});
    EXPECT_TRUE(level.selectionChanged());
    EXPECT_EQ(level.dragOrigin, ship.homePosition);

    clickCentre();
    EXPECT_EQ(level.selected, nullptr);
    EXPECT_TRUE(level.selection.empty());
    clickCentre();  // and a third takes it again
    EXPECT_EQ(level.selected, &ship);

    // Empty space clears everything.
    editor.selectAt(scene(), 5, 5);
    EXPECT_EQ(level.selected, nullptr);
    EXPECT_TRUE(level.selection.empty());
    EXPECT_EQ(level.dragOrigin, (Vector3{}));
}

TEST_F(EditorPick, ShiftAddsAndTakesOutWithoutDroppingTheSelectedOne) {
    Ship& near = shipAt({0, 0, 60});
    Ship& right = shipAt({-30, 0, 120});  // -x is to the right looking down +z
    level.pickFilter = PickPlatformsOrShips;
    clickCentre();
    Vector3 at;
    ASSERT_TRUE(editor.view(scene()).project(right.position, at));
    editor.keyDown(LevelEditor::kShiftKey, false);
    editor.selectAt(scene(), static_cast<int>(at.x), kHeight - static_cast<int>(at.y));
    EXPECT_EQ(level.selection, (std::vector<GameBase*>{&near, &right}));
    EXPECT_EQ(level.selected, &right);
    clickCentre();  // Shift-click on the other one: out of the list, selected stays
    EXPECT_EQ(level.selection, std::vector<GameBase*>{&right});
    EXPECT_EQ(level.selected, &right);
    editor.keyUp(LevelEditor::kShiftKey);
    EXPECT_FALSE(editor.held().shift);
}

TEST_F(EditorPick, AMissionNodeWinsOverANearerShip) {
    shipAt({0, 0, 80});
    MissionNode* node = level.addNode({0, 0, 400}, "Levels/mission1.mission", "Relay");
    clickCentre();
    EXPECT_EQ(level.selected, node);
    EXPECT_EQ(level.linkEnd, node);
    EXPECT_EQ(level.linkStart, nullptr);

    // Shift makes it the start of a link and selects nothing more.
    level.selection.clear();
    level.selected = level.previousSelected = nullptr;
    editor.keyDown(LevelEditor::kShiftKey, false);
    clickCentre();
    EXPECT_EQ(level.linkStart, node);
    EXPECT_EQ(level.linkEnd, node);
    EXPECT_NE(level.selected, node);  // Shift only marks the link; the ship is picked as usual
    EXPECT_NE(level.selected, nullptr);
}

TEST_F(EditorPick, TheFilterLimitsWhatAClickFinds) {
    Ship& ship = shipAt({0, 0, 60});
    LevelEditor::setPickFilter(scene(), 9);  // no such item
    EXPECT_EQ(level.pickFilter, PickAll);
    LevelEditor::setPickFilter(scene(), PickLightsOrTriggers);
    clickCentre();
    EXPECT_EQ(level.selected, nullptr);
    level.pickFilter = PickPlatformsOrShips;
    clickCentre();
    EXPECT_EQ(level.selected, &ship);
    // The markers filter finds one of its mounts, and the gizmo stands on it.
    level.pickFilter = PickMarkers;
    level.selection.clear();
    level.previousSelected = nullptr;
    Vector3 gunAt;
    ASSERT_TRUE(editor.view(scene()).project(ship.localToWorld(ship.guns[0].offset), gunAt));
    editor.selectAt(scene(), static_cast<int>(gunAt.x), kHeight - static_cast<int>(gunAt.y));
    ASSERT_NE(level.selected, nullptr);
    EXPECT_NE(level.selected, &ship);
    EXPECT_LT(length(level.dragOrigin - ship.position), length(ship.boundsMax - ship.boundsMin));
}

TEST_F(EditorPick, ARectangleNeedsMoreThanFivePixelsOnBothAxes) {
    Ship& ship = shipAt({0, 0, 200});
    const EditorView view = editor.view(scene());
    // One corner of the ship's box, where the rectangle is drawn around.
    Vector3 corner;
    ASSERT_TRUE(view.project(ship.position + ship.boundsMax, corner));
    const struct {
        float halfX, halfY;
        bool selects;
    } cases[] = {{3.0f, 3.0f, true}, {2.5f, 3.0f, false}, {3.0f, 2.5f, false}, {40.0f, 40.0f, true}};
    for (const auto& c : cases) {
        level.selection.clear();
        level.selected = nullptr;
        level.pressPosition = corner - Vector3{c.halfX, c.halfY, 0};
        level.dragPosition = corner + Vector3{c.halfX, c.halfY, 0};
        selectInRectangle(level, view);
        EXPECT_EQ(level.selected == &ship, c.selects) << c.halfX * 2 << " by " << c.halfY * 2 << " pixels";
    }
}

TEST_F(EditorPick, APressAndReleaseSelectsWhatTheRectangleHolds) {
    Ship& a = shipAt({10, 0, 200});
    Ship& b = shipAt({-10, 0, 200});
    Ship* turret = level.addShip("turret.ship", {0, 0, 200});
    ASSERT_NE(turret, nullptr);
    turret->isTurret = 1;
    level.addNode({0, 10, 200}, "", "");
    // Press in the empty corner, drag across the view, let go.
    editor.selectAt(scene(), 2, 2);
    editor.dragBy(scene(), -(kWidth - 4), -(kHeight - 4), kWidth - 2, kHeight - 2);
    editor.hoverAt(scene(), kWidth - 2, kHeight - 2);
    EXPECT_EQ(level.selection, (std::vector<GameBase*>{&a, &b}));  // no turret, no node
    EXPECT_EQ(level.dragOrigin, (Vector3{0, 0, 200}));
    EXPECT_EQ(level.pressPending, 0);
}

TEST_F(EditorPick, TheRotateToolTurnsAShipByItsFrame) {
    Ship& ship = shipAt({0, 0, 60});
    LevelEditor::setTransformMode(scene(), 4);
    EXPECT_EQ(interior.transformMode, 4);  // the tool is the same on both levels
    level.selected = &ship;
    level.selection = {&ship};
    level.axisLockY = 1;  // the Y handle held: a yaw
    const Vector3 forward = ship.forward;
    editor.dragBy(scene(), 1, 0, kWidth / 2, kHeight / 2);
    EXPECT_NEAR(dot(ship.forward, forward), std::cos(ship.rotationSpeed), 1e-5f);
    EXPECT_GT(length(ship.forward - forward), 1e-4f);
    EXPECT_NEAR(dot(ship.up, Vector3{0, 1, 0}), 1.0f, 1e-5f);
    EXPECT_EQ(ship.rotation, (Vector3{}));
    EXPECT_EQ(ship.homeForward, ship.forward);  // a restart keeps the new heading
}

TEST(EditorGizmo, HoverFindsTheHandleUnderThePointer) {
    GizmoScreen g;
    g.centre = {100, 100, 0};
    g.xEnd = {160, 90, 0};
    g.yEnd = {100, 170, 0};
    g.zEnd = {60, 80, 0};
    const struct {
        float x, c;
        int expected;  // 0 none, 1 x, 2 y, 3 z, 4 free
    } cases[] = {{104, 96, 4}, {108, 140, 2}, {111, 140, 0}, {150, 88, 1}, {70, 85, 3}, {300, 300, 0}};
    for (const auto& c : cases) {
        const GizmoLocks l = gizmoHoverLocks(g, c.x, c.c);
        const int found = l.free ? 4 : l.x ? 1 : l.y ? 2 : l.z ? 3 : 0;
        EXPECT_EQ(found, c.expected) << c.x << ", " << c.c;
    }
}

TEST(EditorGizmo, DragStepsFollowTheHandleAndTheCamerasSide) {
    GizmoLocks x;
    x.x = 1;
    EXPECT_EQ(gizmoDragStep(x, 2, 1, 0.0f, false).a, 40);  // facing +z: cos > 0
    EXPECT_EQ(gizmoDragStep(x, 2, 1, 3.14159f, false).a, -40);
    EXPECT_EQ(gizmoDragStep(x, 2, 1, 0.0f, true).a, 200);  // the mission map: five times as far
    GizmoLocks z;
    z.z = 1;
    EXPECT_EQ(gizmoDragStep(z, 1, 0, 0.0f, false).a, -20);
    EXPECT_EQ(gizmoDragStep(z, 1, 0, 4.7f, false).kind, 3);
    EXPECT_EQ(gizmoDragStep(z, 1, 0, 4.7f, false).a, 20);
    EXPECT_EQ(gizmoDragStep(GizmoLocks{}, 5, 5, 0.0f, false).kind, 0);  // no handle: nothing moves
}

TEST(EditorCameraRules, OrbitWrapsAndStopsZoomAndFlyMoveAlongTheView) {
    EditorCamera camera;
    orbitEditorCamera(camera, -0.5f, 2.0f);
    EXPECT_NEAR(camera.yaw, 6.28318f - 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(camera.pitch, EditorCamera::kPitchLimit);
    camera = {};
    zoomEditorCamera(camera, 2.0f);
    EXPECT_EQ(camera.position, (Vector3{0, 0, 2}));
    EditorFlyKeys keys;
    keys.forward = keys.shift = true;
    flyEditorCamera(camera, keys, true);
    EXPECT_EQ(camera.position, (Vector3{0, 0, 10}));  // 4, doubled
    keys = {};
    keys.right = keys.space = true;
    flyEditorCamera(camera, keys, false);
    EXPECT_EQ(camera.position, (Vector3{-0.5f, 0, 10}));
}

}  // namespace
