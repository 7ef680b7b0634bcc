#pragma once
// Drawing the scenery of a space level: the background pass (sky, sun,
// distant planets, haze), planets, orbit rings, the lens flare and the
// space dust. The campaign map uses drawPlanet, drawOrbitRing and
// drawSceneryGlow for its own scene.
#include "math/Vector3.h"
#include "world/PlanetDraw.h"

class Nebulae;
class SolarSystem;
class SpaceScenery;
class SpaceDust;
struct DustFrame;

// The level's backdrop resources, set up on first use (GL context current).
SpaceScenery& sceneryOf(SolarSystem& level);
// Loads what the level's scenery is drawn with (the backdrop, the planets'
// pictures) before a frame is drawn, so the drawing reads no files.
void prepareSceneryDrawing(SolarSystem& level);
// Deletes the level's backdrop resources and planet pictures while the
// context is still current (before a test or the window drops it).
void releaseScenery(SolarSystem& level);

// The background of a space frame: light 1 at the sun, the sky, the sun's
// glow, the planets with an x scale below 4 lit by the sun, their haze;
// the depth buffer is cleared at the end. The caller has set the camera's
// modelview; the camera counts as standing at the origin.
void drawSpaceBackground(SolarSystem& level);
// The lens flare of the level's sun (when the sun is in use and seen).
void drawLevelLensFlare(SolarSystem& level);

// One additive camera-facing square of a scenery picture (a SceneryTexture:
// glow, streaks, hard glow or halo) at position, as the map and the editor
// show the sun; nothing when the picture is missing.
void drawSceneryGlow(SolarSystem& level, int which, const Vector3& position, float r, float g, float b, float a,
                     float halfSize);

// One nebula's puffs at its position, facing the camera of the current
// modelview; the caller sets texture, blending, fog and lighting.
void drawNebula(const Nebulae& nebula);
// Every nebula of the level as the space scene shows them: the puff
// picture, additive, no depth writes, fog; unlit under a sun, otherwise
// lit with a material of five times the nebula's colour. Fog and lighting
// are off again afterwards.
void drawLevelNebulae(SolarSystem& level);

// The dust streaks seen from frame.camera, additive, without depth writes.
void drawSpaceDust(const SpaceDust& dust, const DustFrame& frame, SolarSystem& level);
// The level's dust around the player's ship, under the current camera.
void drawLevelDust(SolarSystem& level);
