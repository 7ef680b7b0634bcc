// The three save slots: saving on the map, loading from anywhere, the names
// the slot screens show, and slots that cannot be written or read.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/CampaignMap.h"
#include "game/CampaignSlots.h"
#include "space/Ship.h"
#include "support/CampaignFixture.h"
#include "ui/MenuIds.h"
#include "space/MapProgress.h"

namespace {

namespace fs = std::filesystem;

// Saves slot 0 on the map, starts a new campaign, then loads the slot from the title menu and
// again on the map itself.
TEST_F(CampaignTest, SavedSlotRestoresTheMapAfterAnotherCampaign) {
    world.enterMissionMap();
    node(3).locked = 0;
    world.campaign.destinationNodeID = 3;
    world.menuOpen = true;
    ASSERT_TRUE(campaign::saveSlot(world, 0, "first run"));
    EXPECT_TRUE(hasMessage("Game Saved"));
    EXPECT_FALSE(world.menuOpen);
    // Slot index 0 writes cfg/slot1.txt: the name, one tab-separated line per node giving its id
    // and locked flag, then the destination and the weapon fields.
    EXPECT_EQ(readText("cfg/slot1.txt"),
              "slotName: first run\nnode:\t1\t0\nnode:\t2\t0\nnode:\t3\t0\nnode:\t4\t1\nnode:\t5\t1\nnode:\t6\t1\n"
              "node:\t7\t1\nnode:\t8\t1\ndestinationNodeID: 3\nhasPlasmaGun: 0\nplasmaAmmo: 0\nhasChainGun: 0\nchaingunAmmo: 0\n");

    // A new campaign, then loading from the title menu.
    world.newGame();
    EXPECT_EQ(mode, StoryCrawl);
    mode = TitleMenu;
    world.menuOpen = true;
    // Loading from the title menu switches the mode to MissionMap, closes the menu and puts the
    // ship on the saved destination node.
    ASSERT_TRUE(campaign::loadSlot(world, 0));
    EXPECT_TRUE(hasMessage("Game Loaded"));
    EXPECT_EQ(mode, MissionMap);
    EXPECT_FALSE(world.menuOpen);
    EXPECT_EQ(world.campaign.destinationNodeID, 3);
    EXPECT_EQ(node(3).locked, 0);
    EXPECT_EQ(node(4).locked, 1);
    EXPECT_EQ(world.player.ship->position, node(3).position);
    for (int id : {1, 2, 3}) EXPECT_TRUE(inView(id)) << "open node " << id;

    // Loading on the map itself keeps the map and moves the ship.
    world.campaign.destinationNodeID = 1;
    // A map ship is placed first so the next load can be seen to keep that same ship and only move
    // it.
    campaign::placeMapShip(world);
    Ship* ship = world.player.ship;
    ASSERT_TRUE(campaign::loadSlot(world, 0));
    EXPECT_EQ(world.player.ship, ship);
    EXPECT_EQ(ship->position, node(3).position);
}

TEST_F(CampaignTest, SavingOffTheMapOrIntoAnUnwritableSlotFailsAndSaysSo) {
    mode = Playing;
    // Outside the map a save is refused before any file is made.
    EXPECT_FALSE(campaign::saveSlot(world, 1, "x"));
    EXPECT_TRUE(hasMessage("Save Failed"));
    EXPECT_FALSE(fs::exists("cfg/slot2.txt"));

    world.enterMissionMap();
    // A folder at the file's path makes the write fail after the map check has passed.
    fs::create_directories("cfg/slot2.txt");  // a folder where the file should go
    world.messages.clear();
    world.menuOpen = true;
    EXPECT_FALSE(campaign::saveSlot(world, 1, "x"));
    EXPECT_TRUE(hasMessage("Save Failed"));
    EXPECT_FALSE(hasMessage("Game Saved"));
    EXPECT_TRUE(world.menuOpen) << "the menu stays so another slot can be tried";
}

TEST_F(CampaignTest, MissingAndDamagedSlotsAreRefusedAndChangeNothing) {
    mode = Playing;
    EXPECT_FALSE(campaign::loadSlot(world, 2));
    EXPECT_TRUE(hasMessage("Slot Is Empty"));
    EXPECT_EQ(mode, Playing);

    // Three damaged forms: a node line without its locked field, bytes that are not slot text, and
    // a name with no node lines.
    const std::string damaged[] = {
        "slotName: x\nnode:\t1\nnode:\t2\t0\n",
        std::string("\x7f" "ELF\x02\x01\x01\0\0\0\0", 12),
        "slotName: nothing else\n",
    };
    for (const std::string& text : damaged) {
        writeText("cfg/slot3.txt", text);
        world.messages.clear();
        EXPECT_FALSE(campaign::loadSlot(world, 2));
        EXPECT_TRUE(hasMessage("Slot Damaged: Not Loaded"));
        EXPECT_EQ(mode, Playing) << "the game stays where it was";
    }
}

TEST_F(CampaignTest, SlotScreensListNamesAndTheMenuSavesAndLoadsThem) {
    world.menus.link(nullptr, MenuLinks{});
    writeText("cfg/slot1.txt", "slotName: old\nnode:\t1\t0\nslotName: two words\n");
    // Building the load screen reads each slot file for its name; a slot without a file is listed
    // as EMPTY.
    world.menus.buildScreen(menu::LoadGameScreen, true);
    EXPECT_EQ(world.menus.findById(menu::LoadSlot1)->text, "two") << "the last name line, first word";
    EXPECT_EQ(world.menus.findById(menu::LoadSlot2)->text, "EMPTY");

    // Save screen: the typed name goes into the file; Enter on the box saves.
    world.enterMissionMap();
    world.menuOpen = true;
    world.menus.clearItems();
    world.menus.buildScreen(menu::SaveGameScreen, true);
    MenuItem* box = world.menus.findById(menu::SaveSlot2);
    box->setText("Nova");
    world.menus.hoveredItem = box;
    // Activating the hovered save box writes slot index 1 to cfg/slot2.txt with the typed name as
    // its first line.
    EXPECT_TRUE(world.activateHighlightedMenuEntry());
    EXPECT_EQ(readText("cfg/slot2.txt").rfind("slotName: Nova\n", 0), 0u);
    EXPECT_TRUE(hasMessage("Game Saved"));
}

}  // namespace
