#pragma once
// The radar screen: which ships it shows, in what colour, and where they
// land on it. The radar looks from 400 units behind the player's ship
// towards it, with the ship's up, at a fifth of world scale.
#include "math/Vector3.h"

class Ship;

inline constexpr float kRadarScale = 0.2f;
inline constexpr float kRadarEyeDistance = 400.0f;

// A ship the radar shows: an active, non-station ship of a side, other than
// the player's, within the level's range. Turrets only on stations or
// neutral carriers.
bool radarShows(const Ship& ship, const Ship& player, int globalRange);
// Own side blue, the locked target red, anything else green.
Vector3 radarColour(const Ship& ship, const Ship& player, bool lockComplete);
// A world point in radar space: relative to the player's ship, scaled.
Vector3 radarPoint(const Ship& player, const Vector3& world);

// Where a radar-space point appears, in pixels from the window centre,
// under a perspective of fovDegrees for a view height in pixels. False
// when it lies at or behind the radar's near plane.
bool radarProject(const Ship& player, const Vector3& radarSpace, float fovDegrees, int viewHeight, float& x, float& y);
