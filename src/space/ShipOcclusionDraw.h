#pragma once
// The ships' occlusion queries on the drawing side: renewed once the whole
// scene is in the depth buffer, so a ship drawn before the hull that hides
// it still counts none. Only GL state changes here; the frame step reads
// the answers.
class Ship;
class SolarSystem;

// Each living ship but `skip` drawn again under its query with colour and
// depth writes off, against the depth already drawn. Nothing when queries
// are off.
void renewShipQueries(SolarSystem& level, const Ship* skip);
