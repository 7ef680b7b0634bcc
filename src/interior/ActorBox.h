#pragma once
// The box test of a moving actor: the level's segment-against-box test with
// the box around where the actor stands now rather than around its home.
#include "world/GameBase.h"

// Distance from start along start..end to the face of lo..hi (around centre)
// that the segment crosses; 0 when it crosses none.
inline float segmentHitsBoxAt(const Vector3& centre, const Vector3& lo, const Vector3& hi, const Vector3& start,
                              const Vector3& end) {
    GameBase box;
    box.homePosition = centre;
    box.boundsMin = lo;
    box.boundsMax = hi;
    return box.segmentHitsBox(start, end);
}
