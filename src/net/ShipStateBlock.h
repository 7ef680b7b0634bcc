#pragma once
// The 96-byte ship state that PilotState carries twice (the player's ship
// and one shared AI ship). For a turret, `position` x/y hold the aim angles
// and `velocity` x/y its angular velocity; the rest is unused.
#include <cstddef>
#include <cstdint>

#include "math/Vector3.h"
#include "net/FrameFields.h"

struct ShipState {
    Vector3 position, velocity, angularVelocity, forward, up, side;
    int32_t hull = 0;
    int32_t shield = 0;
    int32_t currentWeaponSet = 0;
    int16_t target = -1;  // shipId of the target, -1 none
    int32_t lockCounter = 0;
    float charge = 0.0f;  // first laser of the current weapon set
    bool operator==(const ShipState&) const = default;
};

inline constexpr size_t kShipStateSize = 96;

void putShipState(NetFrame& f, size_t offset, const ShipState& s);
ShipState readShipState(FrameReader& r, size_t offset);
