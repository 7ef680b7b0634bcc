#pragma once
// The characters file kept in step with the menu's roster: read once a run,
// on the first "Connect", and written whole after every change, so a dropped
// connection or a crash loses nothing. A file this program cannot read (cut
// short, impossible lengths, another version) is never replaced by what
// little the game holds instead: it stays as it is and nothing is saved.
#include <string>
#include <utility>

#include "ui/CharacterFile.h"

class ProgressStore {
public:
    explicit ProgressStore(std::string path = kCharacterFilePath) : path_(std::move(path)) {}

    // Reads the file into the roster and the weapons the first time it is
    // asked; later calls keep what the game holds, which is newer. Returns
    // a message for the player, empty when there is nothing to say.
    std::string load(CharacterRoster& roster, HandWeaponStock& weapons);
    // Replaces the file with the roster and the weapons. Refused (false)
    // before the file was loaded and while a damaged file is kept.
    bool save(const CharacterRoster& roster, const HandWeaponStock& weapons) const;

    bool loaded() const { return loaded_; }
    // The file on disk could not be read and is kept as it is.
    bool keepingDamagedFile() const { return keepDamaged_; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    bool loaded_ = false;
    bool keepDamaged_ = false;
};

// What the player is told when the file is kept.
inline constexpr const char* kDamagedProgressMessage =
    "The characters file is damaged: it is kept as it is, and this game's progress is not saved";
inline constexpr const char* kOtherVersionProgressMessage =
    "The characters file is of another version: it is kept as it is, and this game's progress is not saved";
