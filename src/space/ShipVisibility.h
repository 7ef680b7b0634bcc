#pragma once
// Whether a ship ahead of the player shows or hides behind another, for the
// targeting scan: by its occlusion query's last answer where the card
// counts samples, else by a sight line against the other ships' spheres.
#include "math/Vector3.h"

class Ship;
class SolarSystem;

// The last answer counted samples of the ship, or, for a turret on a
// neutral carrier, of that carrier (a station's guns show with its hull).
bool seenByOcclusionQuery(const Ship& ship);

// The point just off the ship's box on the eye's side, per axis the box's
// reach (with a tenth to spare) along the direction to the eye.
Vector3 nearSidePoint(const Ship& ship, const Vector3& eye);

// Without queries: the ship is hidden when the sight line from the eye to
// its near-side point passes through a nearer ship's collision sphere
// (enters and leaves it before that point), or, from an eye inside a hull
// (a carrier's bay), crosses that hull's faces. The player's
// own ship, the ship's carrier and the ships it carries never hide it, and
// neither do wrecks or dormant ships, which show no hull.
bool sightLineClear(const SolarSystem& level, const Ship& player, const Ship& ship, const Vector3& eye);
