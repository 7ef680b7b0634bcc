// The carrier's walkable interior as shipped: it loads whole, its docking
// areas lie where the carrier's berths are seen from inside, the fighters
// in the bay can be reached on foot, the markers, the panel and the ladder
// stand on real floors, and the log has its pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "game/GameWorld.h"
#include "interior/InteriorFile.h"
#include "interior/ShipInterior.h"
#include "space/CameraRig.h"
#include "space/Ship.h"
#include "space/SolarSystem.h"
#include "support/TempFolder.h"

#include "InGameFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kInteriorFile = "Levels/Valkor1Interior.txt";
constexpr float kEyeHeight = 2.5f;  // the body's eye above its feet
constexpr float kClimbStep = 0.5f;  // what a walking body steps up without a jump

std::string shown(const Vector3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

float gap(const Vector3& a, const Vector3& b) { return length(a - b); }

bool haveContent() { return fs::exists(kGame / "Models/Valkor-1.obj") && fs::exists(kGame / kInteriorFile); }

class CarrierInteriorTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!haveContent()) GTEST_SKIP() << "game folder not built";
        InGameFolder inGame;
        InteriorReadOptions options;
        options.platformListPath.clear();
        ASSERT_TRUE(readInterior(interior, kInteriorFile, options));
    }

    // The highest floor hit by a segment from p straight down by depth: the
    // same test the walking body makes under its eye.
    std::optional<float> floorBelow(const Vector3& p, float depth = 6.0f) {
        std::optional<float> best;
        for (const auto& platform : interior.platforms) {
            const auto hit = platform->collisionMesh.findNearestHit(p - platform->position, {0.0f, -depth, 0.0f});
            if (!hit || std::fabs(hit->normal.y) <= 0.5f) continue;
            const float y = hit->position.y + platform->position.y;
            if (!best || y > *best) best = y;
        }
        return best;
    }

    // True when a segment from p along d touches any platform.
    bool blocked(const Vector3& p, const Vector3& d) {
        for (const auto& platform : interior.platforms)
            if (platform->collisionMesh.findFirstHit(p - platform->position, d)) return true;
        return false;
    }

    const LevelMarker* dockingAreaAround(const Vector3& e) {
        for (const auto& area : interior.dockingAreas) {
            const Vector3 d = e - area->position;
            if (std::fabs(d.x) < area->scale.x && std::fabs(d.y) < area->scale.y && std::fabs(d.z) < area->scale.z)
                return area.get();
        }
        return nullptr;
    }

    ShipInterior interior;
};

bool insideArea(const Vector3& p, const GameBase& marker) {
    const Vector3 d = p - marker.position;
    return std::fabs(d.x) < marker.scale.x && std::fabs(d.y) < marker.scale.y && std::fabs(d.z) < marker.scale.z;
}

// A point of space in the carrier's interior coordinates: the inverse of
// the seat camera, which carries the interior with a berthed ship.
Vector3 toInterior(const Ship& carrier, const Vector3& world) {
    const Vector3 d = world - carrier.position;
    return {-dot(carrier.side, d), dot(carrier.up, d), dot(carrier.forward, d)};
}

TEST_F(CarrierInteriorTest, EveryRowLoadsAndTheLogHasItsPages) {
    // Rows are counted in the file itself, so a row that names no model
    // (and so makes no platform) shows up as a missing platform.
    std::ifstream in(kGame / kInteriorFile);
    int section = 0, platformRows = 0, lightRows = 0;
    bool inLog = false;
    for (std::string line; std::getline(in, line);) {
        if (line == "Platforms:") section = 1;
        else if (line == "Lights:") section = 2;
        else if (line == "Blooms:") section = 3;
        else if (line.starts_with("parentShipModel:")) section = 0;
        else if (line.starts_with("Log:")) inLog = true;
        else if (inLog) EXPECT_LE(line.size(), ShipInterior::kLogLineLength) << line;
        else if (section == 1) ++platformRows;
        else if (section == 2) ++lightRows;
    }
    ASSERT_GT(interior.modelCount, 0);
    for (int i = 0; i < interior.modelCount; ++i)
        EXPECT_NE(interior.modelTable[size_t(i)], nullptr) << interior.modelNames[size_t(i)];
    EXPECT_EQ(int(interior.platforms.size()), platformRows);
    EXPECT_LT(platformRows, 150) << "the interior is drawn piece by piece every frame";
    for (const auto& p : interior.platforms) {
        ASSERT_NE(p->model, nullptr);
        EXPECT_FALSE(p->collisionMesh.positions.empty()) << interior.modelNames[size_t(p->modelIndex)];
    }
    EXPECT_EQ(int(interior.lights.size()), lightRows);
    EXPECT_LE(lightRows, 12);
    EXPECT_FALSE(interior.blooms.empty());
    EXPECT_EQ(interior.parentModelName, "Models/Valkor-1.obj");

    EXPECT_EQ(interior.logFlag, 0) << "the panel reads the log";
    ASSERT_GE(interior.logPageCount, 4);
    for (int page = 0; page < interior.logPageCount; ++page) {
        const auto& lines = interior.log[size_t(page)];
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
            return l.find_first_not_of(' ') != std::string::npos;
        })) << "page " << page << " is blank";
    }
}

// The berths as the carrier's frame carries them, seen from inside: each
// lies in a docking area, for a carrier turned away from the world's axes.
TEST_F(CarrierInteriorTest, DockingAreasHoldTheCarriersBerths) {
    InGameFolder inGame;
    SolarSystem level;
    Ship* carrier = level.addShip("Valkor1.ship", {});
    ASSERT_NE(carrier, nullptr);
    ASSERT_EQ(carrier->berths.size(), interior.dockingAreas.size());
    carrier->position = {500.0f, -40.0f, 1200.0f};
    carrier->forward = normalised(Vector3{0.6f, 0.0f, 0.8f});
    carrier->up = {0.0f, 1.0f, 0.0f};
    carrier->side = normalised(cross(carrier->up, carrier->forward)) * -1.0f;
    for (const LevelMarker& berth : carrier->berths) {
        const Vector3 world = carrier->localToWorld(berth.offset);
        const Vector3 e = toInterior(*carrier, world);
        // The seat camera puts that interior point back where the berth is.
        SeatPose pose;
        pose.eye = e;
        const Vector3 seen = seatView(*carrier, pose, 0, {}, 0.0f, {}).eye;
        EXPECT_NEAR(gap(seen, world), 0.0f, 1e-2f);
        const LevelMarker* area = dockingAreaAround(e);
        ASSERT_NE(area, nullptr) << "berth " << shown(berth.offset) << " seen at " << shown(e);
        EXPECT_EQ(area->scale, berth.scale);
    }
}

// A mission started with the carrier: the player's fighter waits on the
// first launch berth as before; a fighter docked on either berth can be
// reached from the bay floor, and a pilot who leaves it for the carrier
// arrives over the bay floor, clear of the walls.
TEST_F(CarrierInteriorTest, FightersInTheBayCanBeReachedOnFoot) {
    TempFolder folder;
    for (const char* dir : {"Ships", "Models"}) fs::create_directory_symlink(kGame / dir, dir);
    fs::create_directories("Levels");
    std::ofstream("Levels/bay.mission") << "Ships:\n"
                                           "Valkor1.ship\t0\t0\t0\t0\t0\t0\t0\t0\t1\t0\t1\t0\t-1\t0\t0\t0\t0\t2\n";
    GameWorld world;
    int32_t mode = TitleMenu;
    world.appMode = &mode;
    world.menuOpen = false;
    world.loadLevel("Levels/bay.mission");
    for (int i = 0; i < 10; ++i) world.tick();
    Ship* carrier = world.solarSystem.ships[0].get();
    Ship* player = world.player.ship;
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(player->carrier, carrier);
    ASSERT_EQ(player->flightState, Attached);
    // The other berth: the player, moved there, stands for a pilot who docked on it.
    Ship* other = world.solarSystem.addShip("Fighter1.ship", {});
    ASSERT_NE(other, nullptr);
    const LevelMarker& secondBerth = carrier->berths.at(1);
    other->placeAt(carrier->localToWorld(secondBerth.offset) - carrier->forward * 5.0f - carrier->up * 5.5f, carrier);
    std::vector<Ship*> fighters{player, other};

    const Vector3 playerAt = toInterior(*carrier, player->position);
    const Vector3 otherAt = toInterior(*carrier, other->position);
    EXPECT_LT(playerAt.x, 0.0f) << "the player starts on the first berth, as the missions always had it";
    EXPECT_NE(dockingAreaAround(playerAt), dockingAreaAround(otherAt));
    for (Ship* fighter : fighters) {
        const Vector3 at = toInterior(*carrier, fighter->position);
        EXPECT_NE(dockingAreaAround(at), nullptr) << shown(at);
        const auto deck = floorBelow(at);
        ASSERT_TRUE(deck) << "no deck under the fighter at " << shown(at);
        // A body standing beside the fighter has it within reach.
        const Vector3 eye{at.x + 0.6f * fighter->collisionRadius, *deck + kEyeHeight, at.z};
        EXPECT_LT(gap(eye, at), fighter->collisionRadius) << "radius " << fighter->collisionRadius;
        ASSERT_TRUE(floorBelow(eye));
        EXPECT_NEAR(*floorBelow(eye), *deck, kClimbStep);
        // Leaving it for the carrier: 13 along the carrier's x (this carrier
        // docks every ship facing its own way, never on side 1).
        ASSERT_NE(fighter->dockSide, 1);
        const Vector3 arrival = fighter->carrierOffset + Vector3{13.0f, 0.0f, 0.0f};
        const auto floor = floorBelow(arrival);
        ASSERT_TRUE(floor) << "arrival " << shown(arrival) << " is over no floor";
        EXPECT_NEAR(*floor, *deck, kClimbStep);
        const Vector3 standing{arrival.x, *floor + kEyeHeight, arrival.z};
        for (const Vector3& d : {Vector3{1.2f, 0, 0}, Vector3{-1.2f, 0, 0}, Vector3{0, 0, 1.2f}, Vector3{0, 0, -1.2f}})
            EXPECT_FALSE(blocked(standing, d)) << "arrival " << shown(arrival) << " is against a wall";
    }
    world.solarSystem.clearLevel();
}

TEST_F(CarrierInteriorTest, MarkersAndThePanelStandOnFloors) {
    const auto bayDeck = floorBelow(interior.exitMarker.position);
    ASSERT_TRUE(bayDeck) << "the exit marker is over no floor";
    EXPECT_TRUE(insideArea({interior.exitMarker.position.x, *bayDeck + kEyeHeight, interior.exitMarker.position.z},
                           interior.exitMarker))
        << "a body standing there is not in the exit area";
    // It is the deck the docked fighters sit over.
    for (const auto& area : interior.dockingAreas) {
        const auto deck = floorBelow(area->position, 2.0f * area->scale.y);
        ASSERT_TRUE(deck) << "no deck in the docking area at " << shown(area->position);
        EXPECT_NEAR(*deck, *bayDeck, kClimbStep);
    }

    // A body that steps up to the helm, from either side or from behind the
    // seat's front edge, stands in the pilot area.
    // (The marker itself is over the seat, a step up from the deck.)
    const Vector3 helm = interior.pilotMarker.position;
    ASSERT_TRUE(floorBelow(helm)) << "the pilot marker is over no floor";
    const auto bridgeDeck = floorBelow(helm + Vector3{0, 0, 1.0f});
    ASSERT_TRUE(bridgeDeck) << "no deck before the helm";
    EXPECT_GT(*bridgeDeck, *bayDeck + 10.0f) << "the helm is on the upper deck";
    for (const Vector3& step : {Vector3{0, 0, 1.0f}, Vector3{1.0f, 0, 0}, Vector3{-1.0f, 0, 0}}) {
        const Vector3 spot = helm + step;
        const auto under = floorBelow(spot);
        ASSERT_TRUE(under) << "no floor at " << shown(spot);
        EXPECT_TRUE(insideArea({spot.x, *under + kEyeHeight, spot.z}, interior.pilotMarker)) << shown(spot);
    }

    // The panel: a screen-4 surface on the upper deck with room to read it.
    ASSERT_FALSE(interior.panels.empty());
    const Platform& panel = *interior.panels.front();
    const float r = panel.rotation.y * 3.14159265f / 180.0f;
    const Vector3 reader = panel.position + Vector3{std::sin(r), 0.0f, std::cos(r)} * 1.8f + Vector3{0, 4.0f, 0};
    const auto under = floorBelow(reader);
    ASSERT_TRUE(under) << "nowhere to stand before the panel";
    EXPECT_NEAR(*under, *bridgeDeck, kClimbStep);
    const Vector3 eye{reader.x, *under + kEyeHeight, reader.z};
    EXPECT_LT(gap(eye, panel.position), 5.0f) << "the reader is out of the panel's reach";
}

// The ladder runs from the bay deck to the upper deck; a climber touches it
// at every height on the way (the touch is tested at eye height), and at its
// top the landing is behind it, where the climber is pushing.
TEST_F(CarrierInteriorTest, TheLadderJoinsTheDecks) {
    const Platform* ladder = nullptr;
    for (const auto& p : interior.platforms)
        if (p->special) ladder = p.get();
    ASSERT_NE(ladder, nullptr) << "no climbable platform";
    const float r = ladder->rotation.y * 3.14159265f / 180.0f;
    const Vector3 facing{std::sin(r), 0.0f, std::cos(r)};
    const Vector3 base = ladder->position;
    const float top = base.y + ladder->boundsMax.y;

    const auto foot = floorBelow(base + facing * 1.5f + Vector3{0, 2.0f, 0});
    ASSERT_TRUE(foot);
    EXPECT_NEAR(*foot, *floorBelow(interior.exitMarker.position), kClimbStep) << "the foot is not on the bay deck";
    const auto landing = floorBelow(base - facing * 1.5f + Vector3{0, top - base.y + 2.0f, 0}, 4.0f);
    ASSERT_TRUE(landing) << "no landing behind the ladder's top";
    EXPECT_NEAR(*landing, *floorBelow(interior.pilotMarker.position + Vector3{0, 0, 1.0f}), kClimbStep)
        << "the landing is not the bridge's deck";
    EXPECT_LE(*landing, top) << "the climber lets go below the landing";

    // Looking for the ladder from in front, across its width, at every
    // height the climber's eye passes: a gap between rungs would let go.
    const Vector3 side{facing.z, 0.0f, -facing.x};
    for (float eye = *foot + kEyeHeight; eye < *landing; eye += 0.25f)
        for (float across : {-0.5f, 0.0f, 0.5f}) {
            const Vector3 start = base + facing * 2.5f + side * across + Vector3{0, eye - base.y, 0};
            EXPECT_TRUE(ladder->collisionMesh.findFirstHit(start - ladder->position, facing * -2.5f))
                << "the climber loses the ladder at height " << eye << ", " << across << " across";
        }
    // The way up is open: nothing overhead from the foot to the top.
    const Vector3 climber = base + facing * 1.3f + Vector3{0, *foot + kEyeHeight - base.y, 0};
    EXPECT_FALSE(blocked(climber, {0, *landing - *foot, 0})) << "the shaft is closed above the ladder";
}

}  // namespace
