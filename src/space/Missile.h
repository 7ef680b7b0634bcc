#pragma once
// Missiles: each launcher of a ship owns one missile, itself a Ship that is
// idle until launched, homes on the target locked when it left, leaves a
// smoke trail and detonates on contact. The rules here need no GL.
class Ship;

// Fuel of a fresh missile, in ticks of flight.
inline constexpr int kMissileFuel = 500;
// Lock ticks after which a launch carries the target.
inline constexpr int kMissileLockComplete = 46;
// AI mode of a missile in flight.
inline constexpr int kMissileAiMode = 6;

// One tick of a missile's own flying: thrust, lead on the target (dropped
// with a miss call when it gets behind) and the turn towards it. Sets
// desiredDirection (normalised) and assigns angularThrust, so running the
// AI's steering again on the same direction changes nothing.
void missileGuidance(Ship& missile);
