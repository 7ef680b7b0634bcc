/*
 * Decides which ships the radar shows and in what colour, and carries world points onto the radar
 * screen in two steps. radarPoint moves a point to the player's ship and scales it. radarProject
 * then looks at that point from an eye kRadarEyeDistance behind the ship and returns pixel
 * offsets.
 */
#include "space/Radar.h"

#include <cmath>

#include "space/Ship.h"

namespace {

// Points this close to the eye or nearer are rejected, which keeps the divide by depth away from
// zero.
constexpr float kNear = 1.0f;

bool turretShown(const Ship& ship) {
    if (!ship.isTurret) return true;
    return ship.carrier != nullptr && (ship.carrier->isStation() || ship.carrier->allegiance < 0);
}

}  // namespace

bool radarShows(const Ship& ship, const Ship& player, int globalRange) {
    if (&ship == &player || ship.allegiance < 0 || ship.isStation()) return false;
    if (ship.flightState == Detonating || ship.flightState == Dormant) return false;
    if (!turretShown(ship)) return false;
    return length(ship.position - player.position) < static_cast<float>(globalRange);
}

Vector3 radarColour(const Ship& ship, const Ship& player, bool lockComplete) {
    // The side test comes first, so an own-side ship that is also the locked target stays blue.
    if (ship.allegiance == player.allegiance) return {0.3f, 0.3f, 1.0f};
    if (&ship == player.target && lockComplete) return {1.0f, 0.3f, 0.3f};
    return {0.0f, 1.0f, 0.0f};
}

Vector3 radarPoint(const Ship& player, const Vector3& world) { return (world - player.position) * kRadarScale; }

bool radarProject(const Ship& player, const Vector3& p, float fovDegrees, int viewHeight, float& x, float& y) {
    const Vector3 f = normalised(player.forward);
    const Vector3 right = normalised(cross(f, player.up));
    const Vector3 up = cross(right, f);
    const Vector3 d = p + f * kRadarEyeDistance;  // from the eye at -forward x 400
    const float depth = dot(d, f);
    if (depth <= kNear) return false;
    // The focal length in pixels is half the view height over the tangent of half the field of
    // view. For example, 90 degrees and a 600-pixel view give 300.
    const float focal = 0.5f * static_cast<float>(viewHeight) / std::tan(fovDegrees * 3.14159265f / 360.0f);
    x = dot(d, right) / depth * focal;
    y = dot(d, up) / depth * focal;
    return true;
}
