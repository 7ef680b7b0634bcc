#pragma once
// Whether the cockpit screens show anywhere in the interior's view: only
// then are they worth rendering on foot.
class ShipInterior;

// True when a shown platform (its last query saw it, or queries are off)
// carries a cockpit screen material (screens 1 to 3).
bool screensInSight(const ShipInterior& interior);
