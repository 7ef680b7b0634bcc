#pragma once
// The multiplayer characters between runs, "cfg/mpProgress.bn": per faction
// its credits and characters, then the on-foot weapons. Little-endian, no
// padding:
//   int32 version (5)
//   per faction: int32 credits; 4 bytes count (byte 0 used);
//                per character: shipType, ownsShip[2], extra, tag (bytes),
//                int32 name length, the name without a terminator
//   int32 plasma owned, float plasma ammo, int32 chain owned, float chain ammo
// A first value of 1000 or more is the older one-character file: that value
// is the Service credits, then shipType, ownsShip[2], then the weapons.
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/MenuCharacters.h"

inline constexpr const char* kCharacterFilePath = "cfg/mpProgress.bn";
inline constexpr int32_t kCharacterFileVersion = 5;
// The name a character from the older file gets.
inline constexpr const char* kOldFileCharacterName = "Veteran";

struct HandWeaponStock {
    int32_t plasmaOwned = 0;
    float plasmaAmmo = 0.0f;
    int32_t chainOwned = 0;
    float chainAmmo = 0.0f;
};

enum class CharacterFileStatus {
    Read,
    Missing,  // nothing changed
    Unknown,  // a version this program does not know: nothing changed
    Damaged,  // cut short or impossible lengths: nothing changed
};

std::string encodeCharacterFile(const CharacterRoster& roster, const HandWeaponStock& weapons);
// All or nothing: the roster and the weapons change only when the whole
// file could be read.
CharacterFileStatus decodeCharacterFile(std::string_view bytes, CharacterRoster& roster, HandWeaponStock& weapons);

CharacterFileStatus readCharacterFile(const std::string& path, CharacterRoster& roster, HandWeaponStock& weapons);
// Replaces the file whole; false (old file kept) on failure.
bool writeCharacterFile(const std::string& path, const CharacterRoster& roster, const HandWeaponStock& weapons);
