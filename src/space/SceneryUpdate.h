#pragma once
// The scenery's share of a level tick: planets spin, and the dust follows
// the player's ship (or the carrier of a turret the player mans).
class SolarSystem;
class Ship;
struct DustFrame;

void updateScenery(SolarSystem& level);

// The frame the dust is laid out in: the ship it follows (null when the
// level has no player's ship) and the camera of the last drawn frame.
const Ship* dustFrameOf(const SolarSystem& level, DustFrame& frame);
