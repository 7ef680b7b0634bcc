#pragma once
// How the frame's camera sees the level, for the targeting scan: where a
// point lands in the window (origin at the lower left) and whether a ship
// shows there. The play view supplies one from its camera; tests supply
// their own, so the rules run without a window.
#include "math/Vector3.h"

class Ship;

class TargetView {
public:
    virtual ~TargetView() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Window x, y and depth of a world point; false when it cannot be
    // projected (behind the eye).
    virtual bool project(const Vector3& point, Vector3& window) const = 0;
    // Whether the ship, projected at `window`, is seen and not hidden.
    virtual bool shipVisible(const Ship& ship, const Vector3& window) const = 0;
};
