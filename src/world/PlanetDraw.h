#pragma once
// Drawing a planet and an orbit ring: the space scene, the campaign map and
// the editor share them.
#include "math/Vector3.h"

class Planet;

// One planet: body, cloud shells and ring at its position, rotation and
// scale, under the current lighting. Its pictures load on first draw.
void drawPlanet(Planet& planet);
// A planet's orbit: a dark blue additive circle of radius around centre in
// the xz plane.
void drawOrbitRing(const Vector3& centre, float radius);
