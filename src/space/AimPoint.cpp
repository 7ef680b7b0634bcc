#include "space/AimPoint.h"

#include <cmath>

#include "space/Ship.h"
#include "space/SolarSystem.h"

Vector3 aimPointAlong(const SolarSystem& level, const Ship& player, const Vector3& eye, const Vector3& direction,
                      float reach) {
    float nearest = reach;
    for (const auto& ship : level.ships) {
        const Ship& s = *ship;
        if (&s == &player || &s == player.carrier || s.carrier == &player) continue;
        if (s.deathTimer != 0 || s.flightState == Dormant || s.collisionRadius <= 0.0f) continue;
        const Vector3 toCentre = s.position - eye;
        const float along = dot(toCentre, direction);
        if (along <= 0.0f) continue;
        const float missSquared = dot(toCentre, toCentre) - along * along;
        const float r = s.collisionRadius;
        if (missSquared > r * r) continue;
        const float entry = along - std::sqrt(r * r - missSquared);
        if (entry > 0.0f && entry < nearest) nearest = entry;
    }
    return eye + direction * nearest;
}
