#pragma once
// Multiplayer characters as the menu keeps them: up to three per faction,
// each with a name and its ship, and one credit balance per faction.
#include <array>
#include <cstdint>
#include <string>

enum Faction : int32_t {
    FactionService = 0,
    FactionPirate = 1,
    FactionAlien = 2,
};
inline constexpr int kFactionCount = 3;
inline constexpr int kCharactersPerFaction = 3;

// Faction names as the faction buttons and the credit headers show them.
inline constexpr const char* kFactionNames[kFactionCount] = {"Service", "Pirate", "Alien"};

// One character; 55 bytes when stored (tag, name[50], shipType, ownsShip[2], extra).
struct CharacterRecord {
    static constexpr size_t kNameSize = 50;  // bytes, with the terminator

    uint8_t tag = 0;              // stored with the character, no other use
    char name[kNameSize] = {};    // NUL-terminated
    uint8_t shipType = 2;         // ship type number of the character's ship
    uint8_t ownsShip[2] = {1, 0}; // owns the first and second ship of the shop
    uint8_t extra = 2;            // stored and sent to the server, no other use

    // The name, never reading past the record even when a stored name lacks
    // its terminator.
    std::string nameText() const;
};

struct CharacterRoster {
    int32_t credits[kFactionCount] = {};
    float displayedCredits[kFactionCount] = {};  // rolls towards credits on screen
    uint8_t characterCount[kFactionCount] = {};  // 0..3 each
    std::array<CharacterRecord, kFactionCount * kCharactersPerFaction> characters{};  // faction f's k-th at 3f + k
    int32_t currentFaction = 0;  // the character launched last
    int32_t currentSlot = 0;

    // Counts as stored may be damaged; never more than a faction can hold.
    int count(int faction) const;
    const CharacterRecord& record(int faction, int k) const { return characters[size_t(faction * kCharactersPerFaction + k)]; }
    // Takes character k out of the faction: the later ones move down and
    // the faction's count falls; the launched slot follows its character.
    // False (nothing changed) for a character that does not exist.
    bool remove(int faction, int k);
    // Credits of the faction change by `amount`, held within 32 bits.
    void addCredits(int faction, int64_t amount);
};

// A built-in name for a new character of the faction, chosen with the
// game's random generator.
std::string randomCharacterName(int faction);

// The faction of a faction button's caption, or -1.
int factionOfLabel(const std::string& label);
