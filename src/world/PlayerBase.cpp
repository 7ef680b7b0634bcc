/*
 * segmentHit here ignores both end points and returns 0 for every segment.
 */
#include "world/PlayerBase.h"

float playerBase::segmentHit(const Vector3& /*start*/, const Vector3& /*end*/) { return 0.0f; }
