/*
 * Turns campaign progress into text and back. The format functions build the lines: "key value",
 * except node lines, which are tab-separated. parseMapProgress scans the text line by line into a
 * fresh MapProgress and copies it to the caller only when the whole text parsed, so a damaged file
 * leaves the caller's value as it was. readMapProgress caps the file's size before parsing,
 * applyMapProgress copies the parsed locks onto the loaded map by node id, and writeProgressFile
 * makes the folder before writing the file whole.
 */
#include "space/MapProgress.h"

#include <filesystem>
#include <fstream>

#include "config/LineReader.h"
#include "config/LineScan.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "space/SolarSystem.h"

namespace {

// A progress file holds a line per node; anything this large is not one.
constexpr std::streamsize kMaxFileSize = 1 << 20;

// The key carries its own separator, so "destinationNodeID: " with 7 gives "destinationNodeID:
// 7\n".
void appendLine(std::string& out, std::string_view key, int value) {
    out += key;
    appendInt(out, value);
    out += '\n';
}

// Id 3 with locked 1 gives "node:\t3\t1\n", the form the "node:" branch of the parser reads back.
void appendNode(std::string& out, int id, int locked) {
    out += "node:\t";
    appendInt(out, id);
    out += '\t';
    appendInt(out, locked);
    out += '\n';
}

// Only control bytes count, apart from tab, newline and carriage return. The cast to unsigned char
// lets bytes of 0x80 and up, such as UTF-8 in a slot name, pass as text.
bool isBinary(std::string_view text) {
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && c != '\t' && c != '\n' && c != '\r') return true;
    }
    return false;
}

// The rest of the line after a leading key, or nothing when it does not start so.
std::optional<std::string_view> afterKey(std::string_view line, std::string_view key) {
    // Leading blanks and tabs are skipped, and the key must then match exactly, colon included.
    // For "  node:\t3\t1" with key "node:" the result is "\t3\t1". An all-blank line matches no
    // key.
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos || line.substr(start, key.size()) != key) return std::nullopt;
    return line.substr(start + key.size());
}

bool onlyBlanksLeft(std::string_view rest) { return rest.find_first_not_of(" \t") == std::string_view::npos; }

// Succeeds only when the number is followed by nothing but blanks, so "5 x" fails the whole value.
bool scanWholeInt(std::string_view rest, int& value) { return scanInt(rest, value) && onlyBlanksLeft(rest); }

struct InventoryKey {
    std::string_view key;
    std::optional<int> SlotInventory::*field;
};
// The parser and formatInventory both use this one table, so a key is spelt the same way on both
// sides. The member pointer selects the field each key fills.
constexpr InventoryKey kInventoryKeys[] = {
    {"hasPlasmaGun:", &SlotInventory::hasPlasmaGun},
    {"plasmaAmmo:", &SlotInventory::plasmaAmmo},
    {"hasChainGun:", &SlotInventory::hasChainGun},
    {"chaingunAmmo:", &SlotInventory::chaingunAmmo},
};

}  // namespace

// Node lines follow the map's node order, and the destination line comes last.
std::string formatMapProgress(const SolarSystem& map, int destinationNodeID, const std::string& slotName) {
    std::string out = "slotName: " + slotName + "\n";
    for (const auto& node : map.nodes) appendNode(out, node->nodeId, node->locked);
    appendLine(out, "destinationNodeID: ", destinationNodeID);
    return out;
}

// With the constants as they are, ids 1 and 2 are written open (0) and ids 3 to 49 locked (1).
std::string formatDefaultProgress(const std::string& slotName) {
    std::string out = "slotName: " + slotName + "\n";
    for (int id = 1; id <= kLastDefaultNode; ++id) appendNode(out, id, id <= kFirstOpenNodes ? 0 : 1);
    return out;
}

// An empty value is written as 0, so reading the file back gives a present 0 rather than an empty
// value.
std::string formatInventory(const SlotInventory& inventory) {
    std::string out;
    for (const InventoryKey& k : kInventoryKeys) {
        out += k.key;
        out += ' ';
        appendInt(out, (inventory.*k.field).value_or(0));
        out += '\n';
    }
    return out;
}

ProgressStatus parseMapProgress(std::string_view text, MapProgress& out) {
    // The whole text is checked before any line is read, so a file with a control byte anywhere in
    // it is rejected outright.
    if (isBinary(text)) return ProgressStatus::Damaged;
    // The text is parsed into a local value, so returning Damaged halfway leaves out untouched.
    MapProgress progress;
    LineReader reader(text);
    std::string line;
    while (reader.next(line)) {
        if (auto rest = afterKey(line, "slotName:")) {
            const std::string_view name = *rest;
            // Only the first word is kept: "slotName:  My Save" gives "My". A blank name line is
            // skipped, and a later slotName line replaces an earlier one.
            const size_t start = name.find_first_not_of(" \t");
            if (start == std::string_view::npos) continue;
            const size_t end = name.find_first_of(" \t", start);
            progress.slotName = std::string(name.substr(start, end == std::string_view::npos ? end : end - start));
        } else if (auto rest = afterKey(line, "node:")) {
            std::string_view fields = *rest;
            int id = 0, locked = 0;
            // A node line needs exactly two integers after its key and nothing else but blanks.
            if (!scanInt(fields, id) || !scanInt(fields, locked) || !onlyBlanksLeft(fields))
                return ProgressStatus::Damaged;
            // Duplicate ids are kept in file order. applyMapProgress applies them in that order,
            // so the last one wins.
            progress.nodes.emplace_back(id, locked);
        } else if (auto rest = afterKey(line, "destinationNodeID:")) {
            int id = 0;
            if (!scanWholeInt(*rest, id)) return ProgressStatus::Damaged;
            progress.destinationNodeID = id;
        } else {
            for (const InventoryKey& k : kInventoryKeys)
                if (auto value = afterKey(line, k.key)) {
                    int v = 0;
                    if (!scanWholeInt(*value, v)) return ProgressStatus::Damaged;
                    // The inventory is created on its first line, so a present inventory means at
                    // least one key was read. Keys the file lacks stay empty.
                    if (!progress.inventory) progress.inventory = SlotInventory{};
                    progress.inventory.value().*k.field = v;
                }
            // Any other line belongs to a later version of the file: skipped.
        }
    }
    // A file with no node lines is rejected even if every other line parsed.
    if (progress.nodes.empty()) return ProgressStatus::Damaged;
    out = std::move(progress);
    return ProgressStatus::Ok;
}

ProgressStatus readMapProgress(const std::string& path, MapProgress& out) {
    std::error_code error;
    // The error_code overload does not throw. A missing path or a directory both count as Missing.
    if (!std::filesystem::is_regular_file(path, error)) return ProgressStatus::Missing;
    std::ifstream in(path, std::ios::binary);
    if (!in) return ProgressStatus::Missing;
    // One byte more than the limit is read: a file longer than 1048576 bytes fills that extra byte
    // and is rejected without being parsed.
    std::string text(static_cast<size_t>(kMaxFileSize) + 1, '\0');
    in.read(text.data(), kMaxFileSize + 1);
    if (in.gcount() > kMaxFileSize) return ProgressStatus::Damaged;
    text.resize(static_cast<size_t>(in.gcount()));
    return parseMapProgress(text, out);
}

void applyMapProgress(const MapProgress& progress, SolarSystem& map, int& destinationNodeID) {
    // Each entry scans every map node. An id that is not on the map changes nothing, and every
    // node that shares an id gets the same lock.
    for (const auto& [id, locked] : progress.nodes)
        for (const auto& node : map.nodes)
            if (node->nodeId == id) node->locked = locked;
    // Without a destination line, such as in the default progress, the caller's destination stays
    // as it was.
    if (progress.destinationNodeID) destinationNodeID = *progress.destinationNodeID;
}

bool writeProgressFile(const std::string& path, std::string_view contents) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent, so no folder is made for it.
    if (!folder.empty() && !makeFolder(folder.string())) return false;
    return writeFileAtomically(path, contents);
}

bool unlockNeighbours(SolarSystem& map, int nodeId) {
    MissionNode* found = nullptr;
    for (const auto& node : map.nodes)
        if (node->nodeId == nodeId) found = node.get();
    if (found == nullptr) return false;
    // Only the first neighbourCount entries are read, and null entries among them are skipped.
    for (int k = 0; k < found->neighbourCount; ++k)
        if (MissionNode* n = found->neighbours[static_cast<size_t>(k)]) n->locked = 0;
    return true;
}
