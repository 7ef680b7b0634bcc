#pragma once
// The cockpit around the pilot in the seat view: the interior of the
// player's ship, read when the ship first needs it, drawn after the space
// scene with its screen materials showing the three cockpit screens.
#include "space/CameraRig.h"

class GameWorld;
class Ship;
struct SpaceViewState;

// The seat pose of the player's ship: at its interior's pilot marker once
// the interior is read, else looking ahead from the ship's origin. Reads
// the interior when the ship has changed (the screens must exist).
SeatPose cockpitSeatPose(GameWorld& world, Ship& ship, SpaceViewState& state);
// Draws the interior around the seat; false when the ship has none.
bool drawCockpitPass(GameWorld& world, Ship& ship, SpaceViewState& state, const SeatPose& pose, float fov);
// Forgets the interior read for the cockpit (a new level, a lost context).
void forgetCockpitInterior();
