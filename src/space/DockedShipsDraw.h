#pragma once
// The ships parked in a carrier's berths, drawn in the carrier's interior:
// the interior pass clears the depth of the space scene, so a walker in the
// hangar would otherwise see the bay's floor and walls through them.
class Ship;
class SolarSystem;

// Under the interior's camera (interior coordinates of carrier): every
// living ship docked in carrier, turrets (on the hull outside) aside.
void drawShipsDockedInside(const SolarSystem& level, const Ship& carrier);
