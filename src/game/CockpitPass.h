#pragma once
// The cockpit around the pilot in the seat view: the interior of the
// player's ship, read by the frame step when the ship first needs it, drawn
// after the space scene with its screen materials showing the three
// cockpit screens.
#include "space/CameraRig.h"

class GameWorld;
class Ship;
struct SpaceViewState;

// Reads the interior of the player's ship when the ship has changed; the
// screens' textures are made first when there is a GL context. True when
// the ship has an interior.
bool loadCockpitInterior(GameWorld& world, Ship& ship);
// The seat pose of the player's ship: at its interior's pilot marker once
// the interior is read, else looking ahead from the ship's origin.
SeatPose cockpitSeatPose(const GameWorld& world, const Ship& ship);
// Draws the interior around the seat; false when the ship has none.
bool drawCockpitPass(GameWorld& world, Ship& ship, float fov);
