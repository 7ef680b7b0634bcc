#include "interior/BodyCollision.h"

#include <cmath>

#include "interior/InteriorObjects.h"

namespace {

constexpr float kFaceFacing = 0.5f;   // a normal component above this faces the axis
constexpr float kRoofProbe = 5.0f;    // a roof this close above makes any side hit a wall

// The velocity stretched to the face of the box that leads the move.
Vector3 leadingFace(const playerBase& body) {
    Vector3 lead = body.velocity;
    for (int axis = 0; axis < 3; ++axis) {
        if (body.velocity[axis] > 0.0f) lead[axis] += body.boundsMax[axis];
        else if (body.velocity[axis] < 0.0f) lead[axis] += body.boundsMin[axis];
    }
    return lead;
}

// The segments ask for the crossing nearest their start: a solid floor or
// wall has two faces, and the near one is the one the body meets.

// Floors keep the highest contact of the tick when falling, ceilings the
// lowest when rising; the first contact of the tick is always taken.
void floorContact(playerBase& body, const Platform& platform, const Vector3& start, float lead) {
    const auto hit = platform.collisionMesh.findNearestHit(start, {0.0f, lead, 0.0f});
    if (!hit || std::fabs(hit->normal.y) <= kFaceFacing) return;
    const float worldY = hit->position.y + platform.position.y;
    if (body.velocity.y < 0.0f) {
        const float candidate = worldY - body.boundsMin.y;
        if (!body.hitFloor || candidate > body.groundHeight) body.groundHeight = candidate;
    } else {
        const float candidate = worldY - body.boundsMax.y;
        if (!body.hitFloor || candidate < body.groundHeight) body.groundHeight = candidate;
    }
    body.hitFloor = 1;
}

// One horizontal axis (0 x, 2 z): the nearer push-back of the tick wins.
void wallContact(playerBase& body, const Platform& platform, const Vector3& start, float lead, int axis) {
    Vector3 along;
    along[axis] = lead;
    const auto hit = platform.collisionMesh.findNearestHit(start, along);
    if (!hit) return;
    const bool facing = std::fabs(hit->normal[axis]) > kFaceFacing;
    if (!facing && !platform.collisionMesh.findFirstHit(start, {0.0f, kRoofProbe, 0.0f})) return;
    const float worldHit = hit->position[axis] + platform.position[axis];
    float& wall = axis == 0 ? body.wallX : body.wallZ;
    int& touched = axis == 0 ? body.hitX : body.hitZ;
    if (body.velocity[axis] >= 0.0f) {
        const float candidate = worldHit - body.boundsMax[axis];
        if (!touched || candidate < wall) wall = candidate;
    } else {
        const float candidate = worldHit - body.boundsMin[axis];
        if (!touched || candidate > wall) wall = candidate;
    }
    touched = 1;
    if (platform.special) body.climbing = 1;
}

}  // namespace

bool boxesTouch(const playerBase& body, const Platform& platform) {
    for (int axis = 0; axis < 3; ++axis) {
        const float bodyLow = body.position[axis] + body.boundsMin[axis];
        const float bodyHigh = body.position[axis] + body.boundsMax[axis];
        const float platformLow = platform.position[axis] + platform.boundsMin[axis];
        const float platformHigh = platform.position[axis] + platform.boundsMax[axis];
        if (bodyHigh < platformLow || bodyLow > platformHigh) return false;
    }
    return true;
}

void collideWithPlatform(playerBase& body, const Platform& platform) {
    if (!boxesTouch(body, platform)) return;
    // The mesh is in the platform's frame: only its position moves it.
    const Vector3 start = body.previousPosition - platform.position;
    const Vector3 lead = leadingFace(body);
    floorContact(body, platform, start, lead.y);
    wallContact(body, platform, start, lead.x, 0);
    wallContact(body, platform, start, lead.z, 2);
}

void collideBody(playerBase& body, const PlatformList& platforms) {
    body.hitX = body.hitFloor = body.hitZ = 0;
    for (const auto& platform : platforms) collideWithPlatform(body, *platform);
    if (!body.hitX && !body.hitZ) body.climbing = 0;
}
