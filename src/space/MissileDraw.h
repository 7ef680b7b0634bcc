#pragma once
// Drawing missiles in flight and their smoke (GL).
class Ship;
class ObjModel;
class SpaceScenery;

// Every missile of the ship that is flying or exploding, as a ship, then
// its smoke trail with the ship's cloud texture.
void drawMissiles(Ship& ship, ObjModel* flameModel, const SpaceScenery& scenery);
