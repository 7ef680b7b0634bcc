#pragma once
// Pieces of the ship AI shared by its source files.
class Ship;

// The level's difficulty; Veteran for a ship outside a level.
int aiDifficulty(const Ship& ship);
// A random whole number in 0..n-1 from the process-wide generator.
int aiRandom(int n);
// The attack mode: lead the target, close in and fire in bursts.
void aiAttack(Ship& ship);
// Whether attacker is currently attacking target.
bool aiEngages(const Ship& attacker, const Ship& target);
