// The campaign map through the game: entering it, flying between nodes,
// launching a mission, the briefing and mission-end buttons, and the
// progress that a win and a new game leave in "cfg/mapProgress.txt".
#include <gtest/gtest.h>

#include "game/CampaignMap.h"
#include "space/Ship.h"
#include "support/CampaignFixture.h"
#include "space/MapProgress.h"

namespace {

using campaign::BriefingButton;
using campaign::EndPanelChoice;

TEST_F(CampaignTest, EnteringTheMapLoadsItWithTheMapShipOnTheDestination) {
    world.enterMissionMap();
    EXPECT_EQ(mode, MissionMap);
    EXPECT_EQ(world.player.activity, OnMap);
    SolarSystem& map = world.solarSystem;
    ASSERT_EQ(map.nodes.size(), 8u);
    // Node ids 1 to 8 each load Levels/mission<id>.mission. Node 1 starts open, while nodes 3, 7
    // and 8 start locked.
    for (int id = 1; id <= 8; ++id)
        EXPECT_EQ(node(id).missionFile, "Levels/mission" + std::to_string(id) + ".mission");
    EXPECT_EQ(node(1).missionName, "Relay Patrol");
    EXPECT_EQ(node(1).locked, 0);
    EXPECT_EQ(node(3).locked, 1);
    // The bridge report is a side route off the first mission, opened by winning it.
    EXPECT_EQ(node(7).locked, 1);
    ASSERT_EQ(node(7).neighbourCount, 2);
    EXPECT_EQ(node(7).neighbours[0], &node(1));
    // The derelict lies beyond it, opened by winning the bridge report.
    EXPECT_EQ(node(8).missionName, "Derelict");
    EXPECT_EQ(node(8).locked, 1);
    ASSERT_EQ(node(8).neighbourCount, 1);
    EXPECT_EQ(node(8).neighbours[0], &node(7));
    ASSERT_FALSE(map.planets.empty());
    EXPECT_EQ(map.sun.position, map.planets.front()->position) << "the sun sits on the first planet";

    Ship* ship = world.player.ship;
    ASSERT_NE(ship, nullptr);
    EXPECT_NE(ship->modelPath.find("valkorMap"), std::string::npos) << ship->modelPath;
    EXPECT_EQ(ship->position, node(1).position);
    // The camera looks the usual way, from at least its usual height.
    const MapCamera& camera = world.campaign.mapCamera;
    // Right after entry the eye and target coincide, raised at least kOffset.y above node 1, which
    // puts nodes 1 and 2 in view.
    EXPECT_EQ(camera.eye, camera.target);
    EXPECT_GE(camera.eye.y, node(1).position.y + MapCamera::kOffset.y - 0.01f);
    EXPECT_TRUE(inView(1));
    EXPECT_TRUE(inView(2));

    // Entering again while on the map changes nothing.
    ship->setPosition(1.0f, 2.0f, 3.0f);
    world.enterMissionMap();
    EXPECT_EQ(world.player.ship, ship);
    EXPECT_EQ(ship->position, (Vector3{1.0f, 2.0f, 3.0f}));
}

TEST_F(CampaignTest, ProgressFileMovesTheShipAndAnUnknownDestinationFallsBackToTheStart) {
    // Progress lines are "node:" with a tab-separated id and locked flag, then destinationNodeID.
    // Here node 3 is opened and the ship starts on it.
    writeText(kMapProgressPath, "slotName: \nnode:\t3\t0\ndestinationNodeID: 3\n");
    world.enterMissionMap();
    EXPECT_EQ(world.campaign.destinationNodeID, 3);
    EXPECT_EQ(node(3).locked, 0);
    EXPECT_EQ(world.player.ship->position, node(3).position);

    // Leaves the map mode first, because entering while already on the map keeps what is loaded.
    // Destination 99 names no node, so node 1 is used.
    mode = Playing;
    writeText(kMapProgressPath, "node:\t1\t0\ndestinationNodeID: 99\n");
    world.enterMissionMap();
    EXPECT_EQ(world.campaign.destinationNodeID, 1);
    EXPECT_EQ(world.player.ship->position, node(1).position);
}

TEST_F(CampaignTest, DamagedProgressIsRefusedWithAMessage) {
    // The second node line has "zz" for its flag, so the whole file is rejected. Node 3 stays
    // locked, and the destination set before entry, 2, places the ship.
    writeText(kMapProgressPath, "node:\t3\t0\nnode:\t4\tzz\ndestinationNodeID: 4\n");
    world.campaign.destinationNodeID = 2;
    world.enterMissionMap();
    EXPECT_TRUE(hasMessage("Progress File Damaged"));
    EXPECT_EQ(node(3).locked, 1) << "nothing of a damaged file is used";
    EXPECT_EQ(world.campaign.destinationNodeID, 2);
    EXPECT_EQ(world.player.ship->position, node(2).position);
}

TEST_F(CampaignTest, ClicksTravelOnlyToOpenNeighboursAndActInListOrder) {
    world.enterMissionMap();
    for (int id = 1; id <= 6; ++id) placeOnScreen(id, 100 * id, 100);
    // Nodes 2 and 3 eight pixels apart: the click flies to 2, and node 3
    // (open, a neighbour of 2) then sees 2 as the destination.
    node(3).locked = 0;
    placeOnScreen(2, 400, 300);
    placeOnScreen(3, 408, 300);
    // The click lies four pixels from both nodes, so both are under it. In list order, node 2, an
    // open neighbour of destination 1, becomes the destination. Then node 3, an open neighbour of
    // 2, takes over.
    clickAt(404, 300);
    EXPECT_EQ(world.campaign.destinationNodeID, 3);
    EXPECT_EQ(node(2).hovered, 1);
    EXPECT_EQ(node(3).hovered, 1);
    EXPECT_EQ(mode, MissionMap);

    // Locked neighbour (5 of 3) and a node that is no neighbour (1 of 3): hovered only.
    clickAt(500, 100);
    EXPECT_EQ(world.campaign.destinationNodeID, 3);
    EXPECT_EQ(node(5).hovered, 1);
    EXPECT_EQ(node(2).hovered, 0);
    clickAt(100, 100);
    EXPECT_EQ(world.campaign.destinationNodeID, 3);
    // Just outside the box: nothing under the cursor.
    clickAt(510, 100);
    EXPECT_EQ(node(5).hovered, 0);
}

TEST_F(CampaignTest, ALinkBetweenNodesOfEqualDepthStillCarriesTheShip) {
    world.enterMissionMap();
    node(2).setPosition(node(1).position + Vector3{300.0f, 0.0f, 0.0f});  // same z
    placeOnScreen(2, 200, 200);
    clickAt(200, 200);
    EXPECT_EQ(world.campaign.destinationNodeID, 2);
    Ship& ship = *world.player.ship;
    // Node 2 lies 300 units along x at node 1's depth, so the target forward points along +x.
    EXPECT_EQ(ship.targetPosition, node(2).position);
    EXPECT_NEAR(ship.targetForward.x, 1.0f, 1e-5f);

    // It turns before it moves, then eases onto the node.
    const Vector3 start = ship.position;
    // The first tick only turns the ship toward targetForward. The next 300 ticks bring it within
    // a unit of the node, with the exhaust target back at 0.
    campaign::mapTick(world);
    EXPECT_EQ(ship.position, start);
    for (int i = 0; i < 300; ++i) campaign::mapTick(world);
    EXPECT_LT(length(ship.position - node(2).position), 1.0f);
    EXPECT_LT(length(ship.forward - ship.targetForward), 0.01f);
    EXPECT_EQ(ship.exhaustTarget, 0.0f);
}

TEST_F(CampaignTest, ReversingCourseMovesAtOnce) {
    Ship ship;
    ship.forward = {0.0f, 0.0f, -1.0f};
    ship.targetForward = {0.0f, 0.0f, 1.0f};
    ship.targetPosition = {0.0f, 0.0f, -100.0f};
    // Because the opposite heading counts as aligned, this single step already moves the ship
    // toward z -100 and sets the exhaust target to 3.
    campaign::travelStep(ship);
    EXPECT_LT(ship.position.z, 0.0f) << "straight against the course counts as aligned";
    EXPECT_EQ(ship.exhaustTarget, 3.0f);
}

TEST_F(CampaignTest, AShortMissionFileNeverLaunches) {
    world.enterMissionMap();
    // A name as short as "abc" keeps the map. The node is still recorded as the current mission
    // node, but the eight nodes stay loaded.
    node(1).missionFile = "abc";
    placeOnScreen(1, 300, 300);
    clickAt(300, 300);
    EXPECT_EQ(mode, MissionMap);
    EXPECT_EQ(world.campaign.currentMissionNode, 1);
    EXPECT_EQ(world.solarSystem.nodes.size(), 8u);
}

TEST_F(CampaignTest, ClickingTheDestinationRecordsProgressAndOpensTheBriefing) {
    writeText("Levels/mission1.mission", "Ships:\nasteroid.ship\t0\t0\t500\nBriefing:\nGO\n");
    world.enterMissionMap();
    node(3).locked = 0;  // a change only the map knows about
    placeOnScreen(1, 300, 300);
    clickAt(300, 300);
    EXPECT_EQ(mode, MissionBriefing);
    EXPECT_EQ(world.campaign.currentMissionNode, 1);
    EXPECT_TRUE(world.solarSystem.nodes.empty()) << "the mission replaced the map";
    EXPECT_EQ(world.player.activity, Piloting);
    // The saved file holds node 3 open, which shows the click wrote progress from the loaded map
    // before the mission replaced it.
    const std::string saved = readText(kMapProgressPath);
    EXPECT_NE(saved.find("node:\t3\t0\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("destinationNodeID: 1\n"), std::string::npos) << saved;
}

TEST_F(CampaignTest, BriefingButtonsLaunchOrReturnToTheMap) {
    // 850 x 650 with a 45 degree view: the buttons lie near the lower right.
    const int W = 850, H = 650;
    const struct {
        float x, y;
        BriefingButton expected;
    } cases[] = {
        {680, 30, BriefingButton::Launch}, {650, 40, BriefingButton::Launch}, {590, 40, BriefingButton::Launch},
        {580, 40, BriefingButton::None},
        {740, 40, BriefingButton::Exit},   {780, 40, BriefingButton::Exit},   {720, 40, BriefingButton::None},
        {650, 60, BriefingButton::None},   {650, 20, BriefingButton::None},
    };
    // At 850 by 650 with a 45 degree view, Launch covers about x 590 to 680 and Exit about 740 to
    // 780 on the rows tested at y 30 and 40. Rows y 20 and 60 lie outside both.
    for (const auto& c : cases)
        EXPECT_EQ(campaign::briefingButtonAt(c.x, c.y, W, H, 45.0f), c.expected) << c.x << "," << c.y;

    writeText("Levels/mission1.mission", "Ships:\nasteroid.ship\t0\t0\t500\n");
    world.enterMissionMap();
    placeOnScreen(1, 300, 300);
    clickAt(300, 300);
    ASSERT_EQ(mode, MissionBriefing);
    // A launch click starts play and clears interactionValue, which is set to 2 here so the reset
    // shows.
    world.campaign.interactionValue = 2;
    clickAt(650, 40);
    EXPECT_EQ(mode, Playing);
    EXPECT_EQ(world.campaign.interactionValue, 0);

    // Puts the mode back to the briefing so the Exit button can be tried; it reloads the map with
    // its eight nodes.
    mode = MissionBriefing;
    clickAt(760, 40);
    EXPECT_EQ(mode, MissionMap);
    EXPECT_EQ(world.solarSystem.nodes.size(), 8u);
}

TEST_F(CampaignTest, LaunchMusicFollowsTheNode) {
    // Nodes 3, 4 and 6 each get their own track, and node 1 gets the one checked last.
    EXPECT_STREQ(campaign::launchMusicFor(3), "Music/Interstellar Conflict.ogg");
    EXPECT_STREQ(campaign::launchMusicFor(4), "Music/Safeguard to Liberty.ogg");
    EXPECT_STREQ(campaign::launchMusicFor(6), "Music/Space Station.ogg");
    EXPECT_STREQ(campaign::launchMusicFor(1), "Music/Soar Among The Stars.ogg");
}

TEST_F(CampaignTest, MissionEndChoicesAreHitOnlyOnTheFailurePanel) {
    const int W = 850, H = 650;  // choices at y 46..72, Continue from x 546
    const struct {
        float x, y;
        EndPanelChoice expected;
    } cases[] = {
        {550, 60, EndPanelChoice::Continue}, {700, 60, EndPanelChoice::Continue}, {720, 60, EndPanelChoice::None},
        {730, 60, EndPanelChoice::Exit},     {800, 60, EndPanelChoice::Exit},     {300, 60, EndPanelChoice::Difficulty},
        {550, 80, EndPanelChoice::None},     {550, 40, EndPanelChoice::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(campaign::endPanelChoiceAt(c.x, c.y, W, H), c.expected) << c.x << "," << c.y;

    world.setViewport(W, H);
    mode = Playing;
    world.difficulty = 1;
    // A nonzero countdown marks the end panel as showing. Outcome 1 is a win, whose panel takes no
    // difficulty click; outcome 2 takes them.
    world.campaign.missionEndCountdown = 300;
    world.campaign.missionOutcome = 1;  // a win shows no choices
    clickAt(300, 60);
    EXPECT_EQ(world.difficulty, 1);
    world.campaign.missionOutcome = 2;
    // Each Difficulty click on the failure panel steps the level from 1 to 2 and then round to 0.
    clickAt(300, 60);
    EXPECT_EQ(world.difficulty, 2);
    clickAt(300, 60);
    EXPECT_EQ(world.difficulty, 0);
    clickAt(760, 60);
    EXPECT_EQ(mode, MissionMap);
    EXPECT_EQ(world.campaign.missionEndCountdown, 0);
}

TEST_F(CampaignTest, AWinIsSavedAtOnceAndNodeFiveOpensNothing) {
    world.enterMissionMap();
    // Winning node 2 opens nodes 3 and 4 and writes the progress file in the same call.
    world.unlockNeighbours(2);
    EXPECT_EQ(node(3).locked, 0);
    EXPECT_EQ(node(4).locked, 0);
    const std::string saved = readText(kMapProgressPath);
    EXPECT_NE(saved.find("node:\t3\t0\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("node:\t4\t0\n"), std::string::npos) << saved;

    node(6).locked = 1;
    // A win at node 5 opens nothing: node 6 stays locked. After 3 and 4 are locked again, a second
    // call leaves them locked too.
    world.unlockNeighbours(5);
    EXPECT_EQ(node(3).locked, 0);
    EXPECT_EQ(node(4).locked, 0);
    EXPECT_EQ(node(6).locked, 1);
    for (int id : {3, 4}) node(id).locked = 1;
    world.unlockNeighbours(5);
    EXPECT_EQ(node(3).locked, 1) << "the neighbours of node 5 stay closed";
    EXPECT_EQ(node(4).locked, 1);
}

TEST_F(CampaignTest, NewGameResetsTheProgressAndTheDestination) {
    writeText(kMapProgressPath, "node:\t3\t0\nnode:\t4\t0\ndestinationNodeID: 4\n");
    world.campaign.destinationNodeID = 4;
    // A new game goes to the story crawl and resets the saved progress. The next map entry
    // therefore ignores the file written above: node 1 is the destination, and nodes 3 and 4 are
    // locked.
    world.newGame();
    EXPECT_EQ(mode, StoryCrawl);
    world.enterMissionMap();
    EXPECT_EQ(world.campaign.destinationNodeID, 1);
    EXPECT_EQ(node(3).locked, 1);
    EXPECT_EQ(node(4).locked, 1);
    EXPECT_EQ(world.player.ship->position, node(1).position);
}

TEST_F(CampaignTest, CameraKeysMoveTheTargetWithinItsHeights) {
    world.enterMissionMap();
    const Vector3 start = world.campaign.mapCamera.target;
    world.setControl(SlotAccelerate, true);  // W
    world.setControl(SlotStrafeLeft, true);  // A
    // One update with W and A moves the target 20 on both x and z, and moves the eye to a greater
    // z than the old target.
    world.updateMapCamera();
    EXPECT_EQ(world.campaign.mapCamera.target, start + Vector3(20.0f, 0.0f, 20.0f));
    EXPECT_GT(world.campaign.mapCamera.eye.z, start.z);
    world.player.controls.clearAll();
    world.setControl(SlotRollRight, true);  // E: up
    // A thousand updates are enough for E to pin the target at kMaxHeight and for Q to pin it at
    // kMinHeight.
    for (int i = 0; i < 1000; ++i) world.updateMapCamera();
    EXPECT_EQ(world.campaign.mapCamera.target.y, MapCamera::kMaxHeight);
    world.player.controls.clearAll();
    world.setControl(SlotRollLeft, true);  // Q: down
    for (int i = 0; i < 1000; ++i) world.updateMapCamera();
    EXPECT_EQ(world.campaign.mapCamera.target.y, MapCamera::kMinHeight);
}

}  // namespace
