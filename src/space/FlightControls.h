#pragma once
// The player's held controls applied to the piloted ship, once per tick.
#include "config/Controls.h"

class Ship;

struct FlightControlResult {
    bool thrusting = false;   // a thrust slot acted on a ship that is not attached
    bool turnedByKeys = false;  // a yaw or pitch slot was used: analog steering goes off
    bool fireLasers = false;  // slot 10, in free flight or on a turret
    bool fireMissile = false; // slot 12
};

// Sets the exhaust back to idle, then applies the slots in the fixed order
// 0..5, 8, 9, 6, 7 (yaw and pitch scaled by their hold counters, which
// rise by one per tick up to 10). Firing is reported, not done.
FlightControlResult applyFlightControls(Ship& ship, ControlFlags& controls);
