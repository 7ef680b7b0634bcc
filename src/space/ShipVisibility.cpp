#include "space/ShipVisibility.h"

#include "math/RaySphere.h"
#include "space/Ship.h"
#include "render/ObjModel.h"
#include "space/SolarSystem.h"

namespace {

constexpr float kNearSideSpare = 1.1f;
constexpr int8_t kNeutralCarrier = -1;

bool hidesNothing(const Ship& other, const Ship& player, const Ship& ship) {
    return &other == &ship || &other == &player || &other == ship.carrier || other.carrier == &ship ||
           other.deathTimer != 0 || other.flightState == Dormant || other.collisionRadius <= 0.0f;
}

bool hullCrossed(const Ship& hull, const Vector3& eye, const Vector3& line) {
    if (hull.model == nullptr) return false;
    const Vector3 start = hull.worldToModel(eye - hull.position);
    return hull.model->findNearestHit(start, hull.worldToModel(line)).has_value();
}

}  // namespace

bool seenByOcclusionQuery(const Ship& ship) {
    if (ship.visibleSamples > 0) return true;
    const Ship* carrier = ship.carrier;
    return ship.isTurret != 0 && carrier != nullptr && carrier->allegiance == kNeutralCarrier &&
           carrier->visibleSamples > 0;
}

Vector3 nearSidePoint(const Ship& ship, const Vector3& eye) {
    const Vector3 towardsEye = normalised(eye - ship.position);
    const Vector3 reach = ship.boundsMax * kNearSideSpare;
    return ship.position + ship.rotatedCentre +
           Vector3{towardsEye.x * reach.x, towardsEye.y * reach.y, towardsEye.z * reach.z};
}

bool sightLineClear(const SolarSystem& level, const Ship& player, const Ship& ship, const Vector3& eye) {
    const Vector3 line = nearSidePoint(ship, eye) - eye;
    const float distance = length(line);
    if (distance <= 0.0f) return true;
    const Vector3 direction = line / distance;
    for (const auto& other : level.ships) {
        if (hidesNothing(*other, player, ship)) continue;
        // The whole sphere must lie on the line between: a ship within a
        // bigger one's sphere is mostly beside its hull, not behind it.
        // An eye inside a hull (a carrier's bay) sees out only where the
        // sight line misses the hull's own faces.
        if (length(eye - other->position) < other->collisionRadius) {
            if (hullCrossed(*other, eye, line)) return false;
            continue;
        }
        float entry = 0.0f, exit = 0.0f;
        if (raySphereSpan(eye, direction, other->position, other->collisionRadius, entry, exit) && entry > 0.0f &&
            exit < distance)
            return false;
    }
    return true;
}
