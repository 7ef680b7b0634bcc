#pragma once
// The passes of the interior's play view, in the order InteriorDraw.cpp
// runs them. `counting`: occlusion queries are in use.
class ShipInterior;
struct InteriorDrawState;
struct Vector3;

// Visible platforms, then pick-ups, lit, each skipped while its last query
// counted no samples.
void drawInteriorPlatforms(ShipInterior& interior, bool counting);
void drawInteriorPickUps(ShipInterior& interior, bool counting);
// The enemies in list order, lit, each skipped while its last query
// counted no samples.
void drawInteriorEnemies(ShipInterior& interior, const InteriorDrawState& state, bool counting);
// Depth-only, against the finished scene: every query is issued again,
// around the real model of what was drawn and around the box (platforms) or
// the plain model (pick-ups) or the box (enemies) of what was skipped.
void renewInteriorQueries(ShipInterior& interior);
// The glow sprites and their one-point queries.
void drawInteriorBlooms(ShipInterior& interior, const InteriorDrawState& state, bool counting);
// The enemies' shots in flight, depth-tested without depth writes.
void drawInteriorEnemyShots(const ShipInterior& interior, const InteriorDrawState& state, const Vector3& eye);
// The enemies' shield bubbles, lit by GL light 7 alone, which each bubble
// places at its enemy; the lights are as they were afterwards.
void drawInteriorShieldBubbles(const ShipInterior& interior, const InteriorDrawState& state);
