#pragma once
// The AI that flies every ship whose aiControlled is set: a small state
// machine of modes, driven by a per-ship phase timer and the ship's routine
// number. It picks a target, decides where to face, turns with the same law
// as the mouse, thrusts and fires in bursts. Missiles use it in their own
// mode. Random draws come from the process-wide generator.
#include "math/Vector3.h"

class Ship;

// AI modes.
enum ShipAiMode : int {
    AiAttack = 0,
    AiAlign = 1,  // only entered through the multiplayer state
    AiWander = 2,
    AiPatrolOut = 3,
    AiReturnHome = 4,
    AiGoToPoint = 5,
    AiMissile = 6,
};

// Difficulties of the level.
enum ShipAiDifficulty : int {
    AiRookie = 0,
    AiVeteran = 1,
    AiAce = 2,
};

// Distances of the routine rules.
inline constexpr float kAiEngageRange = 1500.0f;   // routines 0 to 2 engage from patrol
inline constexpr float kAiAmbushRange = 300.0f;    // routine 3
inline constexpr float kAiJumpSpeed = 100.0f;      // jump-out flight, units per tick

// One tick of the ship's AI (not while dormant); the ship update calls it.
void aiTick(Ship& ship);
// Sets the ship's target: the nearest fighting ship of another side, else
// any ship of another side, else none. Neutral ships are never chosen.
void selectTarget(Ship& ship);
// selectTarget, then the mode that follows from it and a new phase timer.
// Also the reaction of a patrolling ship to being hit.
void chooseMode(Ship& ship);
// Where to aim at a target so the bolts meet it: its position led by its
// velocity over the bolts' flight time, times a skill of 0 (no lead) to 1.
Vector3 attackLeadPoint(const Ship& ship, const Ship& target, float skill);
// Turns the ship towards its desiredDirection.
void steerTowards(Ship& ship);
