// The editor's toolbars as data (which tools show over which level, in
// order), the platform list they name their buttons from, and the
// toolbar's commands on a running game in mission 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "editor/EditorTools.h"
#include "editor/PlatformList.h"
#include "game/CanvasInput.h"
#include "game/GameWorld.h"
#include "game/KeyCodes.h"
#include "interior/PlayerHandWeapons.h"
#include "math/Random.h"
#include "space/MissionFile.h"
#include "support/FakeShell.h"
#include "support/EditorMissionFixture.h"
#include "support/GameFolderLinks.h"
#include "support/TempFolder.h"

#include "InGameFolder.h"

namespace {

namespace fs = std::filesystem;

// Keeps the ids in toolbar order, so the comparisons below check order as well as membership.
std::vector<int> idsOf(const std::vector<EditorTool>& tools) {
    std::vector<int> ids;
    for (const EditorTool& t : tools) ids.push_back(t.id);
    return ids;
}

// Returns the first tool with that id, or nullptr if there is none. The pointer points into the
// vector passed in and is only valid while that vector lives.
const EditorTool* toolWithId(const std::vector<EditorTool>& tools, int id) {
    for (const EditorTool& t : tools)
        if (t.id == id) return &t;
    return nullptr;
}

// Reads the whole file as one string. A file that cannot be opened gives an empty string.
std::string readText(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

}  // namespace

TEST(EditorToolbars, EachLevelKindShowsItsToolsInOrder) {
    // false builds the space level's bar and true the interior's. Both command bars start with ids
    // 0 and 1 and end with 19.
    EXPECT_EQ(idsOf(commandTools(false)), (std::vector<int>{0, 1, 7, 14, 8, 11, 12, 15, 17, 19}));
    EXPECT_EQ(idsOf(commandTools(true)), (std::vector<int>{0, 1, 30, 27, 28, 29, 15, 17, 18, 19}));
    // Over space a platform name adds no buttons. The one name here still gives only the seven
    // fixed tools, while the interior with no names has six.
    EXPECT_EQ(idsOf(objectTools(false, {"Models/a.obj"})), (std::vector<int>{9, 3, 4, 13, 2, 5, 6}));
    EXPECT_EQ(idsOf(objectTools(true, {})), (std::vector<int>{2, 9, 10, 16, 5, 6}));
}

TEST(EditorToolbars, ToolsCarryTheirOwnTextsWhereIdsAreShared) {
    // Id 2, 5 and 9 mean different things over the two levels.
    struct Case {
        bool interior;
        int id;
        const char* label;
        const char* shortHelp;
        const char* longHelp;
    };
    // Each row names a level, an id, and the three texts that tool carries over that level.
    const Case cases[] = {
        {false, 2, "Add Docking Station", "Add Entrance", "Add Entrance!"},
        {true, 2, "Parent", "Add Entrance", "Add Entrance!"},
        {false, 9, "Add Light", "Add Light", "Add Light!"},
        {true, 9, "Add Light", "Add LIGHT", "Add a light to the scene"},
        {true, 6, "Add Exhaust Marker", "Add Exhaust Area", "Add Exhaust!"},
    };
    for (const Case& c : cases) {
        // The bar is built with no platform names, so only the fixed tools are searched.
        const auto tools = objectTools(c.interior, {});
        const EditorTool* t = toolWithId(tools, c.id);
        ASSERT_NE(t, nullptr) << c.id;
        EXPECT_EQ(t->label, c.label);
        EXPECT_EQ(t->shortHelp, c.shortHelp);
        EXPECT_EQ(t->longHelp, c.longHelp);
    }
    const auto space = commandTools(false);
    EXPECT_EQ(toolWithId(space, 8)->shortHelp, "Add Ship");  // the billboard's help names a ship
    // Id 18 appears only on the interior's command bar, between 17 and 19.
    EXPECT_EQ(toolWithId(commandTools(true), 18)->label, "Texture Scale Tool");
}

TEST(EditorToolbars, PlatformButtonsAreNamedAfterTheirModelsFromId31) {
    // Three names after the six fixed interior tools give nine buttons, with ids 31, 32 and 33. A
    // label is the text after the last / or \, and a name with neither separator is kept whole.
    const auto tools = objectTools(true, {"Models/deck.obj", "Models\\kit\\ramp.obj", "plain"});
    ASSERT_EQ(tools.size(), 9u);
    EXPECT_EQ(tools[6].id, 31);
    EXPECT_EQ(tools[6].label, "deck.obj");
    EXPECT_EQ(tools[7].label, "ramp.obj");
    EXPECT_EQ(tools[7].shortHelp, "ramp.obj");
    EXPECT_EQ(tools[8].id, 33);
    EXPECT_EQ(tools[8].label, "plain");
    EXPECT_EQ(tools[8].longHelp, "Open and Add a Platform Object!");
}

TEST(PlatformList, TheFirstWordOfEveryLineKeepsItsLineNumber) {
    // An empty line still stands for its platform number; an over-long line
    // comes in pieces, as the line buffer reads it.
    const std::string longLine(300, 'x');
    // There are four lines: a path with words after it, an empty line, a path behind two spaces,
    // and 300 x's.
    std::istringstream in("Models/deck.obj trailing words\n\n  Models/ramp.obj\n" + longLine + "\n");
    const auto names = readPlatformNames(in);
    ASSERT_EQ(names.size(), 5u);
    EXPECT_EQ(names[0], "Models/deck.obj");
    EXPECT_EQ(names[1], "");
    EXPECT_EQ(names[2], "Models/ramp.obj");
    // The 300-character line comes back as one name of kPlatformListLineLength characters, with
    // the rest as the next name. So one long line takes two platform numbers.
    EXPECT_EQ(names[3], std::string(kPlatformListLineLength, 'x'));
    EXPECT_EQ(names[4], std::string(300 - kPlatformListLineLength, 'x'));
    // A string argument is read as a file path, and a missing file gives an empty list.
    EXPECT_TRUE(readPlatformNames("no/such/platformList.txt").empty());
}

TEST(PlatformList, AnImportedModelIsAddedOnceByItsFileName) {
    TempFolder folder;
    const std::string list = "platformList.txt";
    {
        std::ofstream out(list);
        out << "Models/deck.obj";  // no newline at the end
    }
    // The list has no final newline, so the old line has to be ended first. The expected text
    // below shows deck.obj and ramp.obj each on its own line.
    ASSERT_TRUE(appendPlatformModel(list, "/home/someone/kit/ramp.obj"));
    // Only the file name counts, so a Windows path to ramp.obj is a duplicate. It is not written,
    // yet the call still returns true.
    ASSERT_TRUE(appendPlatformModel(list, "C:\\kit\\ramp.obj"));  // the same name again
    // A bare deck.obj matches the listed Models/deck.obj, so it is not added again.
    ASSERT_TRUE(appendPlatformModel(list, "deck.obj"));
    EXPECT_EQ(readText(list), "Models/deck.obj\nModels/ramp.obj\n");
    // A missing list is started.
    ASSERT_TRUE(appendPlatformModel("fresh.txt", "a.obj"));
    // Each entry is written as Models/ plus the file name, followed by a newline.
    EXPECT_EQ(readText("fresh.txt"), "Models/a.obj\n");
    // A list in a folder that cannot be written stays as it was.
    EXPECT_FALSE(appendPlatformModel("no/such/folder/list.txt", "a.obj"));
}

namespace {

// Mission 1 running with the editor open, the player piloting.
using ToolbarCommands = EditorMissionTest;

}  // namespace

TEST_F(ToolbarCommands, ShipsAndTriggersArriveAheadOfTheEditorCamera) {
    SolarSystem& level = world.solarSystem;
    // At (100, 20, -300) with a yaw of pi/2, the camera looks along +x. So the point 50 units
    // ahead is (150, 20, -300).
    world.editor.camera.position = {100.0f, 20.0f, -300.0f};
    world.editor.camera.yaw = 1.5707963f;  // looking along +x
    const Vector3 ahead{150.0f, 20.0f, -300.0f};
    const size_t ships = level.ships.size(), triggers = level.triggers.size();

    ASSERT_TRUE(world.editorAddShip("/somewhere/else/pirateFighter.ship"));  // found by its name in Ships/
    ASSERT_EQ(level.ships.size(), ships + 1);
    const Ship& added = *level.ships.back();
    EXPECT_NEAR(length(added.position - ahead), 0.0f, 1e-3f);
    EXPECT_EQ(added.camera, &level.camera);  // linked to the player's view like the rest

    ASSERT_TRUE(world.editorAddTrigger());
    ASSERT_EQ(level.triggers.size(), triggers + 1);
    EXPECT_NEAR(length(level.triggers.back()->position - ahead), 0.0f, 1e-3f);

    // A ship file that cannot be found makes the call return false and adds nothing.
    EXPECT_FALSE(world.editorAddShip("Ships/noSuchShip.ship"));
    EXPECT_EQ(level.ships.size(), ships + 1);

    // On the mission map they land on the ground under the map camera's view.
    world.player.activity = OnMap;
    // With the map eye at (10, 200, 30), the point is (10, 0, 130). That keeps x, puts the point
    // on the ground at y 0, and moves it 100 further along z.
    world.campaign.mapCamera.eye = {10.0f, 200.0f, 30.0f};
    const Vector3 ground = world.editorPlacementPoint();
    EXPECT_EQ(ground, (Vector3{10.0f, 0.0f, 130.0f}));
}

TEST_F(ToolbarCommands, MarkersGoOnTheSelectedShipOnly) {
    SolarSystem& level = world.solarSystem;
    Ship* ship = world.player.ship;
    const size_t guns = ship->guns.size(), exhausts = ship->exhausts.size(), berths = ship->berths.size();
    const int lasers = ship->laserGunCount;

    // With no selection, or with the sun selected, each marker command returns false and the ship
    // keeps its gun count.
    level.selected = nullptr;
    EXPECT_FALSE(world.editorAddGunMarker());
    EXPECT_FALSE(world.editorAddBerth());
    level.selected = &level.sun;  // not a ship
    EXPECT_FALSE(world.editorAddExhaustMarker());
    EXPECT_EQ(ship->guns.size(), guns);

    // Both the single selection and the selection list name the ship before the three adds.
    level.selected = ship;
    level.selection = {ship};
    ASSERT_TRUE(world.editorAddGunMarker());
    ASSERT_TRUE(world.editorAddExhaustMarker());
    ASSERT_TRUE(world.editorAddBerth());
    ASSERT_EQ(ship->guns.size(), guns + 1);
    // A new gun starts with no offset, a unit scale and the laser texture.
    EXPECT_EQ(ship->guns.back().offset, Vector3{});
    EXPECT_EQ(ship->guns.back().scale, (Vector3{1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(ship->guns.back().texturePath, "Textures/laser.png");
    EXPECT_EQ(ship->laserOfGun.back(), lasers);  // the next laser
    EXPECT_EQ(ship->exhausts.size(), exhausts + 1);
    EXPECT_EQ(ship->berths.size(), berths + 1);
    EXPECT_EQ(level.selected, ship);  // the ship stays selected

    // On the mission map no berth is added.
    world.player.activity = OnMap;
    // Only berths are checked on the map; the gun and exhaust commands are not tried there.
    EXPECT_FALSE(world.editorAddBerth());
    EXPECT_EQ(ship->berths.size(), berths + 1);
}

TEST_F(ToolbarCommands, LoadingAMissionReplacesTheEditedOne) {
    SolarSystem& level = world.solarSystem;
    // With the camera at the origin, the trigger is placed ahead of it. The trigger count is
    // recorded so it can be compared after reloading.
    world.editor.camera.position = {0.0f, 0.0f, 0.0f};
    ASSERT_TRUE(world.editorAddTrigger());
    const size_t triggers = level.triggers.size();
    const std::string saved = (folder.path() / "edited.mission").string();
    ASSERT_TRUE(world.editorSaveLevel(saved));

    // Reloading the mission file drops the trigger that was added but never saved into that file,
    // leaving one fewer.
    world.loadLevel("Levels/mission1.mission");
    ASSERT_EQ(level.triggers.size(), triggers - 1);
    // Loading the saved copy brings the trigger back, and the player still has a ship.
    ASSERT_TRUE(world.editorLoadLevel(saved));
    EXPECT_EQ(level.triggers.size(), triggers);
    EXPECT_NE(world.player.ship, nullptr);
}

TEST_F(ToolbarCommands, ToolModesReachBothLevelsAndFiltersOnlyTheEditedOne) {
    // Mode 4 goes to both levels. Filter 2 goes only to the space level, which is the one being
    // edited while piloting, so the interior's filter stays 0.
    world.editorSetTransformMode(4);
    EXPECT_EQ(world.solarSystem.transformMode, 4);
    EXPECT_EQ(world.interior.transformMode, 4);
    world.editorSetPickFilter(2);
    EXPECT_EQ(world.solarSystem.pickFilter, 2);
    EXPECT_EQ(world.interior.pickFilter, 0);
    world.editorSetPickFilter(7);  // past the popup's last item
    // The space popup has four items (ids 20, 21, 22 and 24), so index 7 is ignored and the filter
    // stays at 2.
    EXPECT_EQ(world.solarSystem.pickFilter, 2);
}

TEST_F(ToolbarCommands, F10InTheEditorGrantsWeaponsMissilesAndServiceCredits) {
    FakeShell shell;
    CanvasInput input{world, shell};
    // The menu is closed, and the credits are read before the key press so the grant can be
    // checked by difference.
    world.menuOpen = false;
    const int32_t credits = world.menus.roster.credits[FactionService];
    input.keyDown(KeyF10, {});
    const Body& body = world.player.body;
    // Each of the two hand weapons becomes owned with 200 rounds. The ship gets 8 missiles, and
    // the service faction gets 150000 more credits.
    for (const int weapon : {kPlasmaGun, kChainGun}) {
        EXPECT_TRUE(body.handWeapons[static_cast<size_t>(weapon)].owned);
        EXPECT_EQ(body.handWeapons[static_cast<size_t>(weapon)].ammo, 200.0f);
    }
    EXPECT_EQ(world.player.ship->missilesLeft, 8);
    EXPECT_EQ(world.menus.roster.credits[FactionService], credits + 150000);

    // Outside the editor F10 grants nothing.
    world.editorActive = false;
    // With editorActive false, the same key leaves the credits at the granted total.
    input.keyDown(KeyF10, {});
    EXPECT_EQ(world.menus.roster.credits[FactionService], credits + 150000);
}

TEST(EditorToolbars, TheFilterPopupOffersOnlyWhatTheLevelHas) {
    // The interior popup offers ids 20 to 26. The space popup leaves out 23, 25 and 26, and its
    // items 1 and 2 are Ships and Triggers.
    EXPECT_EQ(idsOf(filterItems(true)), (std::vector<int>{20, 21, 22, 23, 24, 25, 26}));
    const auto space = filterItems(false);
    EXPECT_EQ(idsOf(space), (std::vector<int>{20, 21, 22, 24}));
    EXPECT_EQ(space[1].label, "Ships");
    EXPECT_EQ(space[2].label, "Triggers");
}

TEST_F(ToolbarCommands, AShipAddedAheadIsPickedAtTheMiddleOfTheView) {
    // In a 755 by 588 view, the middle pixel is (377, 294), since 755/2 is 377.5 and 588/2 is 294.
    world.setViewport(755, 588);
    world.editor.camera = {};
    world.editor.camera.pitch = 0.8f;
    ASSERT_TRUE(world.editorAddShip("Ships/pirateFighter.ship"));
    Ship* added = world.solarSystem.ships.back().get();
    // Filter 1 is the Ships item of the space popup, so only ships can be picked.
    world.editorSetPickFilter(1);
    // The code hovers, selects, then hovers again at the same pixel, and afterwards the selection
    // must be the ship just added.
    world.editorHoverAt(377, 294);
    world.editorSelectAt(377, 294);
    world.editorHoverAt(377, 294);
    EXPECT_EQ(world.solarSystem.selected, added);
}

TEST(PlatformList, TheEditorWritesItFromTheInteriorsModels) {
    TempFolder folder;
    // The Levels folder is created, and the list is written with one old entry before the world is
    // built.
    fs::create_directories("Levels");
    {
        std::ofstream out(kPlatformListPath);
        out << "Models/older.obj\n";
    }
    GameWorld world;
    ShipInterior& inside = world.interior;
    // An interior without models leaves the list as it was.
    world.editorWritePlatformList();
    EXPECT_EQ(readText(kPlatformListPath), "Models/older.obj\n");
    inside.modelNames[0] = "Models/deck.obj";
    inside.modelNames[1] = "Models/ramp.obj";
    // With two names and a model count of 2, the list is rewritten with just those two names, and
    // the old entry is gone.
    inside.modelCount = 2;
    world.editorWritePlatformList();
    EXPECT_EQ(readText(kPlatformListPath), "Models/deck.obj\nModels/ramp.obj\n");
}
