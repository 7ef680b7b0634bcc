#pragma once
// Drawing laser bolts (GL).
class Ship;
struct LaserWeapon;

// Live bolts as textured quads along their flight, turned about their axis
// to face the viewer; impacts as glowing sprites that fade over their
// explosion time. Loads the weapon's textures on first use.
void drawBolts(LaserWeapon& laser);
// Every laser of the ship, then the per-frame charge step.
void drawShipBolts(Ship& ship);
// Gives back the textures the ship's lasers loaded (context current).
void releaseBoltTextures(Ship& ship);
