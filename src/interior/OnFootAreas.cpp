/*
 * Answers where the walking player stands by searching lists in order and returning the first
 * match. Marker areas are boxes around a marker's position with its scale as half-extents, and the
 * other queries compare straight-line distances.
 */
#include "interior/OnFootAreas.h"

#include <cmath>

#include "interior/ShipInterior.h"
#include "space/Ship.h"
#include "space/SolarSystem.h"

namespace {
// Matches the BombSite item type that takePickUp refuses to take.
constexpr int kBombSite = 7;
}  // namespace

bool insideMarkerArea(const GameBase& marker, const Vector3& p) {
    const Vector3 d = p - marker.position;
    // Strict comparisons, so a point lying exactly at the scale distance on any axis is outside.
    return std::fabs(d.x) < marker.scale.x && std::fabs(d.y) < marker.scale.y && std::fabs(d.z) < marker.scale.z;
}

Ship* nearbyShip(const SolarSystem& level, const Ship* current, const Vector3& eyeInSpace) {
    // With no current ship, nothing can be nearby.
    if (current == nullptr) return nullptr;
    for (const auto& ship : level.ships) {
        // Only ships whose carrier is current count, and a negative allegiance excludes a ship.
        if (ship->carrier != current || ship->allegiance < 0) continue;
        if (length(ship->position - eyeInSpace) < ship->collisionRadius) return ship.get();
    }
    return nullptr;
}

Platform* panelNear(const ShipInterior& interior, const Vector3& p) {
    for (Platform* panel : interior.panels)
        if (length(panel->position - p) < kPanelReach) return panel;
    return nullptr;
}

pickUp* bombSiteNear(const ShipInterior& interior, const Vector3& p) {
    for (const auto& item : interior.pickUps)
        if (item->itemType == kBombSite && length(item->position - p) < kBombSiteReach) return item.get();
    return nullptr;
}
