/*
 * Finds the nearest ship the aim ray enters, up to reach.
 */
#include "space/AimPoint.h"

#include "math/RaySphere.h"
#include "space/Ship.h"
#include "space/SolarSystem.h"

Vector3 aimPointAlong(const SolarSystem& level, const Ship& player, const Vector3& eye, const Vector3& direction,
                      float reach) {
    // Starting at reach ignores entries beyond it, and makes reach the result when no ship is hit.
    float nearest = reach;
    for (const auto& ship : level.ships) {
        const Ship& s = *ship;
        if (&s == &player || &s == player.carrier || s.carrier == &player) continue;
        // Dying, dormant and zero-radius ships do not stop the ray.
        if (s.deathTimer != 0 || s.flightState == Dormant || s.collisionRadius <= 0.0f) continue;
        float entry = 0.0f;
        if (raySphereEntry(eye, direction, s.position, s.collisionRadius, entry) && entry < nearest) nearest = entry;
    }
    return eye + direction * nearest;
}
