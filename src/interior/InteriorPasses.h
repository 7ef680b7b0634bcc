#pragma once
// The passes of the interior's play view, in the order InteriorDraw.cpp
// runs them. `counting`: occlusion queries are in use.
class ShipInterior;
struct InteriorDrawState;

// Visible platforms, then pick-ups, lit, each skipped while its last query
// counted no samples.
void drawInteriorPlatforms(ShipInterior& interior, bool counting);
void drawInteriorPickUps(ShipInterior& interior, bool counting);
// Depth-only, against the finished scene: every query is issued again,
// around the real model of what was drawn and around the box (platforms) or
// the plain model (pick-ups) of what was skipped.
void renewInteriorQueries(ShipInterior& interior);
// The glow sprites and their one-point queries.
void drawInteriorBlooms(ShipInterior& interior, const InteriorDrawState& state, bool counting);
