// Every level shipped in the game folder loads without a complaint and names
// only ship files, frames and sounds that are there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "space/MissionFile.h"
#include "space/SolarSystem.h"

#include "InGameFolder.h"

namespace {

namespace fs = std::filesystem;

// Ship files are read relative to the working directory.
class ShippedMissionsTest : public ::testing::Test {
protected:
    // Mission and ship files name their paths from the game folder, so the test runs with that
    // folder as the working directory.
    void SetUp() override { fs::current_path(kGame); }
    void TearDown() override { fs::current_path(saved_); }

private:
    // This is captured when the fixture is constructed, before SetUp changes directory, so
    // TearDown can go back to where the runner started.
    fs::path saved_ = fs::current_path();
};

std::vector<fs::path> shippedLevels() {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(kGame / "Levels")) {
        const std::string ext = entry.path().extension().string();
        // Interiors and the editor's model list share the folder; they are not missions.
        const std::string name = entry.path().filename().string();
        if (name.find("Interior") != std::string::npos || name == "platformList.txt") continue;
        // Paths are kept relative to the game folder so they compare equal to names like
        // "Levels/Intro.txt" and open after SetUp's directory change.
        if (ext == ".mission" || ext == ".txt") out.push_back(fs::relative(entry.path(), kGame));
    }
    return out;
}

// The first word of each row of the Ships: section.
std::vector<std::string> shipRows(const fs::path& file) {
    // Any line containing a colon starts a new section. Only lines inside a section whose header
    // contains "Ships:" count, and blank lines are skipped. The ship name runs up to the first tab
    // or space, or the whole line if there is none.
    std::ifstream in(file);
    std::vector<std::string> names;
    std::string line;
    bool inShips = false;
    while (std::getline(in, line)) {
        if (line.find(':') != std::string::npos) {
            inShips = line.find("Ships:") != std::string::npos;
            continue;
        }
        if (inShips && !line.empty()) names.push_back(line.substr(0, line.find_first_of("\t ")));
    }
    return names;
}

TEST_F(ShippedMissionsTest, EveryShippedLevelLoadsCleanly) {
    const std::vector<fs::path> levels = shippedLevels();
    // These three levels must be among those found, so an empty or moved folder cannot pass by
    // having nothing to check.
    for (const char* needed : {"Levels/Intro.txt", "Levels/credits.txt", "Levels/mission1.mission"})
        EXPECT_NE(std::find(levels.begin(), levels.end(), fs::path(needed)), levels.end()) << needed;
    for (const fs::path& path : levels) {
        SCOPED_TRACE(path.string());
        SolarSystem level;
        ::testing::internal::CaptureStderr();
        readMission(path.string(), level);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        const std::vector<std::string> rows = shipRows(path);
        for (const std::string& name : rows) EXPECT_TRUE(fs::is_regular_file(fs::path("Ships") / name)) << name;
        size_t fromRows = 0;
        // Turrets and ships created by a carrier come from ship files, not from mission rows. Only
        // the remaining ships should match the Ships: rows one for one.
        for (const auto& ship : level.ships) fromRows += ship->createdByCarrier || ship->isTurret ? 0 : 1;
        EXPECT_EQ(fromRows, rows.size());
        EXPECT_NE(level.briefing[0], "");
        for (const auto& b : level.billboards) {
            for (int i = 0; i < b->frameCount; ++i)
                EXPECT_TRUE(fs::is_regular_file(SpaceBillboard::frameFile(b->framePrefix, i))) << b->framePrefix;
            EXPECT_TRUE(fs::is_regular_file(b->framePrefix + ".ogg"));
        }
        for (const auto& t : level.triggers) {
            // Sound names of three characters or fewer are not checked as files.
            if (t->soundFile.size() > 3) {
                EXPECT_TRUE(fs::is_regular_file(t->soundFile)) << t->soundFile;
            }
        }
        if (level.commanderVoice.size() > 3) {
            EXPECT_TRUE(fs::is_regular_file(level.commanderVoice));
        }
    }
}

TEST_F(ShippedMissionsTest, TheFirstMissionLaunchesFromTheCarrierAgainstPirates) {
    SolarSystem level;
    readMission("Levels/mission1.mission", level);
    ASSERT_FALSE(level.ships.empty());
    EXPECT_EQ(level.ships[0]->sourceFile, "Ships/Valkor1.ship");
    bool launchBerth = false;
    // A berth whose y scale is over 1 is what these tests count as the launch berth.
    for (const LevelMarker& b : level.ships[0]->berths) launchBerth = launchBerth || b.scale.y > 1.0f;
    EXPECT_TRUE(launchBerth);
    EXPECT_EQ(level.missionObjective, 1);
    int hostile = 0;
    // This counts AI ships with a non-negative allegiance other than 2, which the removal tests
    // show is the player's side.
    for (const auto& s : level.ships) hostile += s->aiControlled != 0 && s->allegiance >= 0 && s->allegiance != 2;
    EXPECT_GE(hostile, 3);
    EXPECT_FALSE(level.triggers.empty());
    // Trigger sounds are numbered densely from 0, so each has a slot.
    for (size_t i = 0; i < level.triggers.size(); ++i) EXPECT_EQ(level.triggers[i]->soundIndex, static_cast<int>(i));
}

}  // namespace
