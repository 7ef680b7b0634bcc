#pragma once
// A ship's state on the wire and back: what this client reports of a ship it
// drives, and how a state received for a ship another client drives goes
// into that ship's network mirror, which the ship update then follows.
#include "net/ShipStateBlock.h"

class Ship;
class SolarSystem;

ShipState shipStateOf(const Ship& ship);
// Turrets take their aim angles; other ships the whole mirror. Armour, the
// weapon set, the target and the lock are set directly; a weapon set the
// ship does not have is refused rather than used as an index.
void applyShipState(Ship& ship, const ShipState& state, const SolarSystem& level);
// Carries the mirror forward by `steps` ticks (none for 0 or fewer).
void advanceMirror(Ship& ship, int steps);
