#pragma once
// The player object: where the player is, what it holds down, and the ship
// it uses. Remote players are objects of the same kind.
#include <cstdint>

#include "config/Controls.h"
#include "interior/Body.h"
#include "space/Missile.h"
#include "space/ShipCamera.h"

class Ship;

// What the piloting step needs from the game around the player.
struct PilotInput {
    bool analogSteering = false;  // the mouse steers until a turn key is used
    SteerInput steer;
    bool missilesArmed = false;
    bool hintMission = false;  // the mission that teaches missiles
    int noticeTicks = 0;       // ticks since the last HUD notice
};

// What came of it: the game updates its own state from this.
struct PilotResult {
    bool turnedByKeys = false;
    bool missileHint = false;  // time to tell the player how to fire missiles
};

class Player {
public:
    Player();

    PlayerActivity activity = Piloting;
    ControlFlags controls;
    Ship* ship = nullptr;  // the ship the player is in; null between levels
    Ship* ownShip = nullptr;  // the ship the level gave the player, whatever it boards since
    Body body;             // the player on foot
    bool headlight = false;       // the piloted ship's headlight (L)
    bool flashlight = false;      // the hand light on foot (F)
    Vector3 turretReturn;         // where the body stood before manning a turret
    MissileLockState missileLock; // the lock's in-range call-out
    uint32_t weaponSource = 0;    // the hand weapon's sound, once audio is open

    void setControl(int slot, bool down) { controls.set(slot, down); }
    // One tick of flying the ship the player is in: steering, the held
    // controls, the guns and the missile lock. Nothing without a ship.
    PilotResult pilotStep(const PilotInput& input);
};
