#pragma once
// The explosions of dying ships and stations (GL).
class Ship;
class SpaceScenery;

// A dying ship's explosion, as its frame step left it: debris chunks flying
// apart and a fireball of the scenery's fireball pictures; a station's in
// two phases, with a white-hot core and light rays first. Nothing for a
// living ship or once the explosion is over.
void drawExplosion(const Ship& ship, const SpaceScenery& scenery);
