// The save and load screens, which list the three save slots by name, and
// the characters screen of a multiplayer connection.
#include <cstdio>
#include <fstream>
#include <string_view>

#include "config/LineReader.h"
#include "config/LineScan.h"
#include "ui/CharacterEntries.h"
#include "ui/MenuIds.h"
#include "ui/MenuSystem.h"

namespace {

constexpr int kSlotCount = 3;
constexpr const char* kEmptySlot = "EMPTY";

std::string slotPath(int slot) { return "cfg/slot" + std::to_string(slot + 1) + ".txt"; }

// The slot's name as its file gives it: the first word of the last
// "slotName:" line, or nothing when the file is missing or has none.
bool readSlotName(int slot, std::string& name) {
    std::ifstream in(slotPath(slot), std::ios::binary);
    if (!in) return false;
    LineReader reader(in);
    std::string line;
    bool found = false;
    while (reader.next(line)) {
        if (line.find("slotName:") == std::string::npos) continue;
        std::string_view rest = line;
        if (!scanLiteral(rest, "slotName: ")) continue;
        const size_t start = rest.find_first_not_of(" \t");
        if (start == std::string_view::npos) continue;
        const size_t end = rest.find_first_of(" \t", start);
        name.assign(rest.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        found = true;
    }
    return found;
}

// Characters screen layout: the right-hand column lists each faction under
// its credits header, one entry every kEntryStep below it.
constexpr float kEntryColumnX = 0.8f;
constexpr float kHeaderY[kFactionCount] = {0.95f, 0.68f, 0.41f};
constexpr float kFactionButtonX[kFactionCount] = {0.15f, 0.35f, 0.55f};
constexpr float kSlotY[3] = {0.5f, 0.4f, 0.3f};

std::string creditsHeader(int faction, int32_t credits) {
    char header[64];
    std::snprintf(header, sizeof header, "%s: %8d", kFactionNames[faction], static_cast<int>(credits));
    return header;
}

}  // namespace

void MenuSystem::buildSlots(bool saving) {
    const float h = 0.04f;
    if (saving) add(0.5f, 0.6f, 0.15f, h, "Save Game", menu::SaveGameScreen);
    else add(0.5f, 0.6f, 0.15f, h, "Load Game", menu::LoadGameScreen);
    const int32_t firstSlotId = saving ? menu::SaveSlot1 : menu::LoadSlot1;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        MenuItem* box = add(0.48f, kSlotY[slot], 0.13f, h, "Slot " + std::to_string(slot + 1),
                            firstSlotId + slot, MenuKindTextBox);
        std::string name = kEmptySlot;
        readSlotName(slot, name);
        box->setText(name);
    }
    add(0.2f, 0.5f, 0.1f, h, "Back", menu::SinglePlayerScreen);
}

void MenuSystem::buildCharacters() {
    const float h = 0.04f;
    add(0.2f, 0.1f, 0.15f, h, "Disconnect", menu::Disconnect);
    for (int f = 0; f < kFactionCount; ++f)
        add(kFactionButtonX[f], 0.5f, 0.08f, h, kFactionNames[f], menu::RadioEntry);
    for (int f = 0; f < kFactionCount; ++f) {
        add(kEntryColumnX, kHeaderY[f], kEntryHalfWidth, kEntryHalfHeight, creditsHeader(f, roster.credits[f]),
            menu::Label);
        for (int k = 0; k < roster.count(f); ++k)
            add(kEntryColumnX, kHeaderY[f] - kEntryStep * static_cast<float>(k + 1), kEntryHalfWidth, kEntryHalfHeight,
                entryCaption(f, roster.record(f, k)), menu::RadioEntry);
    }
    add(0.15f, 0.6f, 0.11f, h, "Char Name", menu::TextEntry, MenuKindTextBox);
    add(0.35f, 0.4f, 0.15f, h, "Create", menu::CreateCharacter);
    add(0.35f, 0.3f, 0.15f, h, "Delete", menu::DeleteCharacter);
    add(0.8f, 0.1f, 0.15f, h, "Launch", menu::Launch);
    add(0.2f, 0.9f, 0.1f, h, "Back", menu::MainScreen);
}
