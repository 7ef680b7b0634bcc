// Ship files: the key rules, the writer's exact text through a save and a
// reload, the segment grid file, and damaged files refused with a reason.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "ShipFixture.h"
#include "render/ObjModel.h"
#include "space/ShipFile.h"

namespace {

// Returns whatever was parsed even when reading fails, so a test can inspect a partial result. On
// success the reason comes back empty.
ShipDefinition parse(const std::string& text, std::string* reasonOut = nullptr) {
    ShipDefinition def;
    std::istringstream in(text);
    std::string reason;
    const bool ok = readShipDefinition(in, def, reason);
    if (reasonOut != nullptr) *reasonOut = ok ? "" : reason;
    return def;
}

std::string readAll(const std::string& path) {
    // Read in binary mode so that line ends are compared byte for byte.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(ShipDefinitionTest, KeysFollowTheirOrderAndSubstringRules) {
    // A lone hull key sets maxHull. maxHull wins whichever order the two lines come in.
    EXPECT_EQ(parse("hull: 50\n").maxHull, 50);
    EXPECT_EQ(parse("hull: 50\nmaxHull: 80\n").maxHull, 80);
    EXPECT_EQ(parse("maxHull: 80\nhull: 50\n").maxHull, 80);
    const ShipDefinition frictions = parse("spaceRotationFriction: 1.5\n");
    EXPECT_FLOAT_EQ(frictions.spaceRotationFriction, 1.5f);
    // The other friction keeps its default of 1.01 when only the rotation friction is given.
    EXPECT_FLOAT_EQ(frictions.spaceFriction, 1.01f);
    // Keys are found anywhere in a line.
    EXPECT_FLOAT_EQ(parse("# tuned: primaryThrust: 0.2\n").primaryThrust, 0.2f);

    // The first gun names only a texture and takes the defaults 10, 10 and 50. The second gives 5
    // 6 7, and the last of these becomes its maximum charge.
    const ShipDefinition guns = parse(
        "gunPosition: 1 2 3 0 0 1 Textures/laser.png\n"
        "gunPosition: 0 0 0 0 0 1 Textures/bigmissileRack 5 6 7\n");
    ASSERT_EQ(guns.guns.size(), 2u);
    EXPECT_EQ(guns.guns[0].hullPower, 10);
    EXPECT_EQ(guns.guns[0].shieldPower, 10);
    EXPECT_EQ(guns.guns[0].maxCharge, 50);
    EXPECT_EQ(guns.guns[0].offset, (Vector3{1, 2, 3}));
    EXPECT_EQ(guns.guns[1].maxCharge, 7);

    // A weapon name keeps at most 50 characters.
    EXPECT_EQ(parse("gunPosition: 0 0 0 0 0 1 " + std::string(80, 'x') + "\n").guns[0].texturePath.size(), 50u);
}

TEST(ShipDefinitionTest, WeaponSetsCountAcceptedLinesUpToFive) {
    const std::string twoGuns = "gunPosition: 0 0 0 0 0 1 a\ngunPosition: 0 0 0 0 0 1 b\n";
    // Of the three set lines, two are counted. The expectations on weaponSets[1] fix what lands in
    // the second slot.
    ShipDefinition d = parse(twoGuns + "weaponSet: 0 0 0\nweaponSet: 3 1 1\nweaponSet: 7 0 1\n");
    EXPECT_EQ(d.weaponSetCount, 2);
    EXPECT_EQ(d.weaponSets[1].firstGun, 0);
    EXPECT_EQ(d.weaponSets[1].lastGun, 0);
    std::string six;
    for (int i = 0; i < 6; ++i) six += "weaponSet: 0 0 1\n";
    // Six valid lines are cut off at five.
    EXPECT_EQ(parse(twoGuns + six).weaponSetCount, 5);
}

TEST(ShipDefinitionTest, CountsAndIndicesThatCannotBeRightAreRefused) {
    struct Case {
        const char* text;
        const char* reasonPart;
    };
    // Refused cases: a gun range beyond the single gun, a negative first gun, a first gun above
    // the last, a set on a ship without guns, zero friction and a negative hull. Each reason must
    // contain the given text.
    const Case cases[] = {
        {"gunPosition: 0 0 0 0 0 1 a\nweaponSet: 0 0 3\n", "selects guns 0 to 3 but the ship has 1"},
        {"gunPosition: 0 0 0 0 0 1 a\nweaponSet: 0 -1 0\n", "selects guns -1"},
        {"gunPosition: 0 0 0 0 0 1 a\ngunPosition: 0 0 0 0 0 1 a\nweaponSet: 0 1 0\n", "selects guns 1 to 0"},
        {"weaponSet: 2 0 0\n", "has 0 guns"},
        {"spaceFriction: 0\n", "friction"},
        {"maxHull: -5\n", "hull"},
    };
    for (const Case& c : cases) {
        std::string reason;
        parse(c.text, &reason);
        EXPECT_NE(reason.find(c.reasonPart), std::string::npos) << c.text << " gave: " << reason;
    }
}

TEST(ShipDefinitionTest, GarbageAroundEveryKeyNeverBreaksTheReader) {
    const char* keys[] = {"shipModel:", "dockingStation:", "gunPosition:", "exhaustPosition:", "Light:",
                          "weaponSet:", "dockedShip:", "segmentFile:", "maxHull:", "hull:", "shipName:"};
    // The token list includes overflowing, nan, inf, hex, empty and whitespace tokens, a path with
    // a missile prefix and a 300-character word.
    const std::string longWord(300, 'q');
    const std::string tokens[] = {"1", "-7", "1e39", "nan", "inf", "0x10", "", "\t", " ", "abc", "99999999999",
                                  "-0.5", "Textures/missile", longWord};
    // A fixed seed makes the 3000 generated files identical on every run.
    std::mt19937 random(3);
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        for (int l = 0; l < 6; ++l) {
            text += keys[random() % std::size(keys)];
            for (int t = random() % 22; t > 0; --t) text += " " + tokens[random() % std::size(tokens)];
            // Two lines in three end in \n and the rest in \r\n.
            text += random() % 3 ? "\n" : "\r\n";
        }
        std::istringstream in(text);
        ShipDefinition def;
        std::string reason;
        // Weapon-set bounds are checked only on definitions that were accepted.
        if (readShipDefinition(in, def, reason)) {
            EXPECT_LE(def.weaponSetCount, Ship::kMaxWeaponSets);
            for (int s = 0; s < def.weaponSetCount; ++s) EXPECT_LT(def.weaponSets[s].lastGun, int(def.guns.size()));
        }
        // The 50-character name cap must hold even on files that are refused.
        for (const LevelMarker& gun : def.guns) EXPECT_LE(gun.texturePath.size(), 50u);
    }
}

class ShipFileTest : public ShipFixture {};

TEST_F(ShipFileTest, ModelPathGivesADefaultShip) {
    // Loading a bare model path gives a ship with 100 hull, no shield and no guns.
    Ship* ship = add("Models/box.obj");
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->sourceFile, "Models/box.obj");
    EXPECT_EQ(ship->hull, 100);
    EXPECT_EQ(ship->shield, 0);
    EXPECT_TRUE(ship->guns.empty());
    EXPECT_EQ(ship->boundsMax, (Vector3{2, 1, 3}));
    // 6 is twice the largest bound of 3, divided by 1.8.
    EXPECT_NEAR(ship->collisionRadius, 6.0f / 1.8f, 1e-5f);
}

TEST_F(ShipFileTest, DerivedValuesFollowTheFile) {
    writeText("Ships/armed.ship",
              "shipModel: Models/box.obj\nmaxShield: 30\nmaxMissile: 4\n"
              "gunPosition: 1 0 0 0 0 1 Textures/laser.png\n"
              "gunPosition: 0 0 0 0 0 1 Textures/missile.png\n"
              "gunPosition: -1 0 0 0 0 1 Textures/laser.png\n");
    // With maxMissile 4, the stock is 8 at difficulty 0, 5 at 1 and 4 at 2.
    const int expectedStock[] = {8, 5, 4};
    for (int difficulty = 0; difficulty < 3; ++difficulty) {
        level.clearLevel();
        level.difficulty = difficulty;
        Ship* ship = add("armed.ship");
        ASSERT_NE(ship, nullptr);
        EXPECT_EQ(ship->shield, 30);
        EXPECT_EQ(ship->missilesLeft, expectedStock[difficulty]);
        EXPECT_EQ(ship->laserGunCount, 2);
        EXPECT_EQ(ship->missileLauncherCount, 1);
        EXPECT_EQ(ship->missiles.size(), 1u);
        // Each gun maps to its index among the lasers. The launcher gets −1, leaving the two
        // lasers at 0 and 1.
        EXPECT_EQ(ship->laserOfGun, (std::vector<int>{0, -1, 1}));
        // Bubble: 1.4 times the half extents around the box centre.
        EXPECT_NEAR(ship->shieldMax.z, 4.2f, 1e-5f);
    }
}

TEST_F(ShipFileTest, SaveAndReloadGiveTheSameText) {
    writeText("Ships/turret.ship", "shipModel: Models/box.obj\nisTurret: 1\nminTurretAngle: 0.1\n");
    // The carrier file sets nearly every key, including a tab-separated docked line, so the saved
    // text covers the whole writer.
    writeText("Ships/carrier.ship",
              "shipModel: Models/station.obj\n"
              "dockingStation: 0 40 10 10 20 10\n"
              "gunPosition: 1 2 3 0 0 1 Textures/laser.png 12 8 60\n"
              "gunPosition: -1 2 3 0 0 1 Textures/laserRed.png 20 4 40\n"
              "gunPosition: 0 -2 3 0 0 1 Textures/missile 1 1 1\n"
              "exhaustPosition: 0 0 -100 2 2 8 0 0 90\n"
              "Light: 0 50 0 0.01 0.02 0.005 30 1 1 0.5 0.25\n"
              "isTurret: 0\nhasInterior: 1\ninteriorLevel: CarrierInterior.txt\n"
              "rotationSpeed: 0.001\nprimaryThrust: 0.01\nsecondaryThrust: 0.005\nmaxHull: 4000\n"
              "maxShield: 500\nlaserCooldown: 8\nlaserSpeed: 4\nspaceFriction: 1.02\n"
              "spaceRotationFriction: 1.05\nhudSpeed: 2\nshipName: Bastion\nmaxMissile: 6\n"
              "detectionRange: 6000\nweaponSet: 0 0 0\nweaponSet: 1 1 1\n"
              "dockedShip: turret.ship\t0\t32\t0\t2\t1\t3\t1\t2\t0\t0\t1\t0\t1\t0\t-1\t0\t0\n");
    Ship* ship = add("carrier.ship");
    ASSERT_NE(ship, nullptr);
    // Saving also makes the ship refer to the saved file, as the next checks show.
    ASSERT_TRUE(saveShipFile("Ships/saved.ship", *ship));
    const std::string first = readAll("Ships/saved.ship");
    // A station without a grid gets one beside the file, named on the last line.
    EXPECT_TRUE(std::filesystem::exists("Ships/saved.seg"));
    EXPECT_NE(first.find("segmentFile: Ships/saved.seg\n"), std::string::npos);
    EXPECT_EQ(ship->modelPath, "Ships/saved.ship");
    // The saved text starts with the real model path, not the file it was loaded from.
    EXPECT_EQ(first.rfind("shipModel: Models/station.obj\n", 0), 0u);

    level.clearLevel();
    Ship* again = add("saved.ship");
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again->segmentGrid, nullptr);
    EXPECT_EQ(again->maxHull, 4000);
    EXPECT_EQ(again->maxMissile, 6);
    EXPECT_EQ(again->weaponSetCount, 2);
    ASSERT_TRUE(saveShipFile("Ships/saved2.ship", *again));
    // A reload followed by a save must give the very same bytes.
    EXPECT_EQ(readAll("Ships/saved2.ship"), first);

    // Saving again over its own file keeps the model, read from the file
    // before it is replaced.
    again->hull = 3;  // the current hull is not what is written
    ASSERT_TRUE(saveShipFile("Ships/saved.ship", *again));
    EXPECT_EQ(readAll("Ships/saved.ship"), first);
    EXPECT_EQ(again->modelPath, "Ships/saved.ship");
    ASSERT_TRUE(saveShipFile("Ships/saved.ship", *again));
    // Saving a second time over the same file also leaves the text unchanged.
    EXPECT_EQ(readAll("Ships/saved.ship"), first);
}

TEST_F(ShipFileTest, DamagedShipsAreRefusedWithAReasonAndLeaveNothingBehind) {
    writeText("Ships/self.ship", "shipModel: Models/box.obj\nLight: 0 1 0 0.1 0 0 0 0 1 1 1\n"
                                 "dockedShip: self.ship 0 5 0 0 0 0 0 2 0 0 1 0 1 0 -1 0 0\n");
    // Three files that dock each other in a loop, reported in the same terms as a ship that docks
    // itself.
    writeText("Ships/loopA.ship", "shipModel: Models/box.obj\ndockedShip: loopB.ship 0 5 0 0 0 0 0 2\n");
    writeText("Ships/loopB.ship", "shipModel: Models/box.obj\ndockedShip: loopC.ship 0 5 0 0 0 0 0 2\n");
    writeText("Ships/loopC.ship", "shipModel: Models/box.obj\ndockedShip: loopA.ship 0 5 0 0 0 0 0 2\n");
    writeText("Ships/nomodel.ship", "shipModel: Models/nothing.obj\n");
    writeText("Ships/nokey.ship", "maxHull: 30\n");
    writeText("Ships/badset.ship", "shipModel: Models/box.obj\nweaponSet: 0 0 4\n");
    writeText("Models/empty.obj", "# no triangles\n");
    writeText("Ships/emptymodel.ship", "shipModel: Models/empty.obj\n");
    struct Case {
        const char* file;
        const char* reason;
    };
    const Case cases[] = {
        {"self.ship", "docks itself"},     {"loopA.ship", "docks itself"},
        {"nomodel.ship", "cannot be loaded"}, {"nokey.ship", "names no model"},
        {"badset.ship", "weapon set 0"},   {"missing.ship", "cannot be opened"},
        {"emptymodel.ship", "cannot be loaded"},
    };
    for (const Case& c : cases) {
        ::testing::internal::CaptureStderr();
        Ship* ship = add(c.file);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(ship, nullptr) << c.file;
        EXPECT_NE(err.find(c.reason), std::string::npos) << c.file << ": " << err;
        EXPECT_NE(err.find(c.file), std::string::npos) << err;
        // A refused load leaves no ships, lights or selection behind.
        EXPECT_TRUE(level.ships.empty()) << c.file;
        EXPECT_TRUE(level.lights.empty()) << c.file;
        EXPECT_EQ(level.lightCount, 0);
        EXPECT_EQ(level.selected, nullptr);
    }
}

TEST_F(ShipFileTest, SixthLightIsMadeButDoesNotFollow) {
    std::string text = "shipModel: Models/box.obj\n";
    for (int i = 0; i < 6; ++i) text += "Light: 0 " + std::to_string(i + 1) + " 0 0.1 0 0 0 0 1 1 1\n";
    // A pulse period of 0.5, shorter than a tick.
    text += "Light: 0 9 0 0.1 0.2 0.4 0.5 1 1 1 1\n";  // pulses faster than a tick: no division by zero
    writeText("Ships/lit.ship", text);
    Ship* ship = add("lit.ship", {100, 0, 0});
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(level.lightCount, 7);
    // Lights are numbered from 0, so lights[4] is the fifth light line, at height 5.
    EXPECT_EQ(ship->lights[4]->attachOffset.y, 5.0f);
    ship->velocity = {1, 0, 0};
    for (int i = 0; i < 300; ++i) level.update(false);
    // The ship drifts about 300 units in 300 ticks. The first light stays with it while the sixth
    // is left behind.
    EXPECT_NEAR(ship->lights[0]->position.x, ship->position.x, 0.5f);
    EXPECT_NE(level.lights[5]->position.x, ship->position.x);
    for (const auto& light : level.lights) EXPECT_TRUE(std::isfinite(light->radius));
}

TEST_F(ShipFileTest, GridFileRoundTripsAndDamagedGridsAreRejected) {
    ObjModel* model = level.modelCache.get("Models/station.obj");
    ASSERT_NE(model, nullptr);
    SegmentGrid grid;
    grid.build(*model);
    std::ostringstream out(std::ios::binary);
    grid.write(out);
    const std::string bytes = out.str();
    size_t faces = 0;
    for (const auto& cell : grid.cells) faces += cell.size();
    // Each of the 1000 cells writes a 4-byte count, followed by 4 bytes for each face number in
    // it.
    EXPECT_EQ(bytes.size(), 4u * (1000u + faces));
    // Little-endian count of cell 0 first.
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), grid.cells[0].size());

    SegmentGrid back;
    std::string reason;
    std::istringstream in(bytes);
    // The face count lets read refuse face numbers the model does not have.
    ASSERT_TRUE(back.read(in, model->faceCount(), reason)) << reason;
    EXPECT_EQ(back.cells, grid.cells);

    auto rejected = [&](std::string damaged, const char* part) {
        SegmentGrid g;
        std::istringstream s(damaged);
        std::string why;
        EXPECT_FALSE(g.read(s, model->faceCount(), why));
        EXPECT_NE(why.find(part), std::string::npos) << why;
    };
    // Two bytes are cut off the end, so the last value is incomplete.
    rejected(bytes.substr(0, bytes.size() - 2), "ends inside");
    std::string badFace = bytes;
    badFace[4] = 99;  // the first face number of cell 0
    rejected(badFace, "names face 99");
    std::string negative = bytes;
    // Byte 3 is the high byte of cell 0's count. Setting 0x80 makes that count negative.
    negative[3] = char(0x80);
    rejected(negative, "claims");
    // Four extra bytes follow the last cell.
    rejected(bytes + "xxxx", "after the last cell");
}

TEST_F(ShipFileTest, GridQueryFindsWhatTestingEveryFaceFinds) {
    // Twelve triangles as big as the station: most cells hold no corner.
    ObjModel* model = level.modelCache.get("Models/station.obj");
    SegmentGrid grid;
    grid.build(*model);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coord(-150.0f, 150.0f), step(-40.0f, 40.0f);
    int hits = 0;
    for (int i = 0; i < 3000; ++i) {
        // Starts are drawn from a box of ±75 by ±37.5 by ±150, and each move is at most 40 along
        // any axis.
        const Vector3 start{coord(random) * 0.5f, coord(random) * 0.25f, coord(random)};
        const Vector3 move{step(random), step(random), step(random)};
        const bool expected = model->findFirstHit(start, move).has_value();
        EXPECT_EQ(grid.firstHit(*model, start, move), expected) << i;
        hits += expected;
    }
    // More than 100 hits ensures both answers, hit and miss, are compared many times.
    EXPECT_GT(hits, 100);
}

}  // namespace
