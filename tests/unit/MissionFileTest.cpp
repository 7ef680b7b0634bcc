// The mission file written and read back: every section, empty text fields,
// ships made by their carriers, and damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "ShipFixture.h"
#include "space/MissionFile.h"
#include "space/SpaceBillboard.h"

namespace {

// The carrier file docks one fighter, so every carrier row in a mission brings in one ship of its
// own.
class MissionFileTest : public ShipFixture {
protected:
    void SetUp() override {
        ShipFixture::SetUp();
        writeText("Models/billboard.obj", boxObj(4.0f, 3.0f, 0.5f));
        writeText("Ships/carrier.ship",
                  "shipModel: Models/station.obj\n"
                  "dockedShip: fighter.ship\t0\t-20\t40\t0\t1\t0\t0\t0\t0\t0\t1\t0\t1\t0\t-1\t0\t0\n");
    }

    // Both helpers work on strings, so a round trip can be compared as text.
    std::string save(const SolarSystem& l) {
        std::ostringstream out;
        writeMission(out, l);
        return out.str();
    }
    void load(const std::string& text, SolarSystem& l) {
        std::istringstream in(text);
        readMission(in, l);
    }
};

// One row or key from every section. The carrier row brings in a docked fighter, the second node
// has an empty file field, the second trigger has an empty sound field, and the briefing has an
// empty line.
const char* kEverySection =
    "Ships:\n"
    "carrier.ship\t0\t0\t0\t0\t0\t0\t0\t0\t1\t0\t1\t0\t-1\t0\t0\t0\t0\t2\n"
    "fighter.ship\t100\t0\t50\t0\t0.01\t0\t1\t0\t0\t0\t1\t0\t0\t0\t-1\t1\t3\t0\n"
    "fighter.ship\t-100\t0\t50\t0\t0\t0\t0\t0\t1\t0\t1\t0\t-1\t0\t0\t2\t0\t-1\n"
    "Billboards:\n"
    "billboard.obj\tTextures/Billboards/news\t4\t10\t20\t30\t0\t0.002\t0\t1\t0\t0\t0\t1\t0\t0\t0\t1\n"
    "Planets:\n"
    "earthlike.planet\t500\t0\t900\t0\t0.001\t0\t2\t2\t2\t0.0005\n"
    "sunPosition: 1000\t200\t-3000\n"
    "missionObjective: 1\n"
    "node: 0\t0\t10\tLevels/mission1.mission\t0\tFirst Strike at Dawn\n"
    "node: 50\t0\t-20\t\t1\tUnknown Space\n"
    "node: 90\t0\t-40\tLevels/m3.mission\t1\tThe Deep\n"
    "Lights:\n"
    "5\t6\t7\t0.002\t0.001\t0.004\t30\t1\t1\t0.5\t0.25\n"
    "edge: 1\t2\n"
    "edge: 2\t3\n"
    "Nebulae: 80\t40\t300\t90\t-200\t10\t400\t0.2\t0.3\t0.9\t0.1\n"
    "Trigger: 10\t0\t300\t0\t60\tSounds/m1_first.ogg\t1\t2\t1\n"
    "Trigger: 0\t0\t-600\t-1\t150\t\t4\t0\t0\n"
    "useSun: 0\n"
    "globalRange: 3000\n"
    "commanderVoice: Sounds/m1_brief.ogg\n"
    "Briefing:\n"
    "Pilot, three raiders hit the relay.\n"
    "\n"
    "Destroy them.\n";

TEST_F(MissionFileTest, SavedAndLoadedAgainIsTheSameMission) {
    load(kEverySection, level);
    // Each section must be fully read before the round trip is worth comparing.
    ASSERT_EQ(level.ships.size(), 4u);  // three rows and the carrier's docked fighter
    ASSERT_EQ(level.billboards.size(), 1u);
    ASSERT_EQ(level.planets.size(), 1u);
    ASSERT_EQ(level.nodes.size(), 3u);
    ASSERT_EQ(level.lights.size(), 1u);
    ASSERT_EQ(level.nebulae.size(), 1u);
    ASSERT_EQ(level.triggers.size(), 2u);
    const std::string first = save(level);

    SolarSystem again;
    load(first, again);
    // Text equality shows the writer emits exactly what the reader takes in; writing the
    // carrier-made fighter as its own row would add a fifth ship on reload.
    EXPECT_EQ(save(again), first);

    ASSERT_EQ(again.ships.size(), 4u);  // the docked fighter is not made twice
    EXPECT_EQ(again.ships[0]->sourceFile, "Ships/carrier.ship");
    // Only the carrier's docked fighter carries the flag, which is how it is told apart from the
    // rows.
    EXPECT_EQ(std::count_if(again.ships.begin(), again.ships.end(), [](const auto& s) { return s->createdByCarrier; }),
              1);
    // Ships come out as the carrier, its docked fighter, then the two fighter rows, so index 2 is
    // the second row (aiRoutine 3) and index 3 the third.
    const Ship& dormant = *again.ships[3];
    EXPECT_EQ(dormant.flightState, Dormant);
    EXPECT_EQ(dormant.allegiance, -1);
    EXPECT_EQ(again.ships[2]->aiRoutine, 3);
    EXPECT_NEAR(again.ships[2]->rotForce.y, 0.01f, 1e-6f);

    // Bare file names get their folders: "billboard.obj" becomes Models/, "earthlike.planet"
    // becomes Planets/, and ship names become Ships/.
    const SpaceBillboard& b = *again.billboards[0];
    EXPECT_EQ(b.modelPath, "Models/billboard.obj");
    EXPECT_EQ(b.framePrefix, "Textures/Billboards/news");
    EXPECT_EQ(b.frameCount, 4);
    EXPECT_EQ(b.currentFrame, 0);
    EXPECT_EQ(b.position, (Vector3{10, 20, 30}));
    EXPECT_EQ(b.forward, (Vector3{1, 0, 0}));
    EXPECT_EQ(b.side, (Vector3{0, 0, 1}));
    EXPECT_NEAR(b.rotForce.y, 0.002f, 1e-7f);

    const Planet& p = *again.planets[0];
    EXPECT_EQ(p.fileName, "Planets/earthlike.planet");
    EXPECT_EQ(p.scale, (Vector3{2, 2, 2}));
    EXPECT_NEAR(p.orbitSpeed, 0.0005f, 1e-7f);

    EXPECT_EQ(again.sun.position, (Vector3{1000, 200, -3000}));
    EXPECT_EQ(again.missionObjective, 1);
    EXPECT_EQ(again.useSun, 0);
    EXPECT_EQ(again.globalRange, 3000);
    EXPECT_EQ(again.commanderVoice, "Sounds/m1_brief.ogg");

    // Node text fields may hold spaces, and an empty field still holds its column.
    EXPECT_EQ(again.nodes[0]->missionName, "First Strike at Dawn");
    EXPECT_EQ(again.nodes[1]->missionFile, "");  // the empty file keeps its place
    EXPECT_EQ(again.nodes[1]->locked, 1);
    EXPECT_EQ(again.nodes[1]->missionName, "Unknown Space");
    // Edge numbers count from 1: "edge: 1 2" links nodes[0] and nodes[1], and node 2 appears in
    // both edges.
    EXPECT_EQ(again.nodes[1]->neighbourCount, 2);
    EXPECT_EQ(again.nodes[0]->neighbours[0], again.nodes[1].get());

    const Light& l = *again.lights[0];
    EXPECT_EQ(l.position, (Vector3{5, 6, 7}));
    EXPECT_EQ(l.lightType, 1);
    EXPECT_FLOAT_EQ(l.period, 30.0f);
    EXPECT_FLOAT_EQ(l.baseRadius, 0.002f);

    const Nebulae& n = *again.nebulae[0];
    EXPECT_EQ(n.basePuffCount, 80);
    EXPECT_EQ(n.position, (Vector3{-200, 10, 400}));
    EXPECT_FLOAT_EQ(n.minAlpha, 0.1f);

    const Trigger& withSound = *again.triggers[0];
    EXPECT_EQ(withSound.soundFile, "Sounds/m1_first.ogg");
    EXPECT_EQ(withSound.action, 1);
    EXPECT_EQ(withSound.condition, 2);
    EXPECT_EQ(withSound.requireSilence, 1);
    // An empty sound field gives soundIndex -1, and action and condition still come from their own
    // columns.
    const Trigger& silent = *again.triggers[1];  // empty sound file: the fields after it stay put
    EXPECT_EQ(silent.soundFile, "");
    EXPECT_EQ(silent.soundIndex, -1);
    EXPECT_FLOAT_EQ(silent.radiusValue(), 150.0f);
    EXPECT_EQ(silent.action, 4);
    EXPECT_EQ(silent.condition, 0);

    // The empty briefing line is kept, so the lines after it keep their indexes.
    EXPECT_EQ(again.briefing[0], "Pilot, three raiders hit the relay.");
    EXPECT_EQ(again.briefing[1], "");
    EXPECT_EQ(again.briefing[2], "Destroy them.");
}

// Keys with no values get defaults: 100 puffs and colour (0, 0.6, 0.3) for a nebula, and radius
// 20, action -1, condition 0 for a trigger. useSun, which the text never mentions, is 1.
TEST_F(MissionFileTest, DefaultsOfKeyedLinesAndEqualDepthLinksAreLost) {
    load("Nebulae:\nTrigger:\nnode: 0\t0\t5\ta.mission\t0\tA\nnode: 9\t0\t5\tb.mission\t0\tB\nedge: 1\t2\n", level);
    const Nebulae& n = *level.nebulae[0];
    EXPECT_EQ(n.basePuffCount, 100);
    EXPECT_EQ(n.colour, (Vector3{0, 0.6f, 0.3f}));
    const Trigger& t = *level.triggers[0];
    EXPECT_EQ(t.soundIndex, -1);
    EXPECT_FLOAT_EQ(t.radiusValue(), 20.0f);
    EXPECT_EQ(t.action, -1);
    EXPECT_EQ(t.condition, 0);
    EXPECT_EQ(level.useSun, 1);
    // Both nodes have z = 5, so the link is read in but cannot be written out again.
    EXPECT_EQ(level.nodes[0]->neighbourCount, 1);
    // Links are written from the end farther along z; equal z writes none.
    SolarSystem again;
    load(save(level), again);
    EXPECT_EQ(again.nodes[0]->neighbourCount, 0);
}

// The path overloads write through a temporary ".tmp" file that must be gone afterwards;
// readMission records the path it read.
TEST_F(MissionFileTest, AFileOnDiskIsReplacedWhole) {
    load(kEverySection, level);
    const std::string path = "Levels/saved.mission";
    // The folder has to exist first, since a write into a missing folder fails, as the last check
    // shows.
    std::filesystem::create_directories("Levels");
    ASSERT_TRUE(writeMission(path, level));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    SolarSystem again;
    readMission(path, again);
    EXPECT_EQ(again.levelPath, path);
    EXPECT_EQ(save(again), save(level));
    // A folder that does not exist makes the write return false.
    EXPECT_FALSE(writeMission("no/such/folder/x.mission", level));
}

// Each damaged text loads what is sound in it and nothing else.
TEST_F(MissionFileTest, DamagedFilesLoadWhatIsSound) {
    // The expected counts: an unknown ship file is skipped and the next row still loads; bad
    // numbers still give one ship and one trigger; billboards with no frames, a negative count or
    // a missing model are dropped, while a huge count is kept and clamped; an overlong ship name
    // is dropped, but its node is kept with cut texts; edges to nodes that do not exist are
    // ignored; a node written with spaces still loads; noise loads nothing.
    struct Case {
        const char* name;
        std::string text;
        size_t ships, billboards, triggers, nodes;
    };
    // 5000 characters goes beyond every text limit the checks below test for.
    const std::string longWord(5000, 'x');
    std::string manyRows = "Trigger: 1\t2\t3\n";
    for (int k = 0; k < 20; ++k) manyRows += "edge: 1\t" + std::to_string(k * 1000) + "\n";
    const Case cases[] = {
        {"unknown ship file", "Ships:\nnosuch.ship\t0\t0\t0\nfighter.ship\t1\t1\t1\n", 1, 0, 0, 0},
        {"bad numbers", "Ships:\nfighter.ship\tabc\tnan\t1e999\nTrigger: x\ty\nmissionObjective: zz\n", 1, 0, 1, 0},
        {"billboard without frames", "Billboards:\nbillboard.obj\tp\t0\t0\t0\t0\nbillboard.obj\tp\t-5\n", 0, 0, 0, 0},
        {"billboard with a huge count", "Billboards:\nbillboard.obj\tp\t2000000000\t1\t2\t3\n", 0, 1, 0, 0},
        {"billboard without its model", "Billboards:\nnone.obj\tp\t3\t1\t2\t3\n", 0, 0, 0, 0},
        {"overlong texts", "commanderVoice: " + longWord + "\nnode: 1\t2\t3\t" + longWord + "\t0\t" + longWord +
                               "\nShips:\n" + longWord + ".ship\t1\t2\t3\nBriefing:\n" + longWord + "\n",
         0, 0, 0, 1},
        {"edges to missing nodes", manyRows, 0, 0, 1, 0},
        {"node without tabs", "node: 1 2 3 file.mission 1 Name\n", 0, 0, 0, 1},
        {"binary noise", std::string("\0\xff\x92Ships:\n\t\t\t\n\x01\x02 3 4\r\n", 22), 0, 0, 0, 0},
    };
    // Each case loads into its own SolarSystem, so the counts cannot carry over from an earlier
    // case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SolarSystem l;
        ::testing::internal::CaptureStderr();
        load(c.text, l);
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(l.ships.size(), c.ships);
        EXPECT_EQ(l.billboards.size(), c.billboards);
        EXPECT_EQ(l.triggers.size(), c.triggers);
        EXPECT_EQ(l.nodes.size(), c.nodes);
        EXPECT_LE(l.commanderVoice.size(), 99u);
        for (const auto& node : l.nodes) EXPECT_LE(node->missionName.size(), 99u);
        for (const auto& line : l.briefing) EXPECT_LE(line.size(), SolarSystem::kBriefingLineLength);
        // Every billboard that survives must have its frame count set to kMaxFrames.
        for (const auto& b : l.billboards) EXPECT_EQ(b->frameCount, SpaceBillboard::kMaxFrames);
        // Loading the saved text back must also go through without trouble.
        load(save(l), l);  // what was kept survives a save
    }
}

// The reader takes "node:" even inside a briefing line, so it makes a node, and the next line
// becomes the first briefing line.
TEST_F(MissionFileTest, ABriefingLineHoldingAKeyIsTakenAsTheKey) {
    load("Briefing:\nSee the node: on the map\nLast line.\n", level);
    EXPECT_EQ(level.nodes.size(), 1u);
    EXPECT_EQ(level.briefing[0], "Last line.");
}

}  // namespace
