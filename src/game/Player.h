#pragma once
// The player object: where the player is, what it holds down, and the ship
// it uses. Remote players are objects of the same kind.
#include "config/Controls.h"
#include "space/Missile.h"

class Ship;

class Player {
public:
    PlayerActivity activity = Piloting;
    ControlFlags controls;
    Ship* ship = nullptr;  // the ship the player is in; null between levels
    bool headlight = false;       // the piloted ship's headlight (L)
    MissileLockState missileLock; // the lock's in-range call-out

    void setControl(int slot, bool down) { controls.set(slot, down); }
};
