/*
 * Adds, deletes and looks up characters on the characters screen, keeping the menu's entries and
 * the roster's records in step. An entry holds no faction or slot: factionOf places it under the
 * nearest header above it, and its slot is its place from the top among that faction's entries.
 * The layout built with kEntryStep must therefore follow the record order. All three actions find
 * the selected entry by walking the menu's item list.
 */
#include "ui/MenuCharacterActions.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "ui/CharacterEntries.h"
#include "ui/MenuIds.h"
#include "ui/MenuSystem.h"

namespace {

// The right-hand column holds the headers and the character entries.
constexpr float kEntryColumnFrom = 0.7f;

bool inEntryColumn(const MenuItem& item) { return item.x > kEntryColumnFrom; }
bool isEntry(const MenuItem& item) { return item.id == menu::RadioEntry && inEntryColumn(item); }
bool isHeader(const MenuItem& item) { return item.id == menu::Label && inEntryColumn(item); }

// Headers in faction order, found by their captions ("Service: ...").
MenuItem* header(const MenuSystem& menus, int faction) {
    const std::string prefix = std::string(kFactionNames[faction]) + ":";
    // rfind at position 0 tests that the caption starts with the prefix; the first such header in
    // item order is used.
    for (MenuItem* it = menus.firstItem(); it; it = it->next.get())
        if (isHeader(*it) && it->label.rfind(prefix, 0) == 0) return it;
    return nullptr;
}

// The faction whose header is the nearest above the entry. Target heights
// are compared, so entries still sliding belong where they are going.
int factionOf(const MenuSystem& menus, const MenuItem& entry) {
    int best = -1;
    float bestY = 0.0f;
    for (int f = 0; f < kFactionCount; ++f) {
        const MenuItem* h = header(menus, f);
        // Headers at or below the entry are skipped, and of those above it the lowest wins: with
        // headers at 0.8 and 0.5, an entry at 0.44 goes under the 0.5 one. With no header above,
        // the result is -1.
        if (h == nullptr || !(h->targetY > entry.targetY)) continue;
        if (best < 0 || h->targetY < bestY) {
            best = f;
            bestY = h->targetY;
        }
    }
    return best;
}

// The faction's entries from the top down.
std::vector<MenuItem*> entriesOf(const MenuSystem& menus, int faction) {
    std::vector<MenuItem*> out;
    for (MenuItem* it = menus.firstItem(); it; it = it->next.get())
        if (isEntry(*it) && factionOf(menus, *it) == faction) out.push_back(it);
    // A greater targetY is higher on screen, so this sort gives slot order.
    std::sort(out.begin(), out.end(), [](const MenuItem* a, const MenuItem* b) { return a->targetY > b->targetY; });
    return out;
}

}  // namespace

bool createCharacter(MenuSystem& menus) {
    int faction = -1;
    for (MenuItem* it = menus.firstItem(); it; it = it->next.get())
        if (it->id == menu::RadioEntry && it->selected && !inEntryColumn(*it)) faction = factionOfLabel(it->label);
    if (faction < 0) return false;
    CharacterRoster& roster = menus.roster;
    const int count = roster.count(faction);
    if (count >= kCharactersPerFaction) return false;
    const MenuItem* head = header(menus, faction);
    if (head == nullptr) return false;

    CharacterRecord record;
    const std::string* typed = menus.textOf("Char Name");
    const std::string name = typed != nullptr ? *typed : std::string();
    std::strncpy(record.name, name.c_str(), CharacterRecord::kNameSize - 1);
    // Other factions keep the record's default ship type.
    if (faction == FactionPirate) record.shipType = 4;
    if (faction == FactionAlien) record.shipType = 10;
    roster.characters[size_t(faction * kCharactersPerFaction + count)] = record;
    roster.characterCount[faction] = static_cast<uint8_t>(count + 1);

    // One step below the last entry: with count 0 it sits 0.06 under the header, with count 2 it
    // sits 0.18 under.
    MenuItem* entry = menus.addItem(head->x, head->targetY - kEntryStep * static_cast<float>(count + 1),
                                    kEntryHalfWidth, kEntryHalfHeight, entryCaption(faction, record),
                                    menu::RadioEntry, false, MenuKindButton);
    // The new entry is the selected one of the column.
    for (MenuItem* it = menus.firstItem(); it; it = it->next.get())
        if (isEntry(*it)) it->selected = false;
    entry->selected = true;
    return true;
}

bool deleteCharacter(MenuSystem& menus, bool joined) {
    MenuItem* chosen = nullptr;
    for (MenuItem* it = menus.firstItem(); it; it = it->next.get())
        if (isEntry(*it) && it->selected) chosen = it;
    if (chosen == nullptr) return false;
    const int faction = factionOf(menus, *chosen);
    if (faction < 0) return false;
    const std::vector<MenuItem*> entries = entriesOf(menus, faction);
    int k = 0;
    while (k < static_cast<int>(entries.size()) && entries[size_t(k)] != chosen) ++k;
    CharacterRoster& roster = menus.roster;
    const int count = roster.count(faction);
    if (k >= count) return false;  // an entry with no record behind it
    // The character in play keeps its record while the game runs.
    if (joined && faction == roster.currentFaction && k == roster.currentSlot) return false;

    // Working up from the bottom, each entry below the deleted one takes the height of the one
    // above before that one changes, so the column closes the gap, and factionOf and entriesOf see
    // the new order at once.
    for (size_t i = entries.size() - 1; i > size_t(k); --i) entries[i]->targetY = entries[i - 1]->targetY;
    // The record goes before the menu item, and chosen is not used after removeItem.
    roster.remove(faction, k);
    menus.removeItem(chosen);
    return true;
}

bool selectedCharacter(const MenuSystem& menus, int& faction, int& slot) {
    const MenuItem* chosen = nullptr;
    for (MenuItem* it = menus.firstItem(); it; it = it->next.get())
        if (isEntry(*it) && it->selected) chosen = it;
    if (chosen == nullptr) return false;
    faction = factionOf(menus, *chosen);
    if (faction < 0) return false;
    const std::vector<MenuItem*> entries = entriesOf(menus, faction);
    const auto at = std::find(entries.begin(), entries.end(), chosen);
    // faction and slot are written even when the result is false.
    slot = static_cast<int>(at - entries.begin());
    return slot < menus.roster.count(faction);
}
