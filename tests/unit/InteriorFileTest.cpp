// Interior level files: what a file holds is read into the interior, written
// back in the same order, and read again unchanged; damaged rows are skipped.
#include <gtest/gtest.h>

#include <sstream>

#include "interior/Enemy.h"
#include "interior/InteriorFile.h"
#include "interior/ShipInterior.h"
#include "support/TempFolder.h"
#include "world/PlayerBase.h"
#include "ShipFixture.h"

namespace {

// A sample file with one of every line kind. Two platform rows test the reader's limits: one names
// model 7, which is never loaded, and one stops before its scale columns. One pick-up has every
// column and one has only a position. The log has a blank line, a non-ASCII byte that the first
// test expects read as a plain apostrophe, and a last page with no NewPage mark.
const char* kInterior =
    "pilotMarker: 0.000000\t2.500000\t0.000000\t1.000000\t1.200000\t1.000000\n"
    "exitMarker: -1.500000\t1.500000\t0.000000\t1.000000\t1.500000\t1.500000\n"
    "flipped: 1\n"
    "Models:\n"
    "Models/box.obj\n"
    "Models/wall.obj\n"
    "Platforms:\n"
    "0\t1.0\t2.0\t3.0\t0\t90\t0\t1\t1\t1\t2\t3\t1\t0\n"
    "1\t5.0\t0.0\t0.0\t0\t0\t0\t2\t2\t2\t1\t1\t0\t1\n"
    "7\t5.0\t0.0\t0.0\t0\t0\t0\t2\t2\t2\t1\t1\t0\t1\n"  // no such model
    "1\t9.0\t0.0\t0.0\t0\t0\t0\n"                       // scale left out
    "Lights:\n"
    "1.0\t3.0\t0.0\t0.0002\t0\t0\t40\t0\t0.8\t0.9\t1.0\n"
    "Blooms:\n"
    "2.0\t1.5\t-1.0\t0.5\t0.8\t1.0\t0.3\t0.2\n"
    "dockingArea: 10.0\t0.0\t0.0\t4.0\t4.0\t4.0\n"
    "pickUp: Models/box.obj\t1.0\t0.0\t1.0\t1\t0\t3\t0\t45\t0\t2\t2\t2\tmedkit\n"
    "pickUp: Models/box.obj\t4.0\t0.0\t1.0\n"
    "Enemy: Enemies/drone.txt\t3.0\t1.0\t2.0\t1\n"
    "parentShipModel: Models/Aphex.obj\n"
    "Log: 0\n"
    "First page, first line\n"
    "It\x92s the second line\n"
    "\n"
    "NewPage:\n"
    "A last page without its closing mark\n";

// SetUp writes the models and the enemy file that the sample names, including the enemy's maxHull
// of 50. It also creates Levels, because reading writes Levels/platformList.txt and the round trip
// writes Levels/copy.txt there.
class InteriorFile : public ::testing::Test {
protected:
    void SetUp() override {
        writeText("Models/box.obj", boxObj(1.0f, 1.0f, 1.0f));
        writeText("Models/wall.obj", boxObj(2.0f, 3.0f, 0.5f));
        writeText("Models/door.obj", boxObj(1.0f, 2.0f, 0.2f));
        writeText("Enemies/drone.txt", "enemyModel: Models/box.obj\nmaxHull: 50\n");
        std::filesystem::create_directories("Levels");
    }
    // Reads from a string stream, so these tests use the stream overload of readInterior. A null
    // body means no player is placed.
    bool read(ShipInterior& interior, const std::string& text, playerBase* body = nullptr,
              InteriorReadOptions options = {}) {
        std::istringstream in(text);
        return readInterior(interior, in, options, body);
    }
    TempFolder folder;
};

}  // namespace

TEST_F(InteriorFile, ReadsEveryKindOfLine) {
    ShipInterior interior;
    playerBase body;
    // A nonzero velocity, so the read can be seen to zero it.
    body.velocity = {1, 1, 1};
    ASSERT_TRUE(read(interior, kInterior, &body));

    EXPECT_EQ(interior.pilotMarker.position, (Vector3{0, 2.5f, 0}));
    EXPECT_EQ(interior.exitMarker.scale, (Vector3{1, 1.5f, 1.5f}));
    EXPECT_EQ(body.position, interior.pilotMarker.position);  // seated start
    EXPECT_EQ(body.velocity, (Vector3{}));
    EXPECT_EQ(interior.modelCount, 2);
    EXPECT_EQ(interior.modelNames[1], "Models/wall.obj");
    // The row naming a model that is not loaded makes nothing; an omitted scale is zero.
    ASSERT_EQ(interior.platforms.size(), 3u);
    const Platform& first = *interior.platforms[0];
    EXPECT_EQ(first.position, (Vector3{1, 2, 3}));
    EXPECT_FLOAT_EQ(first.rotation.y, 90);
    EXPECT_FLOAT_EQ(first.texScaleU, 2);
    EXPECT_FLOAT_EQ(first.texScaleV, 3);
    EXPECT_EQ(interior.platforms[1]->special, 1);
    EXPECT_EQ(interior.platforms[1]->visible, 0);
    // The seven-column row is kept, and its scale reads as zero.
    EXPECT_EQ(interior.platforms[2]->scale, (Vector3{}));
    ASSERT_EQ(interior.lights.size(), 1u);
    EXPECT_FLOAT_EQ(interior.lights[0]->baseRadius, 0.0002f);
    EXPECT_FLOAT_EQ(interior.lights[0]->period, 40);
    ASSERT_EQ(interior.blooms.size(), 1u);
    EXPECT_FLOAT_EQ(interior.blooms[0]->intensity, 0.8f);
    // The first docking area clears the flipped flag read before it.
    EXPECT_EQ(interior.flipped, 0);
    ASSERT_EQ(interior.pickUps.size(), 2u);
    EXPECT_EQ(interior.pickUps[0]->itemName, "medkit");
    EXPECT_EQ(interior.pickUps[0]->itemType, 3);
    EXPECT_FLOAT_EQ(interior.pickUps[0]->boundsMax.x, 2);  // box fitted and scaled
    EXPECT_EQ(interior.pickUps[1]->itemName, "");          // no name: empty, not the model
    EXPECT_EQ(interior.pickUps[1]->rotating, 1);
    ASSERT_EQ(interior.enemies.size(), 1u);
    EXPECT_EQ(interior.enemies[0]->turretSide, 1);
    EXPECT_EQ(interior.enemies[0]->homePosition, (Vector3{3, 1, 2}));
    EXPECT_EQ(interior.enemies[0]->hull, 50);
    EXPECT_EQ(interior.parentModelName, "Models/Aphex.obj");
    // Only the page closed by NewPage is counted, yet the unclosed page is still stored at log[1].
    EXPECT_EQ(interior.logPageCount, 1);
    EXPECT_EQ(interior.log[0][1], "It's the second line");
    EXPECT_EQ(interior.log[1][0], "A last page without its closing mark");
    EXPECT_GT(interior.overallMax.x, 5.0f);
    // Reading also lists the loaded models in slot order, one per line.
    EXPECT_EQ(readText("Levels/platformList.txt"), "Models/box.obj\nModels/wall.obj\n");
}

TEST_F(InteriorFile, WritingAndReadingAgainKeepsTheInterior) {
    ShipInterior interior;
    ASSERT_TRUE(read(interior, kInterior));
    ASSERT_TRUE(writeInterior(interior, "Levels/copy.txt"));
    const std::string written = readText("Levels/copy.txt");
    // The page without its closing mark is not written back.
    EXPECT_EQ(written.find("A last page"), std::string::npos);

    ShipInterior again;
    ASSERT_TRUE(readInterior(again, "Levels/copy.txt", {}));
    // Rewriting what was read back gives the same text, so writing is stable after one pass.
    EXPECT_EQ(interiorText(again), written);
    ASSERT_EQ(again.platforms.size(), interior.platforms.size());
    for (size_t i = 0; i < again.platforms.size(); ++i) {
        EXPECT_EQ(again.platforms[i]->modelIndex, interior.platforms[i]->modelIndex);
        EXPECT_EQ(again.platforms[i]->position, interior.platforms[i]->position);
    }
    EXPECT_EQ(again.log[0][0], "First page, first line");
    EXPECT_EQ(again.log[0][1], "It's the second line");  // the blank line closed up
}

TEST_F(InteriorFile, MissingFileLeavesTheInteriorAndOptionsApply) {
    ShipInterior interior;
    ASSERT_TRUE(read(interior, kInterior));
    // The file is missing, so the call fails and the earlier platforms stay in place.
    EXPECT_FALSE(readInterior(interior, "Levels/none.txt", {}));
    EXPECT_EQ(interior.platforms.size(), 3u);

    // Starting at the exit, connected (no enemies), a parent model given for a file without one.
    playerBase body;
    InteriorReadOptions options;
    options.startAtExit = true;
    options.connected = true;
    options.parentShipModel = "Models/Eris.obj";
    std::string text = kInterior;
    // 33 is the length of the replaced text: 16 for the key, 1 for the space and 16 for the model
    // path.
    text.replace(text.find("parentShipModel: Models/Aphex.obj"), 33, "parentShipModel:");
    // The same interior is read again, this time with options. Being connected drops the enemy
    // row, and the empty parentShipModel takes the name given in the options.
    ASSERT_TRUE(read(interior, text, &body, options));
    EXPECT_EQ(body.position, interior.exitMarker.position);
    EXPECT_TRUE(interior.enemies.empty());
    EXPECT_EQ(interior.parentModelName, "Models/Eris.obj");
}

TEST_F(InteriorFile, DamagedAndOversizedContentIsBounded) {
    ShipInterior interior;
    std::string text = "Models:\n";
    for (int i = 0; i < 45; ++i) text += "Models/box.obj\n";
    // Platform rows: model 39, then a line with no numbers, then model -5, which names no model.
    text += "Platforms:\n39\t1\t1\t1\nnot a number\tx\n-5\t0\t0\t0\n";
    text += "Log: 0\n";
    for (int p = 0; p < 8; ++p) {
        // Each line is 155 characters, longer than a stored log line, and each page has 60 lines.
        for (int l = 0; l < 60; ++l) text += "line " + std::string(150, 'x') + "\n";
        text += "NewPage:\n";
    }
    ASSERT_TRUE(read(interior, text));
    EXPECT_EQ(interior.modelCount, ShipInterior::kModelSlots);  // the 41st and later replace the last
    EXPECT_EQ(interior.platforms.size(), 2u);  // "not a number" reads as model 0; -5 names none
    EXPECT_EQ(interior.log[5][49].size(), ShipInterior::kLogLineLength);
    // The page count keeps all eight pages even though only kLogPages are stored.
    EXPECT_EQ(interior.logPageCount, 8);
    // Pages past the sixth are not stored, and not written.
    const std::string written = interiorText(interior);
    ShipInterior again;
    std::istringstream in(written);
    ASSERT_TRUE(readInterior(again, in, {}));
    EXPECT_EQ(again.logPageCount, ShipInterior::kLogPages);
}
