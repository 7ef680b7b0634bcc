#pragma once
// The editor's operations on a solar system: paste and duplicate, delete,
// marking a parent ship and attaching ships to it, turning the selected
// ship, making unarmed ships neutral and fitting a docking berth to the
// inside of its ship's hull.
#include <string>

class Ship;
class SolarSystem;

// Each object of the selection is duplicated in order; selected ends on
// the last copy.
void pasteSelection(SolarSystem& level);
// A copy of the selected ship, billboard, gun mount or engine exhaust. A
// copied gun is appended after the ship's guns with the next laser (or
// launcher) number, so the guns before it keep theirs, and the numbering is
// the same after the mission is saved and read again.
bool duplicateSelected(SolarSystem& level);

enum class DeleteOutcome { Deleted, Nothing, RefusedPlayerShip };
// Removes the selected ship, billboard or nebula. The player's ship, and a
// carrier whose turrets would take the player's ship with it, are refused.
DeleteOutcome deleteSelected(SolarSystem& level);

// markedParent := the selected ship or billboard, else none.
void markParent(SolarSystem& level);
// Docks the selection (with a marked parent) or the selected ship (into
// the ship that contains it) to the parent, each keeping its place and
// orientation; a parent chain that would loop is refused. A selected light
// goes into the first free light slot of the nearest ship. Returns the
// number of ships attached.
int attachSelection(SolarSystem& level);
// Every ship without guns or exhausts that is not a turret turns neutral.
void neutraliseUnarmedShips(SolarSystem& level);
// The rotate tool on a ship: the ship's frame turns by its rotation speed
// on each axis whose drag is past 0.01 (a tenth with Space); ships keep
// their orientation in their frame, not in `rotation`, which is cleared.
void turnSelectedShip(SolarSystem& level, bool spaceHeld);
// The selected docking berth is fitted to the inside of its ship's model.
// Rays that meet nothing leave the bounds as they are. False when the
// selection is not a berth.
bool fitBerthToHull(SolarSystem& level);

enum class ShipMarkerKind { Gun, Exhaust, Berth };
// The toolbar's markers: a gun mount (the next laser), an engine exhaust
// or a docking berth at the selected ship's origin, scale (1, 1, 1). False
// without a selected ship.
bool addMarkerToSelectedShip(SolarSystem& level, ShipMarkerKind kind);
