/*
 * Sets the body's box, turns yaw and pitch into direction vectors, places the body without motion,
 * and tests shots against its box where it stands.
 */
#include "interior/Body.h"

#include <cmath>

#include "interior/ActorBox.h"

Body::Body() {
    boundsMin = {-1.0f, -2.5f, -1.0f};
    boundsMax = {1.0f, 1.0f, 1.0f};
}

Vector3 Body::facing() const { return {std::sin(yaw), 0.0f, std::cos(yaw)}; }

Vector3 Body::lookDirection() const {
    const float c = std::cos(pitch);
    // Pitch 0 gives facing(); positive pitch looks up.
    return {std::sin(yaw) * c, std::sin(pitch), std::cos(yaw) * c};
}

void Body::placeAt(const Vector3& p) {
    position = p;
    previousPosition = p;
    homePosition = p;
    velocity = {};
    acceleration = {};
    eyePosition = p;
}

float Body::segmentHit(const Vector3& start, const Vector3& end) {
    return segmentHitsBoxAt(position, boundsMin, boundsMax, start, end);
}
