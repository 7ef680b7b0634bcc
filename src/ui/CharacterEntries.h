#pragma once
// The character entries of the characters screen: their size, their
// spacing under a faction's header, and their captions.
#include <string>

#include "ui/MenuCharacters.h"

inline constexpr float kEntryStep = 0.06f;
inline constexpr float kEntryHalfWidth = 0.15f, kEntryHalfHeight = 0.02f;

inline std::string entryCaption(int faction, const CharacterRecord& record) {
    if (faction == FactionService) return record.nameText() + " - Valkor";
    return record.nameText();
}
