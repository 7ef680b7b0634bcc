#pragma once
// Where the player's guns aim: the first ship along the ray through the
// pointer, or, past every ship, the far end of the view.
#include "math/Vector3.h"

class Ship;
class SolarSystem;

// The world point the ray from `eye` along the unit `direction` meets first:
// the near side of a ship's collision sphere (not the player's own ship, nor
// its carrier or the ships it carries), else the point at `reach`.
Vector3 aimPointAlong(const SolarSystem& level, const Ship& player, const Vector3& eye, const Vector3& direction,
                      float reach);
