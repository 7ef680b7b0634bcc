#pragma once
// The cockpit's lean into turns: a target set each tick from what steers the
// ship, and the lean easing towards it. Degrees, per axis (x, y, z).
#include <array>

#include "math/Vector3.h"

struct LeanInput {
    float factor = 5.0f;  // the ship's hudSpeed
    bool analogSteering = false;
    bool freeOrTurret = true;  // the ship is in free flight or a turret
    bool attached = false;
    bool berths = false;  // the ship has docking berths
    int mouseType = 1;
    bool rightButton = false;
    float analogA = 0.0f, analogB = 0.0f;  // angularThrust y and x over rotationSpeed, after steering
    std::array<int, 13> holds{};  // hold counters of the control slots, 0 (up) or 1..10
};

// Rules in order, a later rule overwriting an earlier one on its axis:
// analog steering, roll (4, 5), turn (8, 9), pitch (6, 7).
Vector3 leanTargetFor(const LeanInput& in);
// One tick of the lean towards its target.
Vector3 leanStep(const Vector3& lean, const Vector3& target);
