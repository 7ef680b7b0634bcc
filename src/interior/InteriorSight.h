#pragma once
// What a shot or an enemy's eye meets inside an interior: the distance to the
// first wall along a line, and whether two points see each other.
#include "interior/BodyCollision.h"
#include "math/Vector3.h"

struct WallHit {
    float distance = 9999.0f;  // 9999: no wall along the line
    Vector3 impactPoint{0.0f, -1000.0f, 0.0f};
};

// The platforms are searched in list order; behind a box that the segment
// reaches, the mesh is searched well past the segment's end, so a shot at a
// wall further than the aim line still finds it.
WallHit wallDistance(const PlatformList& platforms, const Vector3& start, const Vector3& end);

// False as soon as one platform the segment reaches has any face across it.
bool lineOfSight(const PlatformList& platforms, const Vector3& from, const Vector3& to);
