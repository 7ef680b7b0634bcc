// The multiplayer station's bay as shipped: the station's ship file names
// it, it is the ship shop, and a pilot who leaves a fighter docked on either
// berth arrives on the bay's deck, clear of the walls, with a terminal a
// short walk across the same deck and out of the fighter's boarding reach.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>

#include "game/GameWorld.h"
#include "interior/InteriorFile.h"
#include "interior/OnFootAreas.h"
#include "interior/SeatChange.h"
#include "interior/ShipInterior.h"
#include "space/CameraRig.h"
#include "space/Ship.h"
#include "space/SolarSystem.h"
#include "support/TempFolder.h"

#include "InGameFolder.h"

namespace station_bay {

namespace fs = std::filesystem;
constexpr float kEyeHeight = 2.5f;
constexpr float kClimbStep = 0.5f;

// The highest floor straight below p, as the walking body finds it.
std::optional<float> floorBelow(const ShipInterior& interior, const Vector3& p, float depth = 6.0f) {
    std::optional<float> best;
    for (const auto& platform : interior.platforms) {
        const auto hit = platform->collisionMesh.findNearestHit(p - platform->position, {0.0f, -depth, 0.0f});
        if (!hit || std::fabs(hit->normal.y) <= 0.5f) continue;
        const float y = hit->position.y + platform->position.y;
        if (!best || y > *best) best = y;
    }
    return best;
}

bool blocked(const ShipInterior& interior, const Vector3& p, const Vector3& d) {
    for (const auto& platform : interior.platforms)
        if (platform->collisionMesh.findFirstHit(p - platform->position, d)) return true;
    return false;
}

}  // namespace station_bay

TEST(StationBay, PilotsFromEitherBerthArriveOnTheDeckWithATerminalInReach) {
    using namespace station_bay;
    if (!fs::exists(kGame / "Ships/spaceStationMP.ship")) GTEST_SKIP() << "game folder not built";
    TempFolder folder;
    for (const char* dir : {"Ships", "Models", "Levels"}) fs::create_directory_symlink(kGame / dir, dir);
    SolarSystem level;
    Ship* station = level.addShip("spaceStationMP.ship", {});
    ASSERT_NE(station, nullptr);
    ASSERT_EQ(station->interiorLevel, "StationInterior.txt");
    ASSERT_EQ(station->berths.size(), 2u);

    ShipInterior interior;
    InteriorReadOptions options;
    options.platformListPath.clear();
    ASSERT_TRUE(readInterior(interior, "Levels/" + station->interiorLevel, options));
    EXPECT_EQ(interior.logFlag, 1) << "the station's panel is the shop";
    ASSERT_FALSE(interior.panels.empty());
    for (const auto& p : interior.platforms) ASSERT_NE(p->model, nullptr);

    for (const LevelMarker& berth : station->berths) {
        Ship* fighter = level.addShip("Fighter1.ship", {});
        ASSERT_NE(fighter, nullptr);
        // Where a launch docks it (the first berth) and a pilot may dock it (either).
        fighter->placeAt(station->localToWorld(berth.offset) - station->forward * 5.0f - station->up * 5.5f, station);
        const float side = fighter->dockSide == 1 ? -kCarrierArrivalSide : kCarrierArrivalSide;
        const Vector3 arrival = fighter->carrierOffset + Vector3{side, 0.0f, 0.0f};
        SCOPED_TRACE(::testing::Message() << "arrival " << arrival.x << ", " << arrival.y << ", " << arrival.z);
        const auto deck = floorBelow(interior, arrival);
        ASSERT_TRUE(deck) << "over no floor";
        const Vector3 standing{arrival.x, *deck + kEyeHeight, arrival.z};
        for (const Vector3& d : {Vector3{1.2f, 0, 0}, Vector3{-1.2f, 0, 0}, Vector3{0, 0, 1.2f}, Vector3{0, 0, -1.2f}})
            EXPECT_FALSE(blocked(interior, standing, d)) << "against a wall";

        // The nearest terminal: a reading spot before it on the same deck,
        // reached from the arrival in a straight line.
        const Platform* nearest = nullptr;
        for (const Platform* panel : interior.panels)
            if (!nearest || length(panel->position - standing) < length(nearest->position - standing)) nearest = panel;
        const float r = nearest->rotation.y * 3.14159265f / 180.0f;
        const Vector3 front = nearest->position + Vector3{std::sin(r), 0.0f, std::cos(r)} * 3.5f;
        const auto under = floorBelow(interior, front + Vector3{0, 4.0f, 0});
        ASSERT_TRUE(under) << "nowhere to stand before the terminal";
        EXPECT_NEAR(*under, *deck, kClimbStep);
        const Vector3 reader{front.x, *under + kEyeHeight, front.z};
        EXPECT_EQ(panelNear(interior, reader), nearest) << "the reader is out of the terminal's reach";
        EXPECT_FALSE(blocked(interior, standing, reader - standing)) << "a wall stands between";
        EXPECT_LT(length(reader - standing), 20.0f);
        // Tab there reads the terminal rather than boarding the fighter.
        ASSERT_GT(fighter->collisionRadius, 1.0f);
        EXPECT_EQ(nearbyShip(level, station, interiorToSpace(*station, reader)), nullptr);
    }
    level.clearLevel();
}
