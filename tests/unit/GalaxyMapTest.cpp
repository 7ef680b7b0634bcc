// The galaxy map filled from the server's frames through the real decoder,
// the hover over both views, the pick with and without a running
// autopilot, and the arrival that ends a travel.
#include <gtest/gtest.h>

#include "net/FrameFields.h"
#include "net/GalaxyData.h"
#include "space/Ship.h"
#include "support/RoutingFixture.h"
#include "world/GalaxyMap.h"

namespace {

// The map as the client builds it: every frame encoded, decoded and applied.
void receiveGalaxy(GalaxyMap& map, const GalaxyData& sent) {
    // Going through encode and decodeGalaxyData means any limit the encoder or decoder enforces
    // applies here too. ASSERT_TRUE returns only from this helper, so a failed decode fails the
    // test, but the caller keeps running on an unchanged map.
    const auto decoded = decodeGalaxyData(encode(sent));
    ASSERT_TRUE(decoded.has_value());
    map.apply(*decoded);
}

GalaxyData galaxyNodeFrame(std::vector<GalaxyNodeRecord> nodes) {
    GalaxyData m;
    m.nodes = std::move(nodes);
    return m;
}

// Setting links marks the frame as carrying link records; galaxyNodeFrame does not touch the flag.
GalaxyData galaxyLinkFrame(std::vector<GalaxyLinkRecord> links) {
    GalaxyData m;
    m.links = true;
    m.linkRecords = std::move(links);
    return m;
}

// nodeAt is dereferenced unchecked, so index must name an existing node. Only the first linkCount
// entries of the node's links array are in use, so the copy stops there.
std::vector<int> galaxyLinksOf(const GalaxyMap& map, int index) {
    const GalaxyNode& n = *map.nodeAt(index);
    return {n.links.begin(), n.links.begin() + n.linkCount};
}

}  // namespace

TEST(GalaxyMapFrames, NodesScaleKeepKindAndDropRepeatsSoLaterIndicesShift) {
    GalaxyMap map;
    // The second record is 0.005 map units from the first: the same system.
    receiveGalaxy(map, galaxyNodeFrame({{1.0f, 2.0f, 0.03f, 1}, {1.05f, 2.0f, 0.09f, 2}, {-3.0f, 0.5f, 0.04f, 7}}));
    // Three records give two nodes, because once scaled the second lies within repeat distance of
    // the first.
    ASSERT_EQ(map.nodeCount(), 2);
    // Map positions are a tenth of the sent ones: x 1.0 becomes 0.1, y 2.0 becomes 0.2, and -3.0
    // becomes -0.3 below. The size 0.03 is kept as sent.
    EXPECT_FLOAT_EQ(map.nodeAt(0)->position.x, 0.1f);
    EXPECT_FLOAT_EQ(map.nodeAt(0)->position.y, 0.2f);
    EXPECT_EQ(map.nodeAt(0)->position.z, 0.0f);
    EXPECT_FLOAT_EQ(map.nodeAt(0)->size, 0.03f);
    EXPECT_EQ(map.nodeAt(0)->kind, 1) << "the dropped repeat's kind is dropped with it";
    EXPECT_FLOAT_EQ(map.nodeAt(1)->position.x, -0.3f) << "the third record is node 1";
    EXPECT_EQ(map.nodeAt(1)->kind, 7);
    EXPECT_EQ(map.nodeAt(2), nullptr);
    EXPECT_EQ(map.nodeAt(-1), nullptr);

    // The galaxy sent again, as on every join, adds nothing.
    receiveGalaxy(map, galaxyNodeFrame({{1.0f, 2.0f, 0.03f, 1}, {-3.0f, 0.5f, 0.04f, 7}}));
    // Both records match existing nodes, so each is dropped as a repeat.
    EXPECT_EQ(map.nodeCount(), 2);
}

TEST(GalaxyMapFrames, LinksGoToTheSideWithRoomAndAreLostWhenBothAreFull) {
    GalaxyMap map;
    receiveGalaxy(map, galaxyNodeFrame({{0, 0, 0.01f, 0}, {1, 0, 0.01f, 0}, {2, 0, 0.01f, 0}, {3, 0, 0.01f, 0},
                            {4, 0, 0.01f, 0}, {5, 0, 0.01f, 0}}));
    // Trace: 0-1, 0-2 and 0-3 fill node 0's three slots. 0-4 finds node 0 full and is stored on
    // node 4. Both pairs naming 99 refer to no node and are dropped.
    receiveGalaxy(map, galaxyLinkFrame({{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 99}, {99, 0}}));
    EXPECT_EQ(galaxyLinksOf(map, 0), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(galaxyLinksOf(map, 4), (std::vector<int>{0})) << "node 0 is full: the link is kept on node 4";
    EXPECT_TRUE(map.neighbours(0, 4));
    EXPECT_TRUE(map.neighbours(4, 0));
    EXPECT_TRUE(map.neighbours(2, 0)) << "a link stored on one side joins both";
    EXPECT_FALSE(map.neighbours(1, 2));
    EXPECT_FALSE(map.neighbours(0, 99));

    // Trace: 4-1 and 4-2 fill node 4 to {0, 1, 2}. 0-5 finds node 0 full and lands on node 5. 5-0
    // is stored on node 5 again, since repeats are not merged. 4-5 finds node 4 full and fills
    // node 5.
    receiveGalaxy(map, galaxyLinkFrame({{4, 1}, {4, 2}, {0, 5}, {5, 0}, {4, 5}}));
    EXPECT_EQ(galaxyLinksOf(map, 4), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(galaxyLinksOf(map, 5), (std::vector<int>{0, 0, 4}));
    // Both sides of each of these links are full, so neither link is stored anywhere.
    receiveGalaxy(map, galaxyLinkFrame({{4, 5}, {0, 4}}));
    EXPECT_EQ(galaxyLinksOf(map, 4).size(), 3u);
    EXPECT_EQ(galaxyLinksOf(map, 5).size(), 3u);
    EXPECT_EQ(galaxyLinksOf(map, 0).size(), 3u) << "between two full nodes the link is lost";
}

TEST(GalaxyMapFrames, CountsAreBoundedPerFrameAndOverall) {
    // A frame holds 18 nodes; a count naming more than fit never reads past it.
    GalaxyData many;
    // Twenty-five nodes at distinct x, more than one frame holds; only kMaxGalaxyNodesPerFrame
    // survive the round trip.
    for (int i = 0; i < 25; ++i) many.nodes.push_back({static_cast<float>(i), 0.0f, 0.01f, 1});
    GalaxyMap map;
    receiveGalaxy(map, many);
    EXPECT_EQ(map.nodeCount(), kMaxGalaxyNodesPerFrame);

    NetFrame forged = encode(galaxyNodeFrame({{0, 0, 0.01f, 1}}));
    // Writes 1000 into the encoded frame as its node count. The decoder may refuse the frame; if
    // it accepts it, applying it must still stay within one frame's nodes.
    putInt32(forged, 1, 1000);
    if (const auto decoded = decodeGalaxyData(forged)) {
        GalaxyMap other;
        other.apply(*decoded);
        EXPECT_LE(other.nodeCount(), kMaxGalaxyNodesPerFrame);
    }

    // A server that keeps sending new systems fills the map and no more.
    GalaxyMap full;
    // Frame f sends nodes at x = f and y = 0..17, so no two repeat. Frames continue until at least
    // kMaxNodes + 50 nodes have been sent.
    for (int frame = 0; frame * kMaxGalaxyNodesPerFrame < GalaxyMap::kMaxNodes + 50; ++frame) {
        GalaxyData m;
        for (int i = 0; i < kMaxGalaxyNodesPerFrame; ++i)
            m.nodes.push_back({static_cast<float>(frame), static_cast<float>(i), 0.01f, 1});
        receiveGalaxy(full, m);
    }
    EXPECT_EQ(full.nodeCount(), GalaxyMap::kMaxNodes);
}

TEST(GalaxyMapHover, TheSmallMapsRadiusIsHalfItsDrawnOne) {
    GalaxyMap map;
    const float size = 0.05f;
    ASSERT_TRUE(map.addNode({0.2f, -0.1f, 0}, size));
    struct Case {
        bool large;
        float shareOfDrawnRadius;
        bool hovered;
    };
    // The large map hovers out to the drawn radius, so 0.9 hits and 1.1 misses; the small one
    // hovers only to half of it, so 0.4 hits and 0.6 misses.
    for (const Case c : {Case{true, 0.9f, true}, Case{true, 1.1f, false}, Case{false, 0.4f, true},
                         Case{false, 0.6f, false}}) {
        const GalaxyMapView view{800, 600, c.large, 30, -20};
        const MapPoint centre = projectGalaxyPoint(view, map.nodeAt(0)->position);
        // The drawn radius is the node size times the height of the view's map frame. The cursor
        // is placed that share of it to the right of the centre.
        const float drawnRadius = size * galaxyMapFrame(view).height;
        const int x = static_cast<int>(centre.x + c.shareOfDrawnRadius * drawnRadius);
        // Mouse y runs the other way from the projection, so the centre's y becomes view.height
        // minus it.
        map.hover(view, x, view.height - static_cast<int>(centre.y));
        EXPECT_EQ(map.firstHoveredIndex(), c.hovered ? 0 : -1)
            << (c.large ? "large" : "small") << " map, " << c.shareOfDrawnRadius << " of the drawn radius";
    }
}

TEST(GalaxyMapHover, CentresFollowTheFrameThePanAndTheHeight) {
    // 800 x 600, large: inner margin 0.02, so the inner rectangle starts at
    // (16, 12) and is 768 x 576; map units scale by its height.
    const GalaxyMapView large{800, 600, true, 0, 0};
    MapPoint p = projectGalaxyPoint(large, {0.25f, -0.5f, 0});
    // The centre of the inner rectangle is (400, 300); map x 0.25 adds 0.25 × 576 = 144, giving
    // 544.
    EXPECT_FLOAT_EQ(p.x, 16 + 384 + 0.25f * 576);
    // Map y -0.5 moves 288 to 12, the inner rectangle's edge.
    EXPECT_FLOAT_EQ(p.y, 12 + 288 - 0.5f * 576);
    // The small map sits in the lower right quarter, its pan squeezed too.
    const GalaxyMapView small{800, 600, false, 100, 50};
    p = projectGalaxyPoint(small, {0, 0, 0});
    // Worked: x is 216 + 200 + 184 + 46 = 646, and y is 162 - 150 + 138 + 23 = 173. The pan of
    // (100, 50) is scaled by the same 0.46 as the half view.
    EXPECT_FLOAT_EQ(p.x, 0.27f * 800 + 200 + 0.46f * 400 + 0.46f * 100);
    EXPECT_FLOAT_EQ(p.y, 0.27f * 600 - 150 + 0.46f * 300 + 0.46f * 50);
}

// Three systems in a row, 0 - 1 - 2, and a fourth off the path.
class GalaxyTravel : public RoutingTest {
protected:
    void SetUp() override {
        RoutingTest::SetUp();
        // Sent x 1 and 2 become map x 0.1 and 0.2, and node 3 sits at map y 0.3. With links only
        // 0-1 and 1-2, entering node 0 leaves node 1 as its only neighbour.
        receiveGalaxy(world.galaxy, galaxyNodeFrame({{0, 0, 0.02f, 1}, {1, 0, 0.02f, 2}, {2, 0, 0.02f, 1}, {0, 3, 0.02f, 0}}));
        receiveGalaxy(world.galaxy, galaxyLinkFrame({{0, 1}, {1, 2}}));
        world.galaxy.enterNode(0);
        startPlaying();
        world.player.ship = &ship;
        world.pointer.MouseMode = GalaxyMapLarge;
        world.pointer.GamepadIdle = 0;
    }
    // ship is a member of this fixture, so the world's pointer to it is cleared before the ship is
    // destroyed.
    void TearDown() override { world.player.ship = nullptr; }

    void rightPressOn(int node) {
        const MapPoint c = projectGalaxyPoint(world.galaxyMapView(), world.galaxy.nodeAt(node)->position);
        // The node is projected with the world's current map view, then flipped into mouse
        // coordinates with the viewport height.
        rightPressAt(static_cast<int>(c.x), world.viewportHeight - static_cast<int>(c.y));
    }
    void rightPressAt(int x, int y) {
        MouseEvent e;
        e.type = MouseEventType::RightDown;
        e.rightHeld = true;
        e.x = x;
        e.y = y;
        input.mouse(e);
    }

    Ship ship;
};

TEST_F(GalaxyTravel, PickingANeighbourStartsTheAutopilotTowardsIt) {
    rightPressOn(1);
    EXPECT_EQ(world.galaxy.travelTarget, 1);
    EXPECT_EQ(ship.aiControlled, 1);
    EXPECT_EQ(ship.aiRoutine, -1);
    // Node 1 lies +0.1 map x from node 0, so the direction is the unit x axis.
    EXPECT_EQ(ship.desiredDirection, (Vector3{1, 0, 0})) << "map x is space x";
    EXPECT_EQ(world.pointer.GamepadIdle, 2);
}

TEST_F(GalaxyTravel, APickOffThePathStartsNothingAndNeverBreaksARunningTravel) {
    // Without an autopilot the pick is remembered but nothing flies.
    rightPressOn(3);
    // Node 3 has no link to node 0, yet it still becomes the travel target.
    EXPECT_EQ(world.galaxy.travelTarget, 3);
    EXPECT_EQ(ship.aiControlled, 0);
    EXPECT_EQ(world.pointer.GamepadIdle, 0);

    rightPressOn(1);
    ASSERT_EQ(ship.aiControlled, 1);
    // A changed direction shows whether any later pick re-aims the ship; none of the three picks
    // below may.
    ship.desiredDirection = {0.8f, 0, 0.6f};  // as the AI leaves it mid-turn
    rightPressOn(2);  // a neighbour of node 1, not of the node the ship is in
    rightPressOn(3);
    rightPressAt(1, 1);  // no node at all
    // Node 3 set the target while idle, but with the autopilot running the target stays at 1.
    EXPECT_EQ(world.galaxy.travelTarget, 1);
    EXPECT_EQ(ship.aiControlled, 1);
    EXPECT_EQ(ship.desiredDirection, (Vector3{0.8f, 0, 0.6f}));
}

TEST_F(GalaxyTravel, WithoutACurrentSystemNothingIsANeighbour) {
    world.galaxy.currentNode.reset();
    rightPressOn(1);
    EXPECT_EQ(ship.aiControlled, 0);
}

TEST_F(GalaxyTravel, FlyingAt100PerTickTheMarkReachesTheNextSystemIn40Ticks) {
    // At space position zero, the mark is the current node's position.
    EXPECT_EQ(world.galaxy.shipMark(ship.position), world.galaxy.nodeAt(0)->position)
        << "at the space origin the mark is on the current node";
    rightPressOn(1);
    for (int t = 1; t <= 41; ++t) {
        // The mark reaches map x 0.1 at 40 × 100 = 4000 space units, so one map unit is 40000
        // space units.
        ship.position = ship.desiredDirection * (100.0f * static_cast<float>(t));
        world.galaxyTravelCheck();
        if (t == 40) {
            EXPECT_NEAR(world.galaxy.shipMark(ship.position).x, 0.1f, 1e-6f);
        }
        if (t <= 40) {
            ASSERT_EQ(ship.aiControlled, 1) << "tick " << t;
        }
    }
    // At tick 41 the ship is past node 1, and the check releases the autopilot and requests node
    // 1.
    EXPECT_EQ(ship.aiControlled, 0) << "past the target the autopilot lets go";
    EXPECT_EQ(world.galaxy.travelRequest, 1);
    // The check only runs while the autopilot flies.
    world.galaxy.travelRequest.reset();
    world.galaxyTravelCheck();
    EXPECT_FALSE(world.galaxy.travelRequest);
}

TEST(GalaxyMapArrival, TheShipStartsOnTheSideItCameFrom) {
    GalaxyMap map;
    map.addNode({0, 0, 0}, 0.02f);
    map.addNode({0.1f, 0, 0}, 0.02f);
    map.addNode({0.1f, 0.1f, 0}, 0.02f);
    EXPECT_FALSE(map.enterNode(0)) << "the first system places nothing";
    EXPECT_FALSE(map.enterNode(0)) << "nor does the same system again";
    const auto arrival = map.enterNode(1);
    ASSERT_TRUE(arrival);
    // Node 0 lies 0.1 map units on node 1's -x side, so the ship starts at 0.1 × 40000 = 4000
    // units along -x, and its mark lands back on node 0.
    EXPECT_NEAR(arrival->x, -4000.0f, 0.01f);
    EXPECT_EQ(arrival->y, 0.0f);
    EXPECT_NEAR(arrival->z, 0.0f, 0.01f);
    EXPECT_NEAR(length(map.shipMark(*arrival) - map.nodeAt(0)->position), 0.0f, 1e-6f);
    const auto up = map.enterNode(2);
    ASSERT_TRUE(up);
    // Node 2 is +0.1 map y from node 1, so the ship arrives at space z -4000.
    EXPECT_NEAR(up->z, -4000.0f, 0.01f) << "map y is space z";
    // 9 names no node: enterNode returns nothing and also clears currentNode.
    EXPECT_FALSE(map.enterNode(9));
    EXPECT_FALSE(map.currentNode) << "an index with no node leaves the player in none";
}
