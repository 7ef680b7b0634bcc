// Multiplayer characters: making and deleting them on the characters
// screen, and their file of credits, characters and weapons.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "math/Random.h"
#include "support/TempFolder.h"
#include "ui/CharacterFile.h"
#include "ui/MenuCharacterActions.h"
#include "ui/MenuIds.h"
#include "ui/MenuSystem.h"

namespace {

// Fixture for the characters screen. Pirate credits are set to 1234 before buildScreen, so the
// balance row the screen builds can show them; the deletion test looks for that row as "Pirate:
// 1234".
class CharactersScreen : public ::testing::Test {
protected:
    CharactersScreen() {
        menus.link(nullptr, MenuLinks{});
        menus.roster.credits[FactionPirate] = 1234;
        menus.buildScreen(menu::CharactersScreen, true);
    }
    // Walks the singly linked item list from firstItem through next. It returns the first item
    // with this label, or nullptr when no item has it.
    MenuItem* byLabel(const std::string& label) const {
        for (MenuItem* it = menus.firstItem(); it; it = it->next.get())
            if (it->label == label) return it;
        return nullptr;
    }
    // Radio entries left of x 0.7 form the faction column, and exactly the one labelled `name`
    // ends up selected. An unknown name clears them all, and entries at x 0.7 or further right are
    // left as they are.
    void selectFaction(const char* name) {
        for (MenuItem* it = menus.firstItem(); it; it = it->next.get())
            if (it->id == menu::RadioEntry && it->x < 0.7f) it->selected = it->label == name;
    }
    // ASSERT_TRUE inside this void helper only returns from the helper, so a failed create is
    // reported but the calling test goes on.
    void create(const char* faction, const char* name) {
        selectFaction(faction);
        menus.findByLabel("Char Name")->setText(name);
        ASSERT_TRUE(createCharacter(menus));
    }
    MenuSystem menus;
};

TEST_F(CharactersScreen, CreateAddsUpToThreePerFactionUnderItsHeader) {
    // Nothing is selected yet, so creation is refused before any name matters.
    EXPECT_FALSE(createCharacter(menus)) << "no faction selected";
    create("Pirate", "Redgill");
    const CharacterRoster& roster = menus.roster;
    EXPECT_EQ(roster.count(FactionPirate), 1);
    EXPECT_EQ(roster.record(FactionPirate, 0).nameText(), "Redgill");
    EXPECT_EQ(roster.record(FactionPirate, 0).shipType, 4);
    MenuItem* entry = byLabel("Redgill");
    ASSERT_NE(entry, nullptr);
    // The first pirate entry sits one 0.06 step below 0.68, at 0.62.
    EXPECT_FLOAT_EQ(entry->targetY, 0.68f - 0.06f);
    EXPECT_TRUE(entry->selected);

    create("Alien", "Qel");
    EXPECT_EQ(menus.roster.record(FactionAlien, 0).shipType, 10);
    EXPECT_FALSE(entry->selected) << "one entry of the column is selected";
    create("Service", "Lt Sovra");
    EXPECT_EQ(menus.roster.record(FactionService, 0).shipType, 2);
    // Service entries are labelled with the name followed by " - Valkor".
    EXPECT_NE(byLabel("Lt Sovra - Valkor"), nullptr);

    create("Pirate", "B");
    create("Pirate", "C");
    // The item count is taken before the refused fourth pirate, to show that the failed create
    // adds no menu item.
    const int items = menus.itemCount();
    selectFaction("Pirate");
    EXPECT_FALSE(createCharacter(menus)) << "a fourth pirate";
    EXPECT_EQ(menus.roster.count(FactionPirate), 3);
    EXPECT_EQ(menus.itemCount(), items);
}

TEST_F(CharactersScreen, DeletingTheMiddleCharacterSlidesTheThirdUp) {
    create("Pirate", "A");
    create("Pirate", "B");
    create("Pirate", "C");
    const float middleY = byLabel("B")->targetY;
    // Selects only B; every other item, headers included, is cleared.
    for (MenuItem* it = menus.firstItem(); it; it = it->next.get()) it->selected = it->label == "B";
    menus.hoveredItem = byLabel("B");  // the pointer is on it when Delete is pressed
    ASSERT_TRUE(deleteCharacter(menus, false));
    EXPECT_EQ(byLabel("B"), nullptr);
    // Deletion must clear hoveredItem, or it would be left pointing at the removed entry.
    EXPECT_EQ(menus.hoveredItem, nullptr) << "no pointer to the deleted entry is kept";
    // C slides into B's row, and in the roster C moves from slot 2 to slot 1.
    EXPECT_FLOAT_EQ(byLabel("C")->targetY, middleY);
    EXPECT_EQ(menus.roster.count(FactionPirate), 2);
    EXPECT_EQ(menus.roster.record(FactionPirate, 1).nameText(), "C");
    // Deleting a character leaves the faction's balance and its row untouched.
    EXPECT_EQ(menus.roster.credits[FactionPirate], 1234);
    EXPECT_NE(byLabel("Pirate:     1234"), nullptr);

    for (MenuItem* it = menus.firstItem(); it; it = it->next.get()) it->selected = false;
    EXPECT_FALSE(deleteCharacter(menus, false)) << "nothing selected";
}

TEST_F(CharactersScreen, TheCharacterInPlayIsNotDeleted) {
    create("Alien", "Vorrh");
    menus.roster.currentFaction = FactionAlien;
    menus.roster.currentSlot = 0;
    // The second argument set to true guards the slot named by currentFaction and currentSlot, so
    // this refuses. Passing false deletes the same character.
    EXPECT_FALSE(deleteCharacter(menus, true));
    EXPECT_EQ(menus.roster.count(FactionAlien), 1);
    EXPECT_TRUE(deleteCharacter(menus, false));
}

// characterCount[1] is 2, and the round trip reads characters[3] and [4] back as faction 1's slots
// 0 and 1, so faction f's slots begin at characters[3 * f].
CharacterRoster sampleRoster() {
    CharacterRoster r;
    r.credits[0] = 500;
    r.credits[1] = -20;
    r.credits[2] = 70000;
    r.characterCount[1] = 2;
    std::strcpy(r.characters[3].name, "Lady Vex");
    r.characters[3].shipType = 4;
    r.characters[3].tag = 9;
    r.characters[3].extra = 7;
    r.characters[3].ownsShip[1] = 1;
    std::strcpy(r.characters[4].name, "Scab");
    return r;
}

TEST(CharacterFileTest, RoundTripKeepsCreditsRecordsAndWeapons) {
    TempFolder folder;
    // The second field is read back as plasmaAmmo (42.5) and the fourth as chainAmmo (3.0).
    const HandWeaponStock weapons{1, 42.5f, 0, 3.0f};
    ASSERT_TRUE(writeCharacterFile(kCharacterFilePath, sampleRoster(), weapons));
    CharacterRoster read;
    HandWeaponStock readWeapons;
    ASSERT_EQ(readCharacterFile(kCharacterFilePath, read, readWeapons), CharacterFileStatus::Read);
    EXPECT_EQ(read.credits[1], -20);
    EXPECT_EQ(read.credits[2], 70000);
    EXPECT_EQ(read.count(1), 2);
    EXPECT_EQ(read.record(1, 0).nameText(), "Lady Vex");
    EXPECT_EQ(read.record(1, 0).tag, 9);
    EXPECT_EQ(read.record(1, 0).extra, 7);
    EXPECT_EQ(read.record(1, 0).ownsShip[1], 1);
    EXPECT_EQ(read.record(1, 1).nameText(), "Scab");
    EXPECT_EQ(readWeapons.plasmaAmmo, 42.5f);
    EXPECT_EQ(readWeapons.chainAmmo, 3.0f);

    // With no characters: version, three balances with counts, four weapons.
    EXPECT_EQ(encodeCharacterFile(CharacterRoster{}, {}).size(), 44u);
    // A name is stored without its terminator.
    const std::string bytes = encodeCharacterFile(sampleRoster(), {});
    // Only the first 12 bytes of the literal are used: a 4-byte length of 8 and the eight letters,
    // with no zero byte after them.
    EXPECT_NE(bytes.find(std::string("\x08\0\0\0Lady Vex\x00", 12)), std::string::npos);
}

TEST(CharacterFileTest, DamagedTruncatedAndUnknownFilesChangeNothing) {
    std::string bytes = encodeCharacterFile(sampleRoster(), {1, 2.0f, 3, 4.0f});
    CharacterRoster roster;
    roster.credits[0] = 77;
    HandWeaponStock weapons;
    // Every strict prefix, from the empty string up to one byte short, must be Damaged. Afterwards
    // the roster still holds 77 and no faction-1 records, so a failed decode writes nothing.
    for (size_t cut = 0; cut < bytes.size(); ++cut)
        EXPECT_EQ(decodeCharacterFile(std::string_view(bytes).substr(0, cut), roster, weapons),
                  CharacterFileStatus::Damaged)
            << cut;
    EXPECT_EQ(roster.credits[0], 77);
    EXPECT_EQ(roster.count(1), 0);

    std::string unknown = bytes;
    // Changing only the first byte, the version, turns the result into Unknown rather than
    // Damaged.
    unknown[0] = 4;
    EXPECT_EQ(decodeCharacterFile(unknown, roster, weapons), CharacterFileStatus::Unknown);

    // A name length larger than the file.
    std::string longName = bytes;
    // `at` is the first byte of the name's 4-byte length. Setting its highest byte to 0x7f asks
    // for far more bytes than the file holds.
    const size_t at = longName.find("Lady Vex") - 4;
    longName[at + 3] = 0x7f;
    EXPECT_EQ(decodeCharacterFile(longName, roster, weapons), CharacterFileStatus::Damaged);
    EXPECT_EQ(roster.credits[0], 77);
}

TEST(CharacterFileTest, LargeCountsAndNamesAreCutToFit) {
    // Service count 200 with three long-named records after it: read as three.
    std::string bytes;
    // Appends the four bytes of `v` in host byte order.
    auto putInt = [&](int32_t v) { bytes.append(reinterpret_cast<const char*>(&v), 4); };
    // The header is version 5, then faction 0's credits of 10 and a count of 200.
    putInt(5);
    putInt(10);
    putInt(200);
    for (int k = 0; k < 3; ++k) {
        // Five fixed bytes per record, then a name length of 60 and 60 copies of one letter. The
        // names come back cut to 49 letters.
        bytes += std::string("\x02\x01\x00\x02\x00", 5);
        putInt(60);
        bytes += std::string(60, static_cast<char>('a' + k));
    }
    // Factions 1 and 2 each get zero credits and a zero count.
    for (int f = 1; f < 3; ++f) {
        putInt(0);
        putInt(0);
    }
    // Sixteen zero bytes fill the four weapon fields.
    bytes += std::string(16, '\0');
    CharacterRoster roster;
    HandWeaponStock weapons;
    ASSERT_EQ(decodeCharacterFile(bytes, roster, weapons), CharacterFileStatus::Read);
    EXPECT_EQ(roster.characterCount[0], 3);
    EXPECT_EQ(roster.record(0, 2).nameText(), std::string(49, 'c'));
}

TEST(CharacterFileTest, OlderOneCharacterFileIsRead) {
    std::string bytes;
    const int32_t credits = 150000;
    bytes.append(reinterpret_cast<const char*>(&credits), 4);
    // The older layout is credits, three bytes and the weapon bytes. The first of the three bytes
    // becomes shipType 6, and since the file stores no name, kOldFileCharacterName is used.
    bytes += std::string("\x06\x01\x01", 3);
    bytes += std::string(16, '\0');
    CharacterRoster roster;
    HandWeaponStock weapons;
    ASSERT_EQ(decodeCharacterFile(bytes, roster, weapons), CharacterFileStatus::Read);
    EXPECT_EQ(roster.credits[0], 150000);
    EXPECT_EQ(roster.count(0), 1);
    EXPECT_EQ(roster.record(0, 0).shipType, 6);
    EXPECT_EQ(roster.record(0, 0).nameText(), kOldFileCharacterName);
}

}  // namespace
