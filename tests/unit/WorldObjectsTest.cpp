// The shared rules of level objects: the box tests with their fixed face
// order, campaign-map links, light pulses, the nearest-lights choice and
// the editor drag.
#include <gtest/gtest.h>

#include <cmath>

#include "interior/ShipInterior.h"
#include "math/Random.h"
#include "space/SolarSystem.h"
#include "ShipFixture.h"

namespace {

TEST(SegmentHitsBoxTest, FacesAreTriedInTheirFixedOrder) {
    GameBase box;  // +-1 around homePosition
    box.setPosition(10, 0, 0);
    struct Case {
        Vector3 start, end;
        float t;
        const char* why;
    };
    // The result is the distance along the segment's unit direction from start. From x 0 to x 20
    // the x-min face at 9 is 9 away; going back from x 20 it is 11; from x 12 the same face is 3
    // behind, giving -3. A result of 0 means no face was hit, which includes a path exactly along
    // y = 1.
    const Case cases[] = {
        {{0, 0, 0}, {20, 0, 0}, 9.0f, "x-min face, straight through"},
        {{20, 0, 0}, {0, 0, 0}, 11.0f, "x-min is tried first even from the far side"},
        {{12, 0, 0}, {30, 0, 0}, -3.0f, "a face behind the start counts, negative"},
        {{0, 5, 0}, {20, 5, 0}, 0.0f, "passes above"},
        {{10, 5, 0}, {10, -5, 0}, 4.0f, "y-max before y-min"},
        {{0, 1, 0}, {20, 1, 0}, 0.0f, "along the top edge: the face rectangle is strict"},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(box.segmentHitsBox(c.start, c.end), c.t, 1e-5f) << c.why;
    }
    // Crosses z = +1 at x = 10, then x = 9 further on: x-min is tried first.
    const Vector3 s{10.0f, 0.0f, 1.5f}, e{8.5f, 0.0f, -1.5f};
    // The direction is normalised, so both values are distances. tZMax being the smaller one shows
    // that the first face tried wins, not the nearest.
    const Vector3 d = normalised(e - s);
    const float tXMin = (9.0f - s.x) / d.x;
    EXPECT_NEAR(box.segmentHitsBox(s, e), tXMin, 1e-5f);
    const float tZMax = (1.0f - s.z) / d.z;
    EXPECT_LT(tZMax, tXMin);
}

TEST(GameBaseTest, BoxContainsPointIncludingItsEdges) {
    GameBase b;
    b.position = {5, 5, 5};
    EXPECT_TRUE(b.boxContainsPoint({6, 6, 6}, {}));
    EXPECT_TRUE(b.boxContainsPoint({4, 5, 5}, {0, 0, 1}));
    // The bounds are inclusive: x = 6 lies on the +x face of the box around (5, 5, 5), while 6.01
    // is outside.
    EXPECT_FALSE(b.boxContainsPoint({6.01f, 5, 5}, {}));
}

TEST(MissionNodeTest, LinksFillThreeSlotsWithoutDuplicateChecks) {
    SolarSystem level;
    // Node ids count up from 1 in the order nodes are added. boundsMax.x of 20 puts the first
    // node's bound 20 units from its origin position.
    MissionNode* a = level.addNode({0, 0, 0}, "Levels/m1.mission", "First");
    MissionNode* b = level.addNode({0, 0, 10}, "Levels/m2.mission", "Second");
    EXPECT_EQ(a->nodeId, 1);
    EXPECT_EQ(b->nodeId, 2);
    EXPECT_EQ(a->boundsMax.x, 20.0f);
    // Each call records the link on both nodes without checking for duplicates. A self-link
    // therefore counts twice on a. The repeated a-b link stops adding to a once its three slots
    // are full, while b gains one slot per call.
    level.linkNodes(a, a);
    EXPECT_EQ(a->neighbourCount, 2);
    level.linkNodes(a, b);
    level.linkNodes(a, b);
    EXPECT_EQ(a->neighbourCount, 3);
    EXPECT_EQ(b->neighbourCount, 2);
    level.linkNodes(a, nullptr);  // an edge to a node that does not exist
    EXPECT_EQ(level.findNode(2), b);
    EXPECT_EQ(level.findNode(9), nullptr);
}

TEST(LightTest, PulsesWithItsPeriodAndRandomisesAtPeaksForTypeOne) {
    Light steady;
    // With a period of 10 ticks, after tick i the radius blends endRadius toward startRadius by
    // sin(i / 10). At tick 10, sin 1 ≈ 0.841 gives 0.159 * 0.1 + 0.841 * 0.2 ≈ 0.184.
    steady.setTimer(10.0f);
    steady.startRadius = 0.2f;
    steady.endRadius = 0.1f;
    for (int i = 1; i <= 40; ++i) {
        steady.animate();
        const float s = std::sin(i / 10.0f);
        ASSERT_NEAR(steady.radius, (1 - s) * 0.1f + s * 0.2f, 1e-6f);
    }
    // Resetting the game random generator makes the flicker run repeat the same draws on every
    // run.
    resetGameRandom();
    Light flicker;
    flicker.setTimer(20.0f);
    flicker.lightType = 1;
    bool changed = false;
    for (int i = 0; i < 200; ++i) {
        flicker.animate();
        // A type-1 light replaces its period with random values during the run. The period must
        // never drop below 1, and the radius must stay finite.
        if (flicker.period != 20.0f) changed = true;
        ASSERT_GE(flicker.period, 1.0f);
        ASSERT_TRUE(std::isfinite(flicker.radius));
    }
    EXPECT_TRUE(changed);
    // Under one tick: no whole part to draw a period from.
    Light tiny;
    tiny.setTimer(0.5f);
    tiny.lightType = 1;
    for (int i = 0; i < 50; ++i) tiny.animate();
    EXPECT_TRUE(std::isfinite(tiny.radius));
}

TEST(LightTest, EightLightsLetTheFarthestFadeToOne) {
    SolarSystem level;
    for (int i = 0; i < 8; ++i) {
        // Eight lights stand 10 units apart straight ahead of the eye along +z, the view direction
        // below.
        Light* l = level.addLight(0, 0, 10.0f * (i + 1));
        l->radius = 0.0001f;  // relevant far away
        l->baseRadius = 0.0001f;
    }
    const Vector3 eye{0, 0, 0}, view{0, 0, 1};
    for (int tick = 0; tick < 25; ++tick) {
        level.chooseNearestLights(eye, view);
        level.animateLights();
    }
    // After 25 ticks the seven nearest lights fill nearestLights in distance order. The eighth
    // light's baseRadius rises toward 1, while the nearest light keeps its own tiny value.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(level.nearestLights[i], level.lights[i].get());
    EXPECT_NEAR(level.lights[7]->baseRadius, 1.0f, 0.15f);
    EXPECT_NEAR(level.lights[0]->baseRadius, 0.0001f, 1e-6f);
    // A light neither near nor ahead is not offered at all.
    Light* behind = level.addLight(0, 0, -5000);
    behind->radius = 1.0f;
    level.chooseNearestLights(eye, view);
    for (Light* l : level.nearestLights) EXPECT_NE(l, behind);
}

TEST(DragTest, DragMovesScalesAndTurnsTheSelection) {
    SolarSystem level;
    Trigger* t = level.addTrigger({1, 1, 1});
    level.selected = t;
    // Each unit of drag moves the selection 0.02: 10 raises x by 0.2 and -20 lowers z by 0.4.
    // dragOrigin then follows the new home position.
    level.dragSelected(4, 10, -20);
    EXPECT_NEAR(t->homePosition.x, 1.2f, 1e-6f);
    EXPECT_NEAR(t->homePosition.z, 0.6f, 1e-6f);
    EXPECT_EQ(level.dragOrigin, t->homePosition);
    // With the last argument true the delta is halved by integer division before use, so 3 gives 1
    // and -3 gives -1, each moving 0.02.
    level.dragSelected(1, 3, 0, true);  // Space: 3 / 2 = 1
    EXPECT_NEAR(t->homePosition.x, 1.22f, 1e-6f);
    level.dragSelected(1, -3, 0, true);  // -3 / 2 = -1, toward zero
    EXPECT_NEAR(t->homePosition.x, 1.2f, 1e-6f);
    level.transformMode = 4;
    // Transform mode 4 turns the selection: a drag of 10 here sets rotation.x to -1. Mode 2 scales
    // it: the next drag of 10 leaves scale.y at 0.9.
    level.dragSelected(3, 0, 10);
    EXPECT_NEAR(t->rotation.x, -1.0f, 1e-6f);
    level.transformMode = 2;
    level.dragSelected(4, 10, 0);
    EXPECT_NEAR(t->scale.y, 0.9f, 1e-6f);
    level.selected = nullptr;
    level.dragSelected(1, 10, 10);  // nothing selected: nothing happens
}

class AttachedDragTest : public ShipFixture {};

TEST_F(AttachedDragTest, AttachedShipDragsItsCarrierOffset) {
    writeText("Ships/station.ship", "shipModel: Models/station.obj\ndockingStation: 0 40 0 10 20 10\n");
    Ship* carrier = add("station.ship");
    Ship* ship = add("fighter.ship");
    // Placing the ship on a carrier stores its position relative to the carrier in carrierOffset.
    // A drag of 50 in the second delta therefore moves that offset by 50 * 0.02 = 1 in y.
    ship->placeAt({0, 50, 0}, carrier);
    const Vector3 before = ship->carrierOffset;
    level.selected = ship;
    level.dragSelected(2, 0, 50);
    EXPECT_NEAR(ship->carrierOffset.y - before.y, 1.0f, 1e-5f);
}

TEST(InteriorTest, PlatformRowsNamingNoModelMakeNothing) {
    ShipInterior interior;
    // Model numbers 0 and 41, and slot 1, which is empty, name no model, so addPlatform returns
    // null for each.
    EXPECT_EQ(interior.addPlatform(0, {1, 1, 1}, {}), nullptr);
    EXPECT_EQ(interior.addPlatform(41, {1, 1, 1}, {}), nullptr);
    EXPECT_EQ(interior.addPlatform(1, {1, 1, 1}, {}), nullptr);  // empty slot
    LevelMarker* area = interior.addDockingArea({5, 0, 0}, {2, 2, 2});
    EXPECT_EQ(interior.flipped, 0);
    EXPECT_EQ(area->attached, 0);
    EXPECT_EQ(area->offset, (Vector3{5, 0, 0}));
    interior.cameraEye = {0, 0, 0};
    // With cameraEye at the origin the new light lands 10 units along z, and lightCount rises to
    // 1.
    GameBase* light = interior.addLight(1);
    ASSERT_NE(light, nullptr);
    EXPECT_NEAR(light->position.z, 10.0f, 1e-5f);
    EXPECT_EQ(interior.lightCount, 1);
}

}  // namespace
