/*
 * Keeps the per-faction bookkeeping behind the characters screen. Counts are clamped to the three
 * slots. Removal closes the gap inside a faction's block of the shared character array. Credit
 * arithmetic is held within 32 bits. The file also supplies the built-in names for new characters
 * and the lookup of a faction from its button caption. Faction f's characters occupy slots 3f to
 * 3f + 2 of the array, so every index here is built from that block base.
 */
#include "ui/MenuCharacters.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "math/Random.h"

namespace {

// Each name fits a text box (17 characters), so it behaves like a typed one.
constexpr const char* kServiceNames[] = {"Cdr Havel", "Lt Orsino", "Ensign Maro", "Capt Ilvane", "Lt Brannick",
                                         "Major Tesk", "Sgt Quillon", "Cdr Ardent", "Lt Sovra", "Capt Dunmere"};
constexpr const char* kPirateNames[] = {"Redgill", "Scab Morrow", "Lady Vex", "Twotooth", "Kessel Grin", "Old Sallow"};
constexpr const char* kAlienNames[] = {"Xq'tal", "Vorrh", "Ississ", "Nakht-Ra", "Qel", "Zhuun", "Ommuth", "Tkrr"};

// The array size N is deduced from the array itself, so each name list needs no separate count.
template <size_t N>
std::string pick(const char* const (&names)[N]) {
    // The draw is reduced modulo N to give an index. For example, a draw of 23 over the six pirate
    // names gives index 5, "Old Sallow".
    return names[static_cast<size_t>(gameRandom()) % N];
}

}  // namespace

// At most 49 bytes (kNameSize - 1) are read, so the last byte of the array never becomes part of
// the text.
std::string CharacterRecord::nameText() const { return std::string(name, strnlen(name, kNameSize - 1)); }

int CharacterRoster::count(int faction) const {
    if (faction < 0 || faction >= kFactionCount) return 0;
    // A stored count of 7 reads as 3. An out-of-range faction reads as 0, which is what makes
    // remove() reject such a faction.
    return std::min<int>(characterCount[faction], kCharactersPerFaction);
}

bool CharacterRoster::remove(int faction, int k) {
    const int n = count(faction);
    // This one check covers both a bad slot and a bad faction, since count() is 0 for a faction
    // outside 0..2.
    if (k < 0 || k >= n) return false;
    const size_t base = size_t(faction * kCharactersPerFaction);
    // With faction 1, n = 3 and k = 0, slot 4 is copied to 3, then slot 5 to 4.
    for (int i = k; i + 1 < n; ++i) characters[base + size_t(i)] = characters[base + size_t(i + 1)];
    // The vacated last slot goes back to a default record, so no stale copy stays behind the
    // count.
    characters[base + size_t(n - 1)] = CharacterRecord{};
    characterCount[faction] = static_cast<uint8_t>(n - 1);
    // Only a launched slot after the removed one shifts down. For example, launched slot 2 becomes
    // 1 when slot 0 goes.
    if (faction == currentFaction && k < currentSlot) --currentSlot;
    return true;
}

void CharacterRoster::addCredits(int faction, int64_t amount) {
    if (faction < 0 || faction >= kFactionCount) return;
    // The sum is taken in 64 bits so it cannot wrap. INT32_MAX plus 1 gives 2147483648, which the
    // clamp brings back to INT32_MAX.
    const int64_t sum = static_cast<int64_t>(credits[faction]) + amount;
    credits[faction] = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

std::string randomCharacterName(int faction) {
    switch (faction) {
        case FactionService: return pick(kServiceNames);
        case FactionPirate: return pick(kPirateNames);
        case FactionAlien: return pick(kAlienNames);
        // Any other faction value gets an empty name.
        default: return {};
    }
}

int factionOfLabel(const std::string& label) {
    // The comparison is exact and case-sensitive against the captions in kFactionNames.
    for (int f = 0; f < kFactionCount; ++f)
        if (label == kFactionNames[f]) return f;
    return -1;
}
