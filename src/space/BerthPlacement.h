#pragma once
// Putting a ship into a carrier's berth, docked, as a launch at a station
// does: below and behind the berth's marker, facing the carrier's way.
class Ship;

// Docks ship in the first berth of carrier. False, and nothing changes,
// when the carrier has no berth.
bool placeAtFirstBerth(Ship& ship, Ship& carrier);
