#pragma once
// The explosions of dying ships and stations (GL).
class Ship;

// A dying ship's explosion: debris chunks flying apart and a fireball; a
// station's in two phases, with a white-hot core and light rays first.
// Nothing for a living ship or once the explosion is over. Advances the
// chunks and the fireball by one drawn frame.
void drawExplosion(Ship& ship);
// The fireball textures every explosion shares, loaded on first use with
// the context current.
void releaseExplosionTextures();
