// The keys at the terminal turn the panel's pages within what the panel
// has, wrap the shop's highlighted entry, and every key has the panel drawn
// again; the page shown survives loading another interior.
#include <gtest/gtest.h>

#include <sstream>

#include "interior/InteriorFile.h"
#include "interior/PanelCommands.h"
#include "interior/ShipInterior.h"
#include "support/TempFolder.h"

namespace {

struct CommandCase {
    int logFlag, logPageCount, page, choice, command;
    int expectedPage, expectedChoice;
};

// Three log pages: the file counted two "NewPage:" lines.
const CommandCase kCases[] = {
    {0, 2, 0, 0, PanelLeft, 0, 0},   // no page before the first
    {0, 2, 1, 0, PanelLeft, 0, 0},
    {0, 2, 1, 0, PanelRight, 2, 0},
    {0, 2, 2, 0, PanelRight, 2, 0},  // stops at the last page
    {0, 9, 5, 0, PanelRight, 5, 0},  // only six pages are stored
    {1, 4, 0, 0, PanelRight, 1, 0},  // the shop has two ships
    {1, 4, 1, 0, PanelRight, 1, 0},
    {1, 0, 3, 0, PanelLeft, 1, 0},   // a page kept from a longer log comes back in range
    {1, 0, 0, 0, PanelUp, 0, 1},     // up from the first entry wraps to "Fly"
    {1, 0, 0, 1, PanelUp, 0, 0},
    {1, 0, 0, 1, PanelDown, 0, 0},   // down from "Fly" wraps to the first
    {1, 0, 0, 0, PanelDown, 0, 1},
    {0, 2, 1, 0, PanelEnter, 1, 0},  // nothing on a log panel
    {0, 2, 1, 1, PanelBack, 1, 1},
    {0, 2, 1, 1, 17, 1, 1},          // not a key
};

}  // namespace

TEST(PanelCommands, PagesClampAndChoicesWrapAndEveryKeyRedraws) {
    for (const CommandCase& c : kCases) {
        SCOPED_TRACE(::testing::Message() << "flag " << c.logFlag << " pages " << c.logPageCount << " page " << c.page
                                          << " choice " << c.choice << " command " << c.command);
        ShipInterior interior;
        interior.logFlag = c.logFlag;
        interior.logPageCount = c.logPageCount;
        interior.panelPage = c.page;
        interior.panelChoice = c.choice;
        const uint32_t version = interior.panelVersion;
        terminalCommand(interior, c.command);
        EXPECT_EQ(interior.panelPage, c.expectedPage);
        EXPECT_EQ(interior.panelChoice, c.expectedChoice);
        EXPECT_NE(interior.panelVersion, version);
    }
}

// The page shown is kept by a load that has it, brought back into range by
// one that has fewer pages, and the shop flag goes with the level.
TEST(PanelCommands, PageSurvivesALoadAndTheShopFlagDoesNot) {
    TempFolder folder;
    InteriorReadOptions options;
    options.platformListPath.clear();
    const auto read = [&](ShipInterior& interior, const std::string& text) {
        std::istringstream in(text);
        return readInterior(interior, in, options);
    };
    ShipInterior interior;
    ASSERT_TRUE(read(interior, "Log: 0\nPage one\nNewPage:\nPage two\nNewPage:\nPage three\n"));
    terminalCommand(interior, PanelRight);
    terminalCommand(interior, PanelRight);
    terminalCommand(interior, PanelDown);
    ASSERT_EQ(interior.panelPage, 2);

    uint32_t version = interior.panelVersion;
    ASSERT_TRUE(read(interior, "Log: 0\nFirst\nNewPage:\nSecond\nNewPage:\nThird\nNewPage:\nFourth\n"));
    EXPECT_EQ(interior.panelPage, 2);
    EXPECT_EQ(interior.panelChoice, 0);             // a "Log:" line puts the choice back
    EXPECT_NE(interior.panelVersion, version);      // a load has the panel drawn again
    EXPECT_EQ(interior.log[2][0], "Third");

    ASSERT_TRUE(read(interior, "Log: 1\n"));
    EXPECT_EQ(interior.logFlag, 1);
    EXPECT_EQ(interior.panelPage, 1);               // the shop's second ship at most

    version = interior.panelVersion;
    ASSERT_FALSE(readInterior(interior, "Levels/missing.txt", options));
    EXPECT_EQ(interior.logFlag, 1);                 // a missing file changes nothing
    EXPECT_EQ(interior.panelVersion, version);

    interior.clearLevel();
    EXPECT_EQ(interior.logFlag, 0);
    EXPECT_EQ(interior.panelPage, 1);
}
