#pragma once
// Drawing laser bolts (GL).
class Ship;
struct LaserWeapon;

// Live bolts as textured quads along their flight, turned about their axis
// to face the viewer; impacts as glowing sprites that fade over their
// explosion time, with the pictures prepareBoltImages loaded (plain without).
void drawBolts(const LaserWeapon& laser);
// Loads the pictures of the ship's lasers with the context current; a
// missing picture is looked for once.
void prepareBoltImages(Ship& ship);
// Every laser of the ship.
void drawShipBolts(Ship& ship);
// Gives back the textures the ship's lasers loaded (context current).
void releaseBoltTextures(Ship& ship);
