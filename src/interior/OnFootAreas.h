#pragma once
// Where the walking player stands, as the interactions and the prompts ask
// it: in the seat area, at the way out, beside a docked ship, at a panel or
// at a bomb site.
#include "math/Vector3.h"

class GameBase;
class Platform;
class Ship;
class ShipInterior;
class SolarSystem;
class pickUp;

inline constexpr float kPanelReach = 5.0f;
inline constexpr float kBombSiteReach = 5.0f;

// Strictly within the marker's scale of its position on every axis.
bool insideMarkerArea(const GameBase& marker, const Vector3& p);
// The first ship carried by current, on a side (allegiance 0 or more), whose
// position lies within its collision radius of the eye in space.
Ship* nearbyShip(const SolarSystem& level, const Ship* current, const Vector3& eyeInSpace);
// The first panel platform within reach.
Platform* panelNear(const ShipInterior& interior, const Vector3& p);
// The first bomb site (item type 7) within reach.
pickUp* bombSiteNear(const ShipInterior& interior, const Vector3& p);
