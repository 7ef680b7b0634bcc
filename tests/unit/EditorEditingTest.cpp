// The editor's operations on levels read from the game's own files: copy
// and paste, duplicate and delete, saving and reading back, and the marker
// counters. A whole game drives the solar system, as the canvas does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "editor/EditorPick.h"
#include "editor/InteriorEditing.h"
#include "editor/LevelEditor.h"
#include "editor/SpaceEditing.h"
#include "game/GameWorld.h"
#include "game/KeyCodes.h"
#include "interior/Enemy.h"
#include "interior/InteriorFile.h"
#include "math/Random.h"
#include "space/MissionFile.h"
#include "space/ShipFile.h"
#include "support/EditorMissionFixture.h"
#include "support/GameFolderLinks.h"
#include "support/TempFolder.h"

#include "InGameFolder.h"

namespace {

namespace fs = std::filesystem;

// A running game in mission 1 with the editor open over the solar system.
class EditorInGame : public EditorMissionTest {
protected:
    // Returns the first ship whose source file name contains "pirateFighter", or nullptr; the
    // tests that use it assert it is found before going on.
    Ship* raider() {
        for (const auto& ship : world.solarSystem.ships)
            if (ship->sourceFile.find("pirateFighter") != std::string::npos) return ship.get();
        return nullptr;
    }
    // Looks only at the newest message, so a test sees what the command it just ran reported; the
    // count check keeps count() - 1 from being used on an empty log.
    bool lastMessageIs(const std::string& text) const {
        return world.messages.count() > 0 && world.messages.text(world.messages.count() - 1) == text;
    }
};

// Delete on the player's ship must return false, keep the ship count and playerShip, and say why;
// the same key on a raider then removes exactly one ship and clears both selected and selection.
TEST_F(EditorInGame, ThePlayersShipIsNeverDeleted) {
    SolarSystem& level = world.solarSystem;
    const size_t ships = level.ships.size();
    // Only selected is set here, so the refusal must come from what selected points at.
    level.selected = world.player.ship;
    EXPECT_FALSE(world.editorShortcut(KeyDelete, false));
    EXPECT_EQ(level.ships.size(), ships);
    EXPECT_EQ(level.playerShip, world.player.ship);
    EXPECT_TRUE(lastMessageIs("The player's ship cannot be deleted"));

    Ship* pirate = raider();
    ASSERT_NE(pirate, nullptr);
    level.selected = pirate;
    // Both fields are filled so the test can then check that a delete empties both.
    level.selection = {pirate};
    EXPECT_TRUE(world.editorShortcut(KeyDelete, false));
    EXPECT_EQ(level.ships.size(), ships - 1);
    EXPECT_EQ(level.selected, nullptr);
    EXPECT_TRUE(level.selection.empty());
}

// For each of a node, a trigger, a light and the sun, Delete returns false and leaves the object
// selected.
TEST_F(EditorInGame, DeleteLeavesNodesTriggersLightsAndTheSunAlone) {
    SolarSystem& level = world.solarSystem;
    ASSERT_FALSE(level.triggers.empty());
    ASSERT_FALSE(level.lights.empty());
    // A node at the origin with empty file and name is enough to have something selectable of that
    // kind.
    MissionNode* node = level.addNode({0, 0, 0}, "", "");
    // Each pointer is cast to GameBase* so the braced list has a single element type.
    for (GameBase* object : {static_cast<GameBase*>(node), static_cast<GameBase*>(level.triggers[0].get()),
                             static_cast<GameBase*>(level.lights[0].get()), &level.sun}) {
        level.selected = object;
        EXPECT_FALSE(world.editorShortcut(KeyDelete, false));
        EXPECT_EQ(level.selected, object);
    }
}

TEST_F(EditorInGame, AnEditedMissionIsSavedWholeAndReadBack) {
    SolarSystem& level = world.solarSystem;
    Ship* pirate = raider();
    ASSERT_NE(pirate, nullptr);
    const size_t ships = level.ships.size();
    // Paste a copy of the raider, then move the source off it along y.
    level.selection = {pirate};
    level.selected = pirate;
    // Pasting with the raider selected adds exactly one ship; the selection stays on the source,
    // so the drag below moves the original, not the copy.
    ASSERT_TRUE(world.editorShortcut('V', true));
    ASSERT_EQ(level.ships.size(), ships + 1);
    const Vector3 home = pirate->homePosition;
    dragSelection(level, 2, 0, 100, {});
    // The asserted shift is 0.02 × 50 = 1.0 units in y.
    EXPECT_FLOAT_EQ(pirate->homePosition.y, home.y + 0.02f * 50);

    const fs::path saved = folder.path() / "edited.mission";
    // A save that succeeds returns true and reports the full path it wrote.
    ASSERT_TRUE(world.editorSaveLevel(saved.string()));
    EXPECT_TRUE(lastMessageIs("Saved " + saved.string()));

    SolarSystem reread;
    // The file is read into a fresh level, so nothing from the edited one can leak into the
    // checks.
    readMission(saved.string(), reread);
    // The player's ship and carried ships are not saved; the rest are.
    int raiders = 0, raised = 0;
    // Counts raiders in the reread level, and how many of them stand at the moved source's new
    // home.
    for (const auto& ship : reread.ships)
        if (ship->sourceFile == pirate->sourceFile) {
            ++raiders;
            if (ship->position == pirate->homePosition) ++raised;
        }
    int before = 0;
    for (const auto& ship : level.ships)
        if (ship->sourceFile == pirate->sourceFile) ++before;
    // Equal counts mean the pasted copy was saved too; exactly one raider at the new home means
    // the drag was saved and the copy kept its own position.
    EXPECT_EQ(raiders, before);
    EXPECT_EQ(raised, 1);
    // Reading a level sets no editor state.
    EXPECT_EQ(reread.selected, nullptr);
    EXPECT_TRUE(reread.selection.empty());
    EXPECT_EQ(reread.dragOrigin, (Vector3{}));
    // No temporary is left beside it.
    int files = 0;
    // Only the saved file may be in the temporary folder, so the save must leave no temporary file
    // behind.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.path()))
        if (entry.is_regular_file()) ++files;
    EXPECT_EQ(files, 1);
}

// Saving onto a path that is a folder must fail, return false, report that the old contents are
// unchanged, and leave no ".tmp" file.
TEST_F(EditorInGame, AFailedSaveKeepsWhatWasThereAndSaysSo) {
    // A folder where the file should go cannot be replaced by one.
    const fs::path blocked = folder.path() / "blocked.mission";
    fs::create_directory(blocked);
    // A file inside the folder lets the test prove the failed save did not remove anything there.
    std::ofstream(blocked / "keep") << "kept";
    EXPECT_FALSE(world.editorSaveLevel(blocked.string()));
    EXPECT_TRUE(lastMessageIs("Could not save " + blocked.string() + "; the file there is unchanged"));
    EXPECT_TRUE(fs::exists(blocked / "keep"));
    // Every entry in the folder is checked, with its path printed on failure.
    for (const auto& entry : fs::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

// With four views on, three frame steps must still advance the markers three times, not once per
// view; the expected 1.3 and 0.03 pin that count, while the interior, which is not being edited,
// stays at 1.0.
TEST_F(EditorInGame, MarkersPulseOncePerFrameStepWhateverTheViews) {
    world.fourViews = true;
    for (int i = 0; i < 3; ++i) world.frameStep();
    EXPECT_NEAR(world.solarSystem.markerPulse, 1.3f, 1e-4f);
    EXPECT_NEAR(world.solarSystem.markerScroll, 0.03f, 1e-5f);
    EXPECT_FLOAT_EQ(world.interior.markerPulse, 1.0f);  // only the edited level
    // The saw-tooth: past 3 it starts again at a half.
    EditorLevel& level = world.solarSystem;
    float last = level.markerPulse;
    int steps = 0;
    // Advances until the pulse falls, which marks the wrap; the cap of 100 steps ends the loop if
    // it never falls.
    while (level.markerPulse >= last && steps < 100) {
        last = level.markerPulse;
        level.advanceMarkers();
        ++steps;
    }
    // The value just before the drop must be above 2.9, the drop must land on 0.5, and from 1.3 it
    // must come within 20 steps.
    EXPECT_GT(last, 2.9f);
    EXPECT_FLOAT_EQ(level.markerPulse, 0.5f);
    EXPECT_LT(steps, 20);
}

// A ship from the shipped files, in a level of its own.
class EditorShips : public ::testing::Test {
protected:
    // Skips when the generated game folder is missing; otherwise it links the folders a ship file
    // needs and resets the game's random state, so every test starts the same way.
    void SetUp() override {
        if (!fs::exists(kGame / "Ships/Fighter1.ship")) GTEST_SKIP() << "no generated game folder";
        linkGameFolders({"Ships", "Models", "Textures"});
        resetGameRandom();
    }
    TempFolder folder;
    SolarSystem level;
};

// Duplicating a laser must give it the next laser number, while duplicating a launcher must add a
// launcher and a missile; a rewritten ship file must number them the same way.
TEST_F(EditorShips, ADuplicatedGunKeepsTheNumbering) {
    Ship* ship = level.addShip("Fighter1.ship", {});
    ASSERT_NE(ship, nullptr);
    // Four lasers and a launcher: guns 0..3 are lasers 0..3.
    ASSERT_EQ(ship->laserOfGun, (std::vector<int>{0, 1, 2, 3, -1}));
    const size_t missiles = ship->missiles.size();
    level.selection = {&ship->guns[1]};
    level.selected = &ship->guns[1];
    // The copy becomes gun 5 and laser 4, laserGunCount rises to 5, and selected moves to the
    // copy.
    ASSERT_TRUE(duplicateSelected(level));
    ASSERT_EQ(ship->guns.size(), 6u);
    EXPECT_EQ(ship->laserOfGun, (std::vector<int>{0, 1, 2, 3, -1, 4}));
    EXPECT_EQ(ship->laserGunCount, 5);
    EXPECT_EQ(level.selected, &ship->guns[5]);
    // The selection must hold the address of guns[1] after the append, so any pointer into guns
    // has to be renewed if the vector reallocated.
    EXPECT_EQ(level.selection[0], &ship->guns[1]);  // still the source, wherever the list went
    EXPECT_EQ(ship->guns[5].offset, ship->guns[1].offset);
    EXPECT_EQ(ship->guns[5].texturePath, ship->guns[1].texturePath);

    // A copied launcher is a launcher with its own missile.
    level.selected = &ship->guns[4];
    ASSERT_TRUE(duplicateSelected(level));
    EXPECT_EQ(ship->laserOfGun.back(), -1);
    EXPECT_EQ(ship->missileLauncherCount, 2);
    EXPECT_EQ(ship->missiles.size(), missiles + 1);

    // The ship file read again numbers the guns the same way.
    const fs::path file = folder.path() / "copy.ship";
    // The ship is written with shipFileText and read back through Ship::init, so the numbering has
    // to come out of the file, not out of memory.
    std::ofstream(file) << shipFileText(*ship, ship->modelFile, {}, "");
    Ship reread;
    ASSERT_TRUE(reread.init(&level, file.string()));
    EXPECT_EQ(reread.laserOfGun, ship->laserOfGun);
    EXPECT_EQ(reread.missileLauncherCount, ship->missileLauncherCount);
}

// markParent stores the selected ship as markedParent; attachSelection returns how many it
// attached and skips the parent, even when it is in the selection.
TEST_F(EditorShips, AttachDocksTheSelectionToTheMarkedParentAndRefusesLoops) {
    Ship* carrier = level.addShip("Valkor1.ship", {});
    Ship* fighter = level.addShip("pirateFighter.ship", {0, 40, 300});
    ASSERT_NE(carrier, nullptr);
    ASSERT_NE(fighter, nullptr);
    level.selected = carrier;
    markParent(level);
    EXPECT_EQ(level.markedParent, carrier);
    level.selection = {fighter, carrier};
    level.selected = fighter;
    EXPECT_EQ(attachSelection(level), 1);  // the parent itself is not attached
    EXPECT_EQ(fighter->carrier, carrier);
    EXPECT_EQ(fighter->flightState, Attached);
    EXPECT_EQ(fighter->dockSide, -1);
    // The carrier offset, taken through the carrier's frame, must give back the fighter's world
    // position, so attaching does not move it.
    const Vector3 kept = carrier->localToWorld(fighter->carrierOffset);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(kept[i], fighter->position[i], 1e-3f);
    // The fighter as parent of its own carrier would make a loop.
    level.markedParent = fighter;
    level.selection = {carrier};
    EXPECT_EQ(attachSelection(level), 0);
    EXPECT_EQ(carrier->carrier, nullptr);
}

TEST_F(EditorShips, ABerthFitsTheInsideOfAHollowHull) {
    // A closed box seen from inside: the berth grows to its walls.
    fs::remove("Models");  // this test's own models, not the game's
    fs::create_directory("Models");
    // An axis-aligned box with half extents 4, 2 and 3 in x, y and z, made of twelve triangles;
    // the scales expected below lie just above those half extents.
    std::ofstream("Models/room.obj") << "v -4 -2 -3\nv 4 -2 -3\nv 4 2 -3\nv -4 2 -3\n"
                                        "v -4 -2 3\nv 4 -2 3\nv 4 2 3\nv -4 2 3\n"
                                        "f 1 2 3\nf 1 3 4\nf 5 7 6\nf 5 8 7\nf 1 5 6\nf 1 6 2\n"
                                        "f 4 3 7\nf 4 7 8\nf 1 4 8\nf 1 8 5\nf 2 6 7\nf 2 7 3\n";
    Ship* room = level.addShip("room.obj", {});
    ASSERT_NE(room, nullptr);
    room->berths.emplace_back(5.0f);
    level.selected = &room->berths[0];
    ASSERT_TRUE(fitBerthToHull(level));
    const LevelMarker& berth = room->berths[0];
    EXPECT_NEAR(berth.offset.x, 0.0f, 1e-3f);
    EXPECT_NEAR(berth.scale.x, 4.01f, 1e-3f);
    EXPECT_NEAR(berth.scale.y, 2.1f, 1e-3f);
    EXPECT_NEAR(berth.scale.z, 3.1f, 1e-3f);
}

// Interiors from the shipped files.
class EditorInterior : public ::testing::Test {
protected:
    // Reads the derelict interior with the platform list path cleared; the tests use element 0 of
    // lights, pickups and enemies, so each must be non-empty.
    void SetUp() override {
        if (!fs::exists(kGame / "Levels/DerelictInterior.txt")) GTEST_SKIP() << "no generated game folder";
        linkGameFolders({"Models", "Levels", "Textures", "Enemies"});
        resetGameRandom();
        InteriorReadOptions options;
        options.platformListPath.clear();
        ASSERT_TRUE(readInterior(interior, "Levels/DerelictInterior.txt", options));
        ASSERT_FALSE(interior.lights.empty());
        ASSERT_FALSE(interior.pickUps.empty());
        ASSERT_FALSE(interior.enemies.empty());
    }
    TempFolder folder;
    ShipInterior interior;
};

TEST_F(EditorInterior, APlatformIsPickedByItsGeometryNotItsBox) {
    Platform* floor = nullptr;
    for (const auto& p : interior.platforms)
        if (p->rotation == Vector3{} && p->visible) floor = p.get();
    ASSERT_NE(floor, nullptr);
    // The top centre of the floor's box in world space; a ray from 0.5 above it to 50 below must
    // hit at distance 0.5.
    const Vector3 top = floor->position + Vector3{(floor->boundsMin.x + floor->boundsMax.x) / 2, floor->boundsMax.y,
                                                  (floor->boundsMin.z + floor->boundsMax.z) / 2};
    const Vector3 start = top + Vector3{0, 0.5f, 0}, end = top - Vector3{0, 50, 0};
    EXPECT_NEAR(platformHitDistance(*floor, start, end), 0.5f, 1e-3f);
    // Shifting the ray by the box width plus 1 puts it past the box, and a miss returns 0.
    const Vector3 beside{floor->boundsMax.x - floor->boundsMin.x + 1, 0, 0};  // past its box
    EXPECT_EQ(platformHitDistance(*floor, start + beside, end + beside), 0.0f);

    interior.pickFilter = PickPlatformsOrShips;
    pickAt(interior, start, end, false);
    EXPECT_EQ(interior.selected, floor);
    EXPECT_EQ(interior.pickResult, floor);
    // No bloom lies on the ray, so the click clears the selection.
    interior.pickFilter = PickBlooms;  // nothing of that kind there: the click clears
    pickAt(interior, start, end, false);
    EXPECT_EQ(interior.selected, nullptr);
}

// Copy then paste adds one light, one pickup and one enemy, keeps lightCount equal to the number
// of lights, and leaves the sources selected with their copies under them.
TEST_F(EditorInterior, APasteKeepsTheSourcesSelected) {
    GameBase* light = interior.lights[0].get();
    GameBase* item = interior.pickUps[0].get();
    GameBase* enemy = interior.enemies[0].get();
    const size_t lights = interior.lights.size(), items = interior.pickUps.size(), enemies = interior.enemies.size();
    interior.selection = {light, item, enemy};
    copySelection(interior);
    pasteSelection(interior);
    EXPECT_EQ(interior.selection, (std::vector<GameBase*>{light, item, enemy}));
    EXPECT_EQ(interior.lights.size(), lights + 1);
    EXPECT_EQ(interior.lightCount, static_cast<int>(lights) + 1);
    EXPECT_EQ(interior.pickUps.size(), items + 1);
    EXPECT_EQ(interior.enemies.size(), enemies + 1);
    EXPECT_EQ(interior.lights.back()->position, light->position);  // the copy lies under its source
    EXPECT_EQ(interior.pickUps.back()->itemName, static_cast<pickUp*>(item)->itemName);
    // A pasted light starts with its timer equal to its period.
    EXPECT_EQ(interior.lights.back()->period, interior.lights.back()->timer);
    // Dragging moves the sources off their copies; a second paste works too.
    const Vector3 before = light->homePosition;
    // The drag moves only the selected sources; the copy keeps the old home position.
    dragSelection(interior, 2, 0, 40, {});
    EXPECT_NE(light->homePosition, before);
    EXPECT_EQ(interior.lights.back()->homePosition, before);
    pasteSelection(interior);
    EXPECT_EQ(interior.lights.size(), lights + 2);
}

// Deleting a light lowers lightCount and also empties the selection and copyList, so neither keeps
// a pointer to the deleted light; the pilot and exit markers and the enemies' guns cannot be
// deleted.
TEST_F(EditorInterior, DeleteTakesObjectsOutEverywhereButLeavesMarkers) {
    GameBase* light = interior.lights[0].get();
    const int lightCount = interior.lightCount;
    interior.selection = {light};
    copySelection(interior);
    interior.selected = light;
    EXPECT_TRUE(deleteSelected(interior));
    EXPECT_EQ(interior.lightCount, lightCount - 1);
    EXPECT_TRUE(interior.selection.empty());
    EXPECT_TRUE(interior.copyList.empty());
    std::vector<GameBase*> markers{&interior.pilotMarker, &interior.exitMarker};
    for (const auto& enemy : interior.enemies)
        for (const auto& gun : enemy->guns) markers.push_back(gun.get());
    for (GameBase* marker : markers) {
        interior.selected = marker;
        EXPECT_FALSE(deleteSelected(interior));
    }
}

// Scales the interior by 2 and duplicates a light, saves through the editor and reads it back;
// multiplying by 2 is exact in floating point, so exact equality holds.
TEST_F(EditorInterior, AnEditedInteriorIsSavedAndReadBack) {
    ASSERT_FALSE(interior.platforms.empty());
    const Vector3 seat = interior.pilotMarker.position, first = interior.platforms[0]->position;
    const Vector3 firstScale = interior.platforms[0]->scale;
    scaleInterior(interior, 2.0f);
    interior.selected = interior.lights[0].get();
    ASSERT_TRUE(duplicateSelected(interior));
    const size_t platforms = interior.platforms.size(), lights = interior.lights.size();

    SolarSystem space;
    EditorScene scene(space, interior);
    scene.editsInterior = true;
    LevelEditor editor;
    const fs::path saved = folder.path() / "EditedInterior.txt";
    // editsInterior makes the editor save the interior rather than the solar system.
    ASSERT_TRUE(editor.save(scene, saved.string()).done);

    ShipInterior reread;
    InteriorReadOptions options;
    options.platformListPath.clear();
    ASSERT_TRUE(readInterior(reread, saved.string(), options));
    EXPECT_EQ(reread.platforms.size(), platforms);
    EXPECT_EQ(reread.lights.size(), lights);
    EXPECT_EQ(reread.pilotMarker.position, seat * 2.0f);
    EXPECT_EQ(reread.platforms[0]->position, first * 2.0f);
    EXPECT_EQ(reread.platforms[0]->scale, firstScale * 2.0f);
    // The boxes were brought up to date at once: reading again gives the same.
    EXPECT_EQ(reread.platforms[0]->boundsMax, interior.platforms[0]->boundsMax);
}

// P shows the parent model and loads it on the first press; pressing again hides it, and a third
// press shows it again using the same model pointer, so it is loaded only once.
TEST_F(EditorInterior, PShowsTheShipsOutsideAndLoadsItOnce) {
    SolarSystem space;
    EditorScene scene(space, interior);
    scene.editsInterior = true;
    LevelEditor editor;
    ASSERT_GT(interior.parentModelName.size(), 2u);
    EXPECT_TRUE(editor.shortcut(scene, 'P', false).done);
    EXPECT_TRUE(interior.showParentModel);
    ObjModel* model = interior.parentModel;
    EXPECT_NE(model, nullptr);
    editor.shortcut(scene, 'P', false);
    EXPECT_FALSE(interior.showParentModel);
    editor.shortcut(scene, 'P', false);
    EXPECT_EQ(interior.parentModel, model);
    // Space commands do nothing inside.
    EXPECT_FALSE(editor.shortcut(scene, 'M', false).done);
    EXPECT_FALSE(editor.shortcut(scene, 'B', true).done);
}

// swapInteriorAxes exchanges x and z on positions and on platform boxes; doing it twice must
// restore the original values.
TEST_F(EditorInterior, SwappingAxesTwiceGivesTheInteriorBack) {
    // An unturned platform's box turns with it.
    Platform* plain = nullptr;
    // Takes the last platform with no rotation, whose box must swap along with its position.
    for (const auto& p : interior.platforms)
        if (p->rotation == Vector3{}) plain = p.get();
    ASSERT_NE(plain, nullptr);
    const Vector3 seat = interior.pilotMarker.position, at = plain->position;
    const Vector3 lo = plain->boundsMin, hi = plain->boundsMax;
    swapInteriorAxes(interior);
    EXPECT_EQ(interior.pilotMarker.position, (Vector3{seat.z, seat.y, seat.x}));
    EXPECT_EQ(plain->position, (Vector3{at.z, at.y, at.x}));
    EXPECT_NEAR(plain->boundsMax.x, hi.z, 1e-4f);
    EXPECT_NEAR(plain->boundsMin.z, lo.x, 1e-4f);
    swapInteriorAxes(interior);
    EXPECT_EQ(interior.pilotMarker.position, seat);
    EXPECT_NEAR(plain->boundsMin.x, lo.x, 1e-4f);
    EXPECT_NEAR(plain->boundsMax.z, hi.z, 1e-4f);
}

}  // namespace
