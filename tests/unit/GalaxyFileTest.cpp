// The server's galaxy file: the shipped one loads whole, and faults name
// their line instead of leaving a half-read galaxy.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "ServerFixture.h"

TEST(GalaxyFile, ShippedGalaxyIsPlayable) {
    const Galaxy galaxy = shippedGalaxy();
    ASSERT_GE(galaxy.systems.size(), 8u);
    // Launches dock at the first system's station.
    const ArmourTable armour = shippedArmour();
    bool station = false;
    for (const GalaxyShip& ship : galaxy.systems[0].ships) station = station || armour[ship.type].berths > 0;
    EXPECT_TRUE(station);
    // The three factions all have ships somewhere.
    std::set<int> factions;
    for (const StarSystem& s : galaxy.systems)
        for (const GalaxyShip& ship : s.ships) factions.insert(ship.allegiance);
    for (int faction : {0, 1, 2}) EXPECT_TRUE(factions.count(faction)) << faction;
    std::vector<int> links(galaxy.systems.size());
    for (const auto& [a, b] : galaxy.links) {
        ++links[a];
        ++links[b];
    }
    for (size_t i = 0; i < galaxy.systems.size(); ++i) {
        const StarSystem& s = galaxy.systems[i];
        EXPECT_GE(links[i], 1) << s.name << " cannot be reached";
        EXPECT_LE(links[i], kMaxLinksPerSystem) << s.name;
        EXPECT_FALSE(s.ships.empty()) << s.name;
        EXPECT_GE(s.planets[0].type, 0) << s.name;
    }
}

TEST(GalaxyFile, FaultsNameTheirLine) {
    // Each text follows two good systems, A and B.
    const std::string head = "system A 0 0 0.05 1\nsystem B 1 0 0.05 1\n";
    const struct {
        std::string text;
        const char* expected;  // null: loads
    } cases[] = {
        {"sky 1\n", "line 1: sky before the first system"},
        {head + "system A 2 2 0.05 1\n", "line 3: a second system named A"},
        {head + "system C 1.05 0 0.05 1\n", "line 3: C is too close to B"},
        {head + "link A C\n", "line 3: a link between unknown systems"},
        {head + "ship 17 0 0 0 0\n", "line 3: does not parse"},
        {head + "planet 0 1 2 3 0\nplanet 1 1 2 3 0\nplanet 2 1 2 3 0\n", "line 5: does not parse"},
        {head + "nebula 200000 1 1 1 1 1 1 0 0 0\n", "line 3: does not parse"},
        {head + "sun 0 0 nan 1\n", "line 3: does not parse"},
        {head + "orbit 1\n", "line 3: unknown keyword orbit"},
        {"# nothing\n", "no systems"},
        {head + "link A B # the only route\n", nullptr},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        std::string error;
        const auto galaxy = readGalaxy(in, error);
        if (c.expected) {
            EXPECT_FALSE(galaxy) << c.text;
            EXPECT_EQ(error, c.expected) << c.text;
        } else {
            EXPECT_TRUE(galaxy) << error;
        }
    }

    std::string many = "system S0 0 0 0.05 1\n";
    for (int i = 1; i <= 4; ++i) many += "system S" + std::to_string(i) + " " + std::to_string(i) + " 0 0.05 1\n";
    for (int i = 1; i <= 4; ++i) many += "link S0 S" + std::to_string(i) + "\n";
    std::istringstream in(many);
    std::string error;
    EXPECT_FALSE(readGalaxy(in, error));
    EXPECT_EQ(error, "line 9: more than three links at one system");
}

// The ships a ship file brings along take the ids after its own, so every
// file must fit in the block of ids the server gives one ship.
TEST(GalaxyFile, EveryShipFileFitsItsBlockOfIds) {
    const ArmourTable armour = shippedArmour();
    EXPECT_EQ(armour[1].subShips, 4);  // the hostile station's turrets
    for (int type = 0; type < kShipTypeCount; ++type) EXPECT_LT(armour[type].subShips, kShipIdStride) << type;
}
