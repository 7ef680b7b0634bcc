#pragma once
// The base of the on-foot player and of the interior's enemies: motion and
// the contact results of the walking collision.
#include <cstdint>

#include "world/GameBase.h"

class playerBase : public GameBase {
public:
    Vector3 velocity;
    Vector3 acceleration;
    Vector3 previousPosition;
    float wallX = 0.0f, groundHeight = 0.0f, wallZ = 0.0f;
    int hitX = 0, hitFloor = 0, hitZ = 0;
    uint8_t flag = 0;
    uint8_t climbing = 0;
    Vector3 eyePosition;       // stored each frame by the cameras
    float weaponShake = 0.0f;

    // Distance along start..end where the segment hits this body; 0 never.
    virtual float segmentHit(const Vector3& start, const Vector3& end);
};
