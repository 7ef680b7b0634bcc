#pragma once
// The part of the player's camera state that ships read and write: the
// shake a dying station causes and the mouse steering input.
#include "math/Vector3.h"

struct ShipCamera {
    Vector3 eye;            // where the player's eye was last drawn from
    float shake = 0.0f;     // camera shake amount, written by dying stations
    float steerX = 0.0f;    // look mode: steering offset, radians
    float steerY = 0.0f;
    float pointerX = 0.0f;  // follow mode: pointer on the plane one unit ahead
    float pointerY = 0.0f;
    Vector3 lastForward;    // the ship's forward axis one tick ago
};

// Mouse steering settings and the held right button, as steer() needs them.
struct SteerInput {
    int mouseType = 1;  // 1 look mode, 2 follow mode off, 3 follow mode on
    float sensitivity = 1.0f;
    bool invertY = false;
    bool rightButton = false;
    float pointerLimitX = 0.41f;  // half the view's width and height one unit ahead
    float pointerLimitY = 0.41f;
};
