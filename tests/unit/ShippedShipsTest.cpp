// Every ship file shipped in the game folder loads without a complaint, the
// type table is complete, and the ships the game relies on have what it
// needs (the carrier's launch berth, the player's interior, station grids).
#include <gtest/gtest.h>

#include <filesystem>

#include "space/ShipFile.h"
#include "space/SolarSystem.h"

#include "InGameFolder.h"

namespace {

namespace fs = std::filesystem;

bool hasModels() {
    // Ship loading needs the generated .obj models, so their absence is detected here and the load
    // test is skipped.
    if (!fs::is_directory(kGame / "Models")) return false;
    for (const auto& e : fs::directory_iterator(kGame / "Models"))
        if (e.path().extension() == ".obj") return true;
    return false;
}

TEST(ShippedShipsTest, TypeTableAndCampaignShipsExist) {
    for (int type = 0; type < kShipTypeCount; ++type)
        EXPECT_TRUE(fs::exists(kGame / shipFileOfType(type))) << shipFileOfType(type);
    // The type table must reject both ends: -1 and kShipTypeCount both give null.
    EXPECT_EQ(shipFileOfType(kShipTypeCount), nullptr);
    EXPECT_EQ(shipFileOfType(-1), nullptr);
    EXPECT_TRUE(fs::exists(kGame / "Ships/Valkor2.ship"));
    EXPECT_TRUE(fs::exists(kGame / "Ships/turret.ship"));
}

TEST(ShippedShipsTest, EveryShipFileLoadsWithoutComplaint) {
    if (!hasModels()) GTEST_SKIP() << "no generated models in " << kGame;
    // While inGame lives, the relative "Ships" path below and the model paths in each file are
    // read in the game folder.
    InGameFolder inGame;
    int loaded = 0;
    for (const auto& entry : fs::directory_iterator("Ships")) {
        if (entry.path().extension() != ".ship") continue;
        const std::string name = entry.path().filename().string();
        // A fresh level for each file, so the checks below see only that file's ship and whatever
        // its file creates.
        SolarSystem level;
        ::testing::internal::CaptureStderr();
        Ship* ship = level.addShip(name, {});
        const std::string complaints = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(ship, nullptr) << name;
        EXPECT_EQ(complaints, "") << name;
        if (ship == nullptr) continue;
        ++loaded;
        if (ship->isStation()) {
            EXPECT_NE(ship->segmentGrid, nullptr) << name << " has berths but no grid";
        }
        // This covers every ship the file brought, including turrets and docked ships. Each needs
        // a hull and a model with non-zero width.
        for (const auto& s : level.ships) {
            EXPECT_GT(s->maxHull, 0);
            EXPECT_GT(s->boundsMax.x - s->boundsMin.x, 0.0f) << s->sourceFile;
        }
    }
    // At least every type in the table loaded, plus two more ship files.
    EXPECT_GE(loaded, kShipTypeCount + 2);

    SolarSystem level;
    Ship* carrier = level.addShip("Valkor1.ship", {});
    ASSERT_NE(carrier, nullptr);
    EXPECT_NE(carrier->modelPath.find("Valkor-1"), std::string::npos);
    bool launchBerth = false;
    // The carrier must have a berth with y scale over 1, which the first mission's launch depends
    // on.
    for (const LevelMarker& b : carrier->berths) launchBerth = launchBerth || b.scale.y > 1.0f;
    EXPECT_TRUE(launchBerth);
    Ship* fighter = level.addShip("Fighter1.ship", {});
    ASSERT_NE(fighter, nullptr);
    EXPECT_EQ(fighter->interiorLevel, "FighterInterior.txt");
    EXPECT_GT(fighter->maxShield, 0);
    EXPECT_GT(fighter->missileLauncherCount, 0);
}

}  // namespace
