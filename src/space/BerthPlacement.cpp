#include "space/BerthPlacement.h"

#include "space/Ship.h"

namespace berth_placement {
// The docked ship sits this far behind and below the berth's marker.
constexpr float kBack = 5.0f;
constexpr float kDown = 5.5f;
}  // namespace berth_placement

bool placeAtFirstBerth(Ship& ship, Ship& carrier) {
    if (carrier.berths.empty() || &ship == &carrier) return false;
    const Vector3 at = carrier.localToWorld(carrier.berths.front().offset) - carrier.forward * berth_placement::kBack -
                       carrier.up * berth_placement::kDown;
    ship.placeAt(at, &carrier);
    return true;
}
