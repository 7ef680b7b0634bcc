/*
 * Reads the characters file at most once per store. A damaged file or one of another version sets
 * a flag that refuses every later save.
 */
#include "ui/ProgressStore.h"

std::string ProgressStore::load(CharacterRoster& roster, HandWeaponStock& weapons) {
    if (loaded_) return {};
    loaded_ = true;
    switch (readCharacterFile(path_, roster, weapons)) {
        case CharacterFileStatus::Read:
        case CharacterFileStatus::Missing: return {};
        case CharacterFileStatus::Unknown: keepDamaged_ = true; return kOtherVersionProgressMessage;
        case CharacterFileStatus::Damaged: keepDamaged_ = true; return kDamagedProgressMessage;
    }
    // Any status outside the four listed counts as a clean read.
    return {};
}

bool ProgressStore::save(const CharacterRoster& roster, const HandWeaponStock& weapons) const {
    if (!loaded_ || keepDamaged_) return false;
    return writeCharacterFile(path_, roster, weapons);
}
