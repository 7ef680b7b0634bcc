#pragma once
// The interior of the ship the player is in: read when a level starts and
// when the player boards or leaves a ship, drawn around the seat camera
// after the space scene with its screen materials showing the cockpit
// screens and the panel.
#include <string>

#include "space/CameraRig.h"

class GameWorld;
class Ship;
struct SpaceViewState;

// Reads ship's interior into the world's interior and puts the player's body
// at the exit marker (startAtExit) or at the seat; the screens' textures are
// made first when there is a GL context. False (the interior in place stays)
// when the ship has none or the file cannot be read.
bool loadShipInterior(GameWorld& world, Ship& ship, const std::string& parentModel, bool startAtExit);
// Whether the loaded interior is ship's.
bool interiorBelongsTo(const GameWorld& world, const Ship& ship);
// Reads the interior of the player's ship when the ship has changed without
// a seat change (a new level, a restored ship). True when it has one.
bool loadCockpitInterior(GameWorld& world, Ship& ship);
// The camera pose in the player's ship: the body's eye and look once the
// interior is read, else looking ahead from the ship's origin.
SeatPose cockpitSeatPose(const GameWorld& world, const Ship& ship);
// Draws the terminal's page into the panel texture when it changed; before
// the scene, since it borrows the drawing surface.
void drawCockpitPanel(GameWorld& world);
// Draws the interior around the seat; false when the ship has none.
bool drawCockpitPass(GameWorld& world, Ship& ship, float fov);
