// How much of the briefing the briefing screen shows, frame by frame.
#include <gtest/gtest.h>

#include "game/BriefingText.h"

TEST(BriefingTextTest, TheTextAppearsLineAfterLineOneCharacterAtATime) {
    BriefingLines lines;
    lines[0] = "abc";
    lines[2] = "defgh";
    EXPECT_EQ(revealedBriefingLine(lines, 0, 0), "");
    EXPECT_EQ(revealedBriefingLine(lines, 0, 2), "ab");
    EXPECT_EQ(revealedBriefingLine(lines, 2, 3), "") << "the first line takes the first three";
    EXPECT_EQ(revealedBriefingLine(lines, 2, 5), "de") << "an empty line costs nothing";
    EXPECT_EQ(revealedBriefingLine(lines, 2, 100000), "defgh");
    EXPECT_EQ(revealedBriefingLine(lines, 0, 100000), "abc");
    EXPECT_EQ(revealedBriefingLine(lines, 30, 100000), "");
    EXPECT_EQ(revealedBriefingLine(lines, -1, 100000), "");
}
