#include "ui/MenuCharacters.h"

#include <algorithm>
#include <cstring>

#include "math/Random.h"

namespace {

// Each name fits a text box (17 characters), so it behaves like a typed one.
constexpr const char* kServiceNames[] = {"Cdr Havel", "Lt Orsino", "Ensign Maro", "Capt Ilvane", "Lt Brannick",
                                         "Major Tesk", "Sgt Quillon", "Cdr Ardent", "Lt Sovra", "Capt Dunmere"};
constexpr const char* kPirateNames[] = {"Redgill", "Scab Morrow", "Lady Vex", "Twotooth", "Kessel Grin", "Old Sallow"};
constexpr const char* kAlienNames[] = {"Xq'tal", "Vorrh", "Ississ", "Nakht-Ra", "Qel", "Zhuun", "Ommuth", "Tkrr"};

template <size_t N>
std::string pick(const char* const (&names)[N]) {
    return names[static_cast<size_t>(gameRandom()) % N];
}

}  // namespace

std::string CharacterRecord::nameText() const { return std::string(name, strnlen(name, kNameSize - 1)); }

int CharacterRoster::count(int faction) const {
    if (faction < 0 || faction >= kFactionCount) return 0;
    return std::min<int>(characterCount[faction], kCharactersPerFaction);
}

std::string randomCharacterName(int faction) {
    switch (faction) {
        case FactionService: return pick(kServiceNames);
        case FactionPirate: return pick(kPirateNames);
        case FactionAlien: return pick(kAlienNames);
        default: return {};
    }
}

int factionOfLabel(const std::string& label) {
    for (int f = 0; f < kFactionCount; ++f)
        if (label == kFactionNames[f]) return f;
    return -1;
}
