#pragma once
// The two ships the station's shop sells, their prices, and the character
// the shop deals with.
#include <array>
#include <cstdint>

#include "ui/MenuCharacters.h"

struct ShopShip {
    const char* name;
    uint8_t shipType;  // the ship type a character flies after choosing it
    const char* modelFile;
    // Bars of the panel, each 0..1.
    float armour, shield, mobility, speed, offense;
};

inline constexpr int kShopShipCount = 2;
inline constexpr std::array<ShopShip, kShopShipCount> kShopShips = {{
    {"Aphex", 2, "Models/Aphex.obj", 0.1f, 0.1f, 0.7f, 0.2f, 0.8f},
    {"Eris", 3, "Models/Eris.obj", 0.4f, 0.1f, 0.3f, 0.1f, 0.5f},
}};

inline constexpr int32_t kShipPrice = 100000;
inline constexpr int32_t kShipRefund = 50000;

// The character launched last (faction currentFaction, index currentSlot),
// or null when the roster is missing or has no such character.
CharacterRecord* shopCharacter(CharacterRoster* roster);
const CharacterRecord* shopCharacter(const CharacterRoster* roster);
// The current faction's displayed balance moves a sixth of the way to its
// credits (once a drawn frame of the play view), so changes roll.
void rollDisplayedCredits(CharacterRoster& roster);
// The shop ship flown as shipType, when the character owns it; -1 for any
// other type (the faction's own ship).
int ownedShopShipOfType(const CharacterRecord& character);
