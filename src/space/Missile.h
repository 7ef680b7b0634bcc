#pragma once
// Missiles: each launcher of a ship owns one missile, itself a Ship that is
// idle until launched, homes on the target locked when it left, leaves a
// smoke trail and detonates on contact. The rules here need no GL; drawing
// is in MissileDraw.cpp.
class Ship;

// Fuel of a fresh missile, in ticks of flight.
inline constexpr int kMissileFuel = 500;
// Lock ticks after which a launch carries the target.
inline constexpr int kMissileLockComplete = 46;
// AI mode of a missile in flight.
inline constexpr int kMissileAiMode = 6;
// deathTimer of an idle missile; from this value on its slot is free again.
inline constexpr int kMissileIdleTimer = 200;
inline constexpr int kMissileSlotFree = 100;

// One tick of a missile's own flying: thrust, lead on the target (dropped
// with a miss call when it gets behind) and the turn towards it. Sets
// desiredDirection (normalised) and assigns angularThrust, so running the
// AI's steering again on the same direction changes nothing.
void missileGuidance(Ship& missile);

// A missile waiting in its launcher: detonated long ago, no side.
void makeMissileIdle(Ship& missile);
// Neither flying nor still exploding.
bool missileIdle(const Ship& missile);
// The launcher slot can fire: idle and its explosion over.
bool missileSlotFree(const Ship& missile);
// True when the ship's next missile slot is ready.
bool nextMissileSlotFree(const Ship& ship);

// Launches the missile of the current slot; false when the ship has no
// launcher, no stock, is detonating or the slot is still busy.
bool fireMissile(Ship& ship);
// The missiles' share of the weapons tick: flight, smoke and fuel.
void missilesTick(Ship& ship);
// A missile in flight met another ship: it goes off with that ship's
// velocity, and the ship takes a collision hit.
void missileStruck(Ship& missile, Ship& other);

// --- the player's missile lock ---

// The in-range call's own state.
struct MissileLockState {
    int inRangeTicks = 0;           // ticks the in-range conditions have held
    bool inRangeAnnounced = false;  // cleared once the target is 300 or more away
    int inRangeCooldown = 0;        // ticks before the call may come again; counts down here
};

struct MissileLockInput {
    bool piloting = false;
    bool missilesArmed = false;
    bool hintMission = false;  // the mission that teaches missiles (campaign node 2)
    int hintTicks = 0;         // ticks since the HUD notice last changed
};

// The lock state of the game's player.

// One tick of the lock on the ship's target: the in-range call, the lock
// counter, and whether the launch hint should be shown now (the caller
// shows kMissileHint, which restarts the hint ticks).
bool missileLockStep(Ship& ship, MissileLockState& state, const MissileLockInput& input);
inline constexpr const char* kMissileHint = "Ctrl to Fire Missile";
