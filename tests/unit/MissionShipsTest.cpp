// Ship rows of a mission file: ships made from their files, orientation
// carried between short rows, dormant ships, turrets without carriers, the
// range cap and the order of the ships after the first.
#include <gtest/gtest.h>

#include <sstream>

#include "ShipFixture.h"
#include "space/MissionFile.h"

namespace {

class MissionShipsTest : public ShipFixture {};

TEST_F(MissionShipsTest, RowsMakeShipsWithTheirFields) {
    writeText("Ships/zeta.ship", "shipModel: Models/box.obj\ndetectionRange: 9000\n");
    writeText("Ships/alpha.ship", "shipModel: Models/box.obj\nisTurret: 1\n");
    std::istringstream mission(
        "globalRange: 5000\n"
        "Ships:\n"
        "Ships\\zeta.ship\t0\t0\t10\t0\t0.01\t0\t1\t0\t0\t0\t1\t0\t0\t0\t-1\t1\t3\t0\n"
        "C:\\old\\fighter.ship\t5\t0\t0\n"
        "alpha.ship\t9\t9\t9\t0\t0\t0\t0\t0\t1\t0\t1\t0\t-1\t0\t0\t2\t0\t-1\n"
        "missing.ship\t1\t1\t1\n"
        "Briefing:\nGo.\n");
    ::testing::internal::CaptureStderr();
    readMission(mission, level);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("missing.ship"), std::string::npos);
    ASSERT_EQ(level.ships.size(), 3u);
    // The first keeps its place; the rest are sorted by file.
    Ship* zeta = level.ships[0].get();
    EXPECT_EQ(zeta->sourceFile, "Ships/zeta.ship");
    EXPECT_EQ(level.ships[1]->sourceFile, "Ships/alpha.ship");
    EXPECT_EQ(level.ships[2]->sourceFile, "Ships/fighter.ship");
    EXPECT_EQ(zeta->forward, (Vector3{1, 0, 0}));
    EXPECT_EQ(zeta->homeForward, (Vector3{1, 0, 0}));
    EXPECT_NEAR(zeta->rotForce.y, 0.01f, 1e-7f);
    EXPECT_EQ(zeta->aiControlled, 1);
    EXPECT_EQ(zeta->aiRoutine, 3);
    EXPECT_EQ(zeta->detectionRange, 5000);
    // A short row keeps the orientation of the row before and resets the rest.
    Ship* fighter = level.ships[2].get();
    EXPECT_EQ(fighter->forward, (Vector3{1, 0, 0}));
    EXPECT_EQ(fighter->rotForce, (Vector3{}));
    EXPECT_EQ(fighter->position, (Vector3{5, 0, 0}));
    Ship* alpha = level.ships[1].get();
    EXPECT_EQ(alpha->flightState, Dormant);
    EXPECT_EQ(alpha->isTurret, 0);  // no carrier
    EXPECT_EQ(alpha->allegiance, -1);
    EXPECT_EQ(level.briefing[0], "Go.");
    EXPECT_NEAR(level.fleetCentre.x, 14.0f / 3.0f, 1e-5f);
}

TEST_F(MissionShipsTest, LoadingTheSameFileTwiceGivesTheSameIdsAndOrder) {
    const std::string text = "Ships:\nfighter.ship\t0\t0\t0\nfighter.ship\t0\t0\t50\n";
    std::istringstream first(text), second(text);
    readMission(first, level);
    const int16_t id = level.ships[1]->shipId;
    readMission(second, level);
    EXPECT_EQ(level.ships.size(), 2u);
    EXPECT_EQ(level.ships[1]->shipId, id);
}

}  // namespace
