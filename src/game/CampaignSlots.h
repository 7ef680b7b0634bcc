#pragma once
// The three single-player save slots, "cfg/slot1.txt" to "cfg/slot3.txt":
// the campaign progress under a name, and the on-foot inventory.
#include <string>

class GameWorld;

namespace campaign {

inline constexpr int kSlotCount = 3;

// The file of slot 0..2.
std::string slotPath(int slot);

// Saves the loaded map's progress into the slot under name. Only possible
// on the map. Shows "Game Saved" and closes the menu on success; on failure
// the menu stays and the message says so. True when saved.
bool saveSlot(GameWorld& world, int slot, const std::string& name);
// Loads the slot onto the map (entering the map first). A missing or damaged
// slot file is refused with a message and nothing changes. True when loaded.
bool loadSlot(GameWorld& world, int slot);

}  // namespace campaign
