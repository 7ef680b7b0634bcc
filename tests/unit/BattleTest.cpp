// A whole battle flown by the AI with the shipped ships: two sides close in
// and fight until one of them is gone. Wrecks are taken out of the level
// while the fight goes on, so every reference to them must be dropped;
// every ship's numbers must stay finite throughout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "math/Random.h"
#include "space/Laser.h"
#include "space/ShipAi.h"
#include "space/SolarSystem.h"

#include "InGameFolder.h"

namespace {

namespace fs = std::filesystem;

bool finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool active(const Ship& ship) { return ship.flightState != Detonating && ship.flightState != Dormant; }

int activeOnSide(const SolarSystem& level, int side) {
    int n = 0;
    for (const auto& s : level.ships)
        if (s->allegiance == side && active(*s)) ++n;
    return n;
}

// Every ship a ship refers to is still in the level.
void expectReferencesValid(const SolarSystem& level) {
    for (const auto& s : level.ships) {
        for (const Ship* ref : {s->target, s->escortShip, s->engagedBy, s->carrier, s->missileTarget})
            EXPECT_TRUE(ref == nullptr || level.containsShip(ref)) << s->shipName;
        for (const auto& m : s->missiles)
            EXPECT_TRUE(m->target == nullptr || level.containsShip(m->target)) << s->shipName << " missile";
    }
    for (const Ship* c : level.targetCandidates) EXPECT_TRUE(level.containsShip(c));
}

TEST(BattleTest, TwoSidesFightToAnOutcomeWithoutDanglingOrNonFiniteState) {
    if (!fs::exists(kGame / "Models/pirateFighter.obj")) GTEST_SKIP() << "no generated models in " << kGame;
    InGameFolder inGame;
    resetGameRandom();
    SolarSystem level;
    level.difficulty = AiAce;  // even damage both ways
    struct Placement {
        const char* file;
        int side, routine;
        Vector3 at;
    };
    const Placement fleet[] = {
        {"Fighter1.ship", 2, 5, {-60, 0, -500}},   {"Fighter1.ship", 2, 0, {0, 40, -520}},
        {"Fighter1.ship", 2, 2, {60, 0, -500}},    {"Fighter1.ship", 2, 5, {0, -40, -480}},
        {"pirateFighter.ship", 1, 5, {-80, 0, 500}}, {"pirateFighter.ship", 1, 1, {0, 30, 520}},
        {"pirateFighter.ship", 1, 0, {80, 0, 500}},  {"pirateFighter.ship", 1, 5, {0, -30, 480}},
        {"alien.ship", 1, 0, {-150, 60, 600}},     {"alien.ship", 1, 5, {150, -60, 600}},
    };
    for (const Placement& p : fleet) {
        Ship* ship = level.addShip(p.file, p.at);
        ASSERT_NE(ship, nullptr) << p.file;
        ship->aiControlled = 1;
        ship->aiRoutine = p.routine;
        ship->setAllegiance(static_cast<int8_t>(p.side));
        // Thin armour and hard hitting guns, so that the fight is decided in
        // a few thousand ticks.
        ship->hull = ship->maxHull = 30;
        ship->shield = ship->maxShield = std::min(ship->maxShield, 10);
        for (LaserWeapon& w : lasersOf(*ship)) w.hullPower = w.shieldPower = 20;
    }
    for (const auto& ship : level.ships) chooseMode(*ship);
    const size_t fleetSize = level.ships.size();

    int removed = 0, tick = 0;
    for (; tick < 5000; ++tick) {
        level.update(false);
        // The guns recharge once per drawn frame, one frame a tick.
        level.frameStep();
        for (const auto& s : level.ships) {
            ASSERT_TRUE(finite(s->position) && finite(s->velocity)) << s->shipName << " tick " << tick;
            ASSERT_TRUE(finite(s->forward) && finite(s->up) && finite(s->side)) << s->shipName << " tick " << tick;
            ASSERT_TRUE(finite(s->angularVelocity) && finite(s->desiredDirection)) << s->shipName;
        }
        // Wrecks go once their explosion is over, in the middle of the fight.
        for (size_t i = 0; i < level.ships.size();) {
            Ship* s = level.ships[i].get();
            if (s->deathTimer > 200) {
                level.removeShip(s);
                ++removed;
            } else {
                ++i;
            }
        }
        if (tick % 100 == 0) expectReferencesValid(level);
        if (activeOnSide(level, 1) == 0 || activeOnSide(level, 2) == 0) break;
    }
    // Let the last wrecks finish and go too.
    for (int extra = 0; extra < 250; ++extra) level.update(false);
    for (size_t i = 0; i < level.ships.size();) {
        if (level.ships[i]->deathTimer > 0) {
            level.removeShip(level.ships[i].get());
            ++removed;
        } else {
            ++i;
        }
    }
    expectReferencesValid(level);
    const int side1 = activeOnSide(level, 1), side2 = activeOnSide(level, 2);
    EXPECT_TRUE(side1 == 0 || side2 == 0) << "no side won in " << tick << " ticks: " << side1 << " vs " << side2;
    EXPECT_GE(removed, 4);
    EXPECT_EQ(level.ships.size() + static_cast<size_t>(removed), fleetSize);
    for (const auto& s : level.ships) EXPECT_GT(s->hull, 0);
}

}  // namespace
