/*
 * Finds the roster's current character for the shop, eases the shown balance toward the real one,
 * and finds which shop ship matches a character's type.
 */
#include "interior/ShopShips.h"

const CharacterRecord* shopCharacter(const CharacterRoster* roster) {
    if (roster == nullptr) return nullptr;
    const int faction = roster->currentFaction;
    if (faction < 0 || faction >= kFactionCount) return nullptr;
    // currentSlot is checked against the faction's own count, so an empty faction yields null.
    if (roster->currentSlot < 0 || roster->currentSlot >= roster->count(faction)) return nullptr;
    return &roster->record(faction, roster->currentSlot);
}

CharacterRecord* shopCharacter(CharacterRoster* roster) {
    return const_cast<CharacterRecord*>(shopCharacter(static_cast<const CharacterRoster*>(roster)));
}

void rollDisplayedCredits(CharacterRoster& roster) {
    const int f = roster.currentFaction;
    if (f < 0 || f >= kFactionCount) return;
    const float credits = static_cast<float>(roster.credits[f]);
    // The gap shrinks to 1/1.2 of itself: credits 1200 and displayed 0 give 200 after one call.
    roster.displayedCredits[f] = credits - (credits - roster.displayedCredits[f]) / 1.2f;
}

int ownedShopShipOfType(const CharacterRecord& character) {
    for (int p = 0; p < kShopShipCount; ++p)
        if (kShopShips[static_cast<size_t>(p)].shipType == character.shipType && character.ownsShip[p] == 1) return p;
    return -1;
}
