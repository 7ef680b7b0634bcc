/*
 * Fills the armour table by reading each ship type's file line by line. Hull and shield take the
 * last matching line's value, while berths and sub-ships grow by one for each line that starts
 * with their key.
 */
#include "ShipArmour.h"

#include <fstream>
#include <string_view>

namespace {
// The number after `key` on a line that starts with it.
bool valueAfter(const std::string& line, std::string_view key, int& value) {
    // rfind at position 0 is a prefix test. stoi skips leading spaces and stops at the first
    // non-digit. Text with no number throws, leaving `value` unchanged.
    if (line.rfind(key, 0) != 0) return false;
    try {
        value = std::stoi(line.substr(key.size()));
    } catch (...) {
        return false;
    }
    return true;
}
}  // namespace

ArmourTable readShipArmour(const std::string& gameDir) {
    ArmourTable table{};
    for (int type = 0; type < kShipTypeCount; ++type) {
        std::ifstream in(gameDir + "/" + shipFileOfType(type));
        std::string line;
        while (std::getline(in, line)) {
            valueAfter(line, "maxHull:", table[type].hull);
            valueAfter(line, "maxShield:", table[type].shield);
            table[type].berths += line.rfind("dockingStation:", 0) == 0;
            table[type].subShips += line.rfind("dockedShip:", 0) == 0;
        }
    }
    return table;
}
