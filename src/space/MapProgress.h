#pragma once
// The campaign's progress: which map nodes are locked and where the map
// ship stands. It lives in "cfg/mapProgress.txt" while a campaign runs and
// in the save slots, which add a name and the on-foot inventory:
//
//   slotName: <name>
//   node:\t<id>\t<locked>        one per map node, in map order
//   destinationNodeID: <id>
//   hasPlasmaGun: <n> ...         save slots only
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class SolarSystem;

inline constexpr const char* kMapProgressPath = "cfg/mapProgress.txt";

// A new campaign opens these two nodes and locks the rest of the range;
// nodes past the range keep the locks the map file gives them.
inline constexpr int kFirstOpenNodes = 2;
inline constexpr int kLastDefaultNode = 49;

// What the player carries on foot, as a save slot stores it. A key the
// file lacks stays empty and leaves that value of the player's as it is.
struct SlotInventory {
    std::optional<int> hasPlasmaGun;
    std::optional<int> plasmaAmmo;
    std::optional<int> hasChainGun;
    std::optional<int> chaingunAmmo;
};

struct MapProgress {
    std::string slotName;                     // first word only, as the file gives it
    std::vector<std::pair<int, int>> nodes;   // node id, locked
    std::optional<int> destinationNodeID;
    std::optional<SlotInventory> inventory;   // present when the file has inventory lines
};

enum class ProgressStatus {
    Ok,
    Missing,  // no such file (or it cannot be opened)
    Damaged,  // present, but not a progress file: nothing of it is used
};

// The progress of the loaded map under a slot name ("" for the automatic file).
std::string formatMapProgress(const SolarSystem& map, int destinationNodeID, const std::string& slotName);
// A new campaign's progress, made without the map: no destination line.
std::string formatDefaultProgress(const std::string& slotName);
std::string formatInventory(const SlotInventory& inventory);

// Parses a whole file's text. Unknown lines are skipped, so files written
// by later versions still load; a known line that does not parse, binary
// bytes, or a file without a single node line count as damage.
ProgressStatus parseMapProgress(std::string_view text, MapProgress& out);
ProgressStatus readMapProgress(const std::string& path, MapProgress& out);

// Sets the locks of every node named by the progress and its destination.
void applyMapProgress(const MapProgress& progress, SolarSystem& map, int& destinationNodeID);

// Replaces the file whole (its folder is made when missing); false when the
// file could not be written, in which case the old file is untouched.
bool writeProgressFile(const std::string& path, std::string_view contents);

// Opens every neighbour of the node with that id (the last one with it);
// false when the map has no such node.
bool unlockNeighbours(SolarSystem& map, int nodeId);
