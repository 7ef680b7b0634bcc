#pragma once
// Where a ray meets a sphere, for the aim and sight lines that use ships'
// collision spheres.
#include <cmath>

#include "math/Vector3.h"

// The distances along the unit `direction` from `origin` at which the ray
// enters and leaves the sphere; false when it misses it or the sphere lies
// behind the origin. An origin inside the sphere gives a negative entry.
inline bool raySphereSpan(const Vector3& origin, const Vector3& direction, const Vector3& centre, float radius,
                          float& entry, float& exit) {
    const Vector3 toCentre = centre - origin;
    const float along = dot(toCentre, direction);
    if (along <= 0.0f) return false;
    const float missSquared = dot(toCentre, toCentre) - along * along;
    if (missSquared > radius * radius) return false;
    const float halfChord = std::sqrt(radius * radius - missSquared);
    entry = along - halfChord;
    exit = along + halfChord;
    return true;
}

// The distance at which the ray enters the sphere; false when it misses it
// or starts inside or past it.
inline bool raySphereEntry(const Vector3& origin, const Vector3& direction, const Vector3& centre, float radius,
                           float& entry) {
    float exit = 0.0f;
    return raySphereSpan(origin, direction, centre, radius, entry, exit) && entry > 0.0f;
}
