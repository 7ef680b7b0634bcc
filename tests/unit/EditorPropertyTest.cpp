// The property panel's table: for every kind of object the nine captions,
// what each box shows, and how typed text is written back (numbers held to
// their range, non-numbers as 0, texts cut to their field).
#include <gtest/gtest.h>

#include <functional>

#include "editor/PropertyTable.h"
#include "interior/Enemy.h"
#include "interior/ShipInterior.h"
#include "math/Random.h"
#include "space/SolarSystem.h"
#include "support/GameFolderLinks.h"
#include "support/TempFolder.h"

#include "InGameFolder.h"

namespace {

// captionsOf puts this text where a box keeps the caption it showed before, so the expected tables
// can name that case. EXPECT_STREQ compares text, so a real label of "-" would match it as well.
constexpr const char* kKept = "-";  // the caption box keeps what it showed

using Captions = std::array<const char*, 9>;
using Texts = std::array<std::string, 9>;

// The nine boxes are read in order. The pointers point into the table's own labels, so the table
// must outlive the returned array, as the local table in the captions test does.
Captions captionsOf(const PropertyTable& table) {
    Captions out{};
    for (int i = 0; i < 9; ++i) out[i] = table.boxes[i].keepsCaption ? kKept : table.boxes[i].label.c_str();
    return out;
}

class PropertyPanel : public ::testing::Test {
protected:
    // If the generated ship file is missing, the test is skipped before anything is linked. Every
    // test needs the Fighter1 ship added below, and the ASSERT ends SetUp with a failure when that
    // ship cannot be made.
    void SetUp() override {
        if (!std::filesystem::exists(kGame / "Ships/Fighter1.ship")) GTEST_SKIP() << "no generated game folder";
        linkGameFolders({"Ships", "Models", "Textures"});
        // The game's random source is reset before the ship is made, so each test starts from the
        // same random state.
        resetGameRandom();
        ship = space.addShip("Fighter1.ship", {1, 2, 3});
        ASSERT_NE(ship, nullptr);
    }
    // Sets the level's selection and then builds the table from the whole level. The selection
    // stays set after the call returns.
    PropertyTable spaceTable(GameBase* selected) {
        space.selected = selected;
        return propertyTable(space);
    }
    PropertyTable interiorTable(GameBase* selected) {
        interior.selected = selected;
        return propertyTable(interior);
    }
    // Makes a default T inside the given list, which owns it. The returned pointer stays valid
    // after later push_backs because the object lives on the heap, not inside the vector.
    template <typename T>
    T* own(std::vector<std::unique_ptr<T>>& list) {
        list.push_back(std::make_unique<T>());
        return list.back().get();
    }

    // Members are built in this order and destroyed in reverse. So the temporary folder exists
    // before the two levels are made and is removed only after they are gone.
    TempFolder folder;
    SolarSystem space;
    ShipInterior interior;
    Ship* ship = nullptr;
};

TEST_F(PropertyPanel, EveryKindHasItsCaptions) {
    // Each row holds a name for failure messages and a lambda that makes and selects the object
    // only when its row runs. It also holds the expected kind and the nine captions. "" marks a
    // box with an empty caption, and kKept marks a box that keeps its old caption.
    const struct {
        const char* name;
        std::function<PropertyTable()> table;
        EditedKind kind;
        Captions captions;
    } cases[] = {
        {"ship", [&] { return spaceTable(ship); }, EditedKind::Ship,
         {"allegiance", "hull", "shield", "Turret Side", "AI controlled", "AI Routine", "x Rot Force", "y Rot Force",
          "z Rot Force"}},
        {"planet", [&] { return spaceTable(own(space.planets)); }, EditedKind::Planet,
         {"x Position", "y Position", "z Position", "scale", "orbit speed", "", "x Rot Force", "y Rot Force",
          "z Rot Force"}},
        {"light", [&] { return spaceTable(space.addLight(0, 0, 0)); }, EditedKind::Light,
         {"Red", "Green", "Blue", "radius", "start radius", "end radius", "timer", "", "lightType"}},
        {"gun mount", [&] { return spaceTable(&ship->guns[0]); }, EditedKind::ShipGun,
         {"x Position", "y Position", "z Position", "x Scale", "y Scale", "z Scale", "laserColor", "hPower",
          "sPower"}},
        {"mission node", [&] { return spaceTable(space.addNode({}, "m", "n")); }, EditedKind::Node,
         {"x Position", "y Position", "z Position", "Locked", "y Scale", "z Scale", "laserColor", "", ""}},
        {"trigger", [&] { return spaceTable(space.addTrigger({})); }, EditedKind::Trigger,
         {"x Position", "y Position", "z Position", "scale", "sound index", "sound file", "action", "condition",
          "req silence"}},
        {"nebula", [&] { return spaceTable(own(space.nebulae)); }, EditedKind::Nebula,
         {"x Position", "y Position", "z Position", "x Scale", "y Scale", "z Scale", "x Rotation", "y Rotation",
          "z Rotation"}},
        {"bloom", [&] { return interiorTable(interior.addLight(2)); }, EditedKind::Bloom,
         {"Red", "Green", "Blue", "radius", "intensity", "R", "G", "B", kKept}},
        {"pick-up", [&] { return interiorTable(own(interior.pickUps)); }, EditedKind::PickUp,
         {"item type", "", "", "key Item", "rotating", "item name", "x Position", "y Position", "z Position"}},
        {"enemy", [&] { return interiorTable(own(interior.enemies)); }, EditedKind::Enemy,
         {"x Position", "y Position", "z Position", "floater", "isTurret", "turretSide", kKept, kKept, kKept}},
        {"platform", [&] { return interiorTable(own(interior.platforms)); }, EditedKind::Platform,
         {"x Position", "y Position", "z Position", "x Scale", "y Scale", "z Scale", "x Rotation", "y Rotation",
          "z Rotation"}},
        {"seat marker", [&] { return interiorTable(&interior.pilotMarker); }, EditedKind::PilotMarker,
         {"x Position", "y Position", "z Position", "x Scale", "y Scale", "z Scale", "x Rotation", "y Rotation",
          "z Rotation"}},
    };
    for (const auto& c : cases) {
        const PropertyTable table = c.table();
        EXPECT_EQ(table.kind, c.kind) << c.name;
        const Captions got = captionsOf(table);
        // A failure names the case and the box, counted from 1.
        for (int i = 0; i < 9; ++i) EXPECT_STREQ(got[i], c.captions[i]) << c.name << " box " << i + 1;
    }
    EXPECT_EQ(spaceTable(nullptr).kind, EditedKind::None);
}

TEST_F(PropertyPanel, AShipShowsAndTakesItsValues) {
    ship->maxHull = 120;
    const PropertyTable table = spaceTable(ship);
    // Box 2 (index 1) shows the hull as a whole number, and box 7 shows the x turning force with
    // six decimals.
    EXPECT_EQ(shownValues(table)[1], "120");
    EXPECT_EQ(shownValues(table)[6], "0.000000");
    // This is an ASSERT rather than an EXPECT because the next lines read missionBoxes.
    ASSERT_TRUE(table.hasMissionBoxes);
    EXPECT_EQ(table.missionBoxes[0].label, "Interior File");
    EXPECT_EQ(table.missionBoxes[1].label, "Ship Name");

    const std::string longName(300, 'x');
    // The nine typed texts come in box order, followed by the two mission box texts. The
    // 300-character interior file name is cut to 255 characters, and the name Wasp is kept whole.
    applyProperties(table, {"255", "77.9", "abc", "9", "1", "3", "0.5", "-0.25", "1e40"}, {longName, "Wasp"});
    EXPECT_EQ(ship->allegiance, -1);  // 255: neutral
    EXPECT_EQ(ship->maxHull, 77);     // the decimal conversion, cut
    EXPECT_EQ(ship->maxShield, 0);    // not a number
    EXPECT_EQ(ship->turretSide, 5);   // held to the mounts there are
    EXPECT_EQ(ship->aiRoutine, 3);
    EXPECT_FLOAT_EQ(ship->rotForce.y, -0.25f);
    EXPECT_LE(ship->rotForce.z, 1.0e6f);  // a wild number is held in range
    EXPECT_EQ(ship->interiorLevel.size(), 255u);
    EXPECT_EQ(ship->shipName, "Wasp");
}

TEST_F(PropertyPanel, EachKindAppliesWhatItShows) {
    // A planet's one scale box scales it evenly; its position alone moves.
    Planet* planet = own(space.planets);
    // Box 4's 2 gives a scale of {2, 2, 2}. Box 6 has no caption, so its 99 is not checked. Box
    // 8's 1 sets the y spin rate.
    applyProperties(spaceTable(planet), {"10", "20", "30", "2", "0.1", "99", "0", "1", "0"});
    EXPECT_EQ(planet->scale, (Vector3{2, 2, 2}));
    EXPECT_EQ(planet->position, (Vector3{10, 20, 30}));
    EXPECT_EQ(planet->homePosition, (Vector3{}));
    EXPECT_FLOAT_EQ(planet->spinRate.y, 1.0f);

    // A trigger's position moves its box with it.
    Trigger* trigger = space.addTrigger({});
    // Box 4 holds the trigger's radius (40), and box 6 holds the sound file text, which is kept
    // whole.
    applyProperties(spaceTable(trigger), {"5", "6", "7", "40", "2", "Sounds/a.ogg", "1", "0", "1"});
    EXPECT_EQ(trigger->homePosition, (Vector3{5, 6, 7}));
    EXPECT_FLOAT_EQ(trigger->radiusValue(), 40.0f);
    EXPECT_EQ(trigger->soundFile, "Sounds/a.ogg");

    // The light's timer sets its period too.
    Light* light = space.addLight(0, 0, 0);
    // Box 7's 40 goes into both the timer and the period. Box 8 is blank and has no caption, and
    // box 9 sets the light type.
    applyProperties(spaceTable(light), {"1", "0.5", "0", "0.01", "0.02", "0.03", "40", "", "1"});
    EXPECT_FLOAT_EQ(light->timer, 40.0f);
    EXPECT_FLOAT_EQ(light->period, 40.0f);
    EXPECT_EQ(light->lightType, 1);

    // A glow's second R, G, B boxes show the colour but are never written back.
    auto* bloom = static_cast<lightBloom*>(interior.addLight(2));
    const PropertyTable glow = interiorTable(bloom);
    EXPECT_EQ(shownValues(glow)[5], "1.000000");
    // The 9s in boxes 6 to 9 change nothing that is checked. The colour comes from boxes 1 to 3
    // and the intensity from box 5.
    applyProperties(glow, {"0.2", "0.3", "0.4", "2", "3", "9", "9", "9", "9"});
    EXPECT_EQ(bloom->colour, (Vector3{0.2f, 0.3f, 0.4f}));
    EXPECT_FLOAT_EQ(bloom->intensity, 3.0f);

    // A gun mount is edited where it sits on its ship, with its bolt texture.
    LevelMarker& gun = ship->guns[0];
    // The 80-character texture text is cut to kTexturePathLength, and box 8's 20 becomes the hull
    // power.
    applyProperties(spaceTable(&gun), {"1", "2", "3", "1", "1", "1", std::string(80, 't'), "20", "30"});
    EXPECT_EQ(gun.offset, (Vector3{1, 2, 3}));
    EXPECT_EQ(gun.texturePath.size(), LevelMarker::kTexturePathLength);
    EXPECT_EQ(gun.hullPower, 20);

    // A pick-up: type truncated, name cut to its field, placed with its box.
    pickUp* item = own(interior.pickUps);
    // The 3.9 in the type box becomes 3 by truncation. The 200-character name is cut to
    // kNameLength, and boxes 7 to 9 set the home position.
    applyProperties(interiorTable(item), {"3.9", "", "", "1", "0", std::string(200, 'n'), "1", "1", "1"});
    EXPECT_EQ(item->itemType, 3);
    EXPECT_EQ(item->itemName.size(), pickUp::kNameLength);
    EXPECT_EQ(item->homePosition, (Vector3{1, 1, 1}));

    // A node's texts go to its mission boxes.
    MissionNode* node = space.addNode({}, "", "");
    // Box 4's 1 locks the node, and the two extra texts fill the mission file and the mission
    // name.
    applyProperties(spaceTable(node), {"0", "0", "0", "1", "2", "3", "", "", ""}, {"Levels/m.mission", "Relay"});
    EXPECT_EQ(node->locked, 1);
    EXPECT_EQ(node->missionFile, "Levels/m.mission");
    EXPECT_EQ(node->missionName, "Relay");
}

}  // namespace
