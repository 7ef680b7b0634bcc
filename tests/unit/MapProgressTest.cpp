// The campaign progress file: its exact lines, reading them back onto a
// map, refusing damaged files, and the unlocking rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/TempFolder.h"
#include "space/MapProgress.h"
#include "space/SolarSystem.h"

namespace {

namespace fs = std::filesystem;

// Nodes with the given ids, positions along x, all open.
void addNodes(SolarSystem& map, std::initializer_list<int> ids) {
    for (int id : ids) {
        // This fills blank nodes until the next id is reached, relying on addNode numbering from 1
        // upward, which the ASSERT below checks. For {3, 49}, after node 3 it adds blanks 4 to 48,
        // then adds 49.
        while (map.nodes.empty() ? id > 1 : map.nodes.back()->nodeId + 1 < id)
            map.addNode({}, "", "");  // fill the ids below
        MissionNode* n = map.addNode({static_cast<float>(id) * 100.0f, 0.0f, 0.0f}, "Levels/m.mission", "M");
        ASSERT_EQ(n->nodeId, id);
    }
}

// findNode's result is dereferenced, so the id must exist on the map.
int lockedOf(const SolarSystem& map, int id) { return map.findNode(id)->locked; }

TEST(MapProgressTest, WritesTheMapsLocksAndDestinationUnderTheSlotName) {
    SolarSystem map;
    addNodes(map, {1, 2, 3});
    map.findNode(3)->locked = 1;
    // The expected text is the slot name, then one tab-separated "id lock" line per node in map
    // order, then the destination.
    EXPECT_EQ(formatMapProgress(map, 2, "alpha"),
              "slotName: alpha\nnode:\t1\t0\nnode:\t2\t0\nnode:\t3\t1\ndestinationNodeID: 2\n");
}

// An empty slot name is used. Nodes 3 and 49 are open on the map beforehand, yet end up locked,
// while 51 keeps the 0 the map gave it.
TEST(MapProgressTest, NewGameOpensTwoNodesLocksTheRangeAndLeavesLaterIdsAlone) {
    const std::string text = formatDefaultProgress("");
    EXPECT_EQ(text.find("destinationNodeID"), std::string::npos) << "a new game has no destination line";
    MapProgress progress;
    ASSERT_EQ(parseMapProgress(text, progress), ProgressStatus::Ok);

    SolarSystem map;
    addNodes(map, {1, 2, 3, 49, 50, 51});
    map.findNode(50)->locked = 1;  // as the map file has them
    map.findNode(51)->locked = 0;
    // 7 is a sentinel. With no destination line in the text, applyMapProgress must leave it
    // unchanged.
    int destination = 7;
    applyMapProgress(progress, map, destination);
    EXPECT_EQ(lockedOf(map, 1), 0);
    EXPECT_EQ(lockedOf(map, 2), 0);
    EXPECT_EQ(lockedOf(map, 3), 1);
    EXPECT_EQ(lockedOf(map, 49), 1);
    EXPECT_EQ(lockedOf(map, 50), 1);
    EXPECT_EQ(lockedOf(map, 51), 0);
    EXPECT_EQ(destination, 7) << "without a destination line the destination stays";
}

TEST(MapProgressTest, RoundTripThroughAFileMakesTheFolder) {
    TempFolder folder;
    SolarSystem map;
    addNodes(map, {1, 2, 3, 4});
    map.findNode(2)->locked = 1;
    map.findNode(4)->locked = 1;
    // The cfg folder does not exist yet, so writeProgressFile has to create it. The inventory text
    // is appended after the map text in the same file.
    ASSERT_TRUE(writeProgressFile("cfg/slot1.txt", formatMapProgress(map, 3, "run") + formatInventory({1, 40, 0, 7})));

    SolarSystem loaded;
    // The second map starts with every node open, so any lock read back can only come from the
    // file.
    addNodes(loaded, {1, 2, 3, 4});
    MapProgress progress;
    ASSERT_EQ(readMapProgress("cfg/slot1.txt", progress), ProgressStatus::Ok);
    int destination = 1;
    applyMapProgress(progress, loaded, destination);
    EXPECT_EQ(destination, 3);
    EXPECT_EQ(progress.slotName, "run");
    for (int id = 1; id <= 4; ++id) EXPECT_EQ(lockedOf(loaded, id), lockedOf(map, id)) << "node " << id;
    ASSERT_TRUE(progress.inventory.has_value());
    EXPECT_EQ(progress.inventory->hasPlasmaGun, 1);
    EXPECT_EQ(progress.inventory->plasmaAmmo, 40);
    EXPECT_EQ(progress.inventory->chaingunAmmo, 7);
}

// The text mixes CRLF endings, an unknown key, and a node line separated by spaces instead of
// tabs. All of these still parse as Ok.
TEST(MapProgressTest, ReaderIsTolerantOfCrlfAndUnknownLines) {
    MapProgress progress;
    ASSERT_EQ(parseMapProgress("slotName: my save game\r\nnode:\t1\t0\r\nfutureKey: 3\r\n"
                               "node: 2 1\r\ndestinationNodeID: 2\r\n",
                               progress),
              ProgressStatus::Ok);
    EXPECT_EQ(progress.slotName, "my") << "a name shows up to its first blank";
    ASSERT_EQ(progress.nodes.size(), 2u);
    EXPECT_EQ(progress.nodes[1], std::make_pair(2, 1));
    EXPECT_EQ(progress.destinationNodeID, 2);
    EXPECT_FALSE(progress.inventory.has_value());
}

// The slot name is preset, so each case also shows that a refused file changes nothing in the
// result, not even the fields read before the damage.
TEST(MapProgressTest, DamagedFilesAreRefusedWhole) {
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"no node lines", "slotName: x\ndestinationNodeID: 3\n"},
        {"node without lock", "node:\t1\t0\nnode:\t2\n"},
        {"node with words", "node:\tone\t0\n"},
        {"node with trailing junk", "node:\t1\t0\t9\n"},
        {"destination not a number", "node:\t1\t0\ndestinationNodeID: four\n"},
        {"number too large", "node:\t99999999999999999999\t0\n"},
        {"inventory not a number", "node:\t1\t0\nplasmaAmmo: lots\n"},
        {"binary bytes", std::string("node:\t1\t0\n\0\x01\x02garbage", 20)},
    };
    for (const auto& c : cases) {
        MapProgress progress;
        progress.slotName = "untouched";
        EXPECT_EQ(parseMapProgress(c.text, progress), ProgressStatus::Damaged) << c.name;
        EXPECT_EQ(progress.slotName, "untouched") << c.name;
    }
}

TEST(MapProgressTest, MissingOversizedAndFolderPathsAreNotRead) {
    TempFolder folder;
    MapProgress progress;
    // A missing file and a path that names a folder both report Missing, not Damaged.
    EXPECT_EQ(readMapProgress("cfg/none.txt", progress), ProgressStatus::Missing);
    fs::create_directories("cfg/dir.txt");
    EXPECT_EQ(readMapProgress("cfg/dir.txt", progress), ProgressStatus::Missing);
    {
        std::ofstream big("cfg/big.txt", std::ios::binary);
        // The file holds 200000 lines of 10 bytes, which is 2,000,000 bytes. Each line is valid,
        // so Damaged here comes only from the file's size.
        for (int i = 0; i < 200000; ++i) big << "node:\t1\t0\n";
    }
    EXPECT_EQ(readMapProgress("cfg/big.txt", progress), ProgressStatus::Damaged);
}

TEST(MapProgressTest, AWriteThatCannotBeMadeFails) {
    TempFolder folder;
    // A plain file named cfg stands where the folder must go, so the folder cannot be created and
    // the write must return false.
    std::ofstream("cfg") << "a file where the folder should be";
    EXPECT_FALSE(writeProgressFile("cfg/mapProgress.txt", "node:\t1\t0\n"));
}

// Every node starts locked, so only unlockNeighbours can open any of them.
TEST(MapProgressTest, UnlockOpensTheNeighboursOfTheLastNodeWithTheId) {
    SolarSystem map;
    addNodes(map, {1, 2, 3, 4, 5});
    for (const auto& n : map.nodes) n->locked = 1;
    map.linkNodes(map.findNode(2), map.findNode(3));
    map.linkNodes(map.findNode(2), map.findNode(4));
    // A second node claiming id 2, linked to node 5: the last one wins.
    MissionNode* twin = map.addNode({}, "", "");
    twin->nodeId = 2;
    map.linkNodes(twin, map.findNode(5));

    EXPECT_TRUE(unlockNeighbours(map, 2));
    EXPECT_EQ(lockedOf(map, 5), 0);
    EXPECT_EQ(lockedOf(map, 3), 1);
    EXPECT_EQ(lockedOf(map, 4), 1);
    // An id that no node has returns false.
    EXPECT_FALSE(unlockNeighbours(map, 42));
}

}  // namespace
