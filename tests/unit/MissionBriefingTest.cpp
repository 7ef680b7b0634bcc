/*
 * Checks how readMission fills a SolarSystem's briefing and commanderVoice from mission text, read
 * either from a string stream or from a path that does not exist.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "space/MissionFile.h"
#include "space/SolarSystem.h"

namespace {

// Parses the given text into a new, default-built level.
std::unique_ptr<SolarSystem> read(const std::string& text) {
    auto level = std::make_unique<SolarSystem>();
    std::istringstream in(text);
    readMission(in, *level);
    return level;
}

}  // namespace

TEST(MissionBriefingTest, LinesKeepTheirIndexAndKeysInterrupt) {
    // The blank line stays as an empty entry, the trailing carriage return is dropped, the \x92
    // bytes come out as plain apostrophes, the key line inside the briefing is not stored as
    // briefing text, and commanderVoice keeps only its first word.
    const auto level = read(
        "Ships:\nFighter1.ship\t0\t0\t0\n"
        "commanderVoice: Sounds/hello.ogg extra words\n"
        "Briefing:\nfirst\n\nthird \x92quoted\x92\r\n"
        "node: 1\t2\t3\tx.mission\t0\tName\n"  // a key inside the briefing is that key
        "fourth\n");
    EXPECT_EQ(level->briefing[0], "first");
    EXPECT_EQ(level->briefing[1], "");
    EXPECT_EQ(level->briefing[2], "third 'quoted'");
    EXPECT_EQ(level->briefing[3], "fourth");
    EXPECT_EQ(level->commanderVoice, "Sounds/hello.ogg");
}

TEST(MissionBriefingTest, OnlyThirtyLinesOfAtMost254Characters) {
    std::string text = "Briefing:\n";
    for (int i = 0; i < 40; ++i) text += "line " + std::to_string(i) + "\n";
    const auto level = read(text);
    EXPECT_EQ(level->briefing[29], "line 29");

    // A 600-character line fills entry 0 with 254 characters, and the rest continues as entry 1.
    const auto longLine = read("Briefing:\n" + std::string(600, 'a') + "\nnext\n");
    EXPECT_EQ(longLine->briefing[0].size(), 254u);
    EXPECT_EQ(longLine->briefing[1].size(), 254u) << "the rest of a long line is read as further lines";
}

TEST(MissionBriefingTest, MissingFileLeavesAnEmptyLevel) {
    SolarSystem level;
    level.briefing[0] = "old";
    level.commanderVoice = "old";
    // Reading from a missing path still clears the briefing and voice that were already set.
    readMission("/nonexistent/folder/none.mission", level);
    EXPECT_EQ(level.briefing[0], "");
    EXPECT_EQ(level.commanderVoice, "");
}
