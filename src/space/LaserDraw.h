#pragma once
// Drawing laser bolts (GL).
class Ship;
struct LaserWeapon;

// Live bolts as bright lines along their flight, impacts as fading points.
void drawBolts(const LaserWeapon& laser);
// Every laser of the ship, then the per-frame charge step.
void drawShipBolts(Ship& ship);
