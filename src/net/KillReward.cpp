/*
 * Computes kill rewards and maps ship file paths to ship type numbers.
 */
#include "net/KillReward.h"

#include <string_view>

#include "net/ShipTypes.h"

namespace {
constexpr int32_t kSmallStationReward = 2000;
constexpr int32_t kBerthsReward = 10000;
constexpr int32_t kShipReward = 1000;

std::string_view baseName(std::string_view path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}
}  // namespace

int32_t killReward(int victimShipType, bool victimHasBerths, int victimAllegiance, int killerAllegiance) {
    if (victimAllegiance < 0) return 0;
    int32_t amount = kShipReward;
    // Types 3, 5 and 11 are tested before berths, so they earn 2000 even with berths; a type 7
    // victim with berths on the killer's own side gives -10000.
    if (victimShipType == 3 || victimShipType == 5 || victimShipType == 11) amount = kSmallStationReward;
    else if (victimHasBerths) amount = kBerthsReward;
    return victimAllegiance == killerAllegiance ? -amount : amount;
}

int shipTypeOfFile(const std::string& path) {
    const std::string_view name = baseName(path);
    // Comparing base names lets any folder or slash style match, and the lowest matching type
    // number wins.
    for (int type = 0; type < kShipTypeCount; ++type)
        if (name == baseName(shipFileOfType(type))) return type;
    return -1;
}
