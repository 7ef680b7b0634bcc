#pragma once
// Planets without drawing: the ".planet" reader, placing a planet from a
// mission line, its spin and its orbit. A planet file holds one key a line
// (found anywhere in the line, tried in a fixed order, first match wins):
//   planetModel: PATH     the body model
//   cloudMask: PATH       bright clouds added over the body
//   cloudLayer: PATH      the darkening cloud layer; the planet has clouds
//   planetTexture: PATH   the body's picture
//   ringTexture: PATH     the ring's picture; the planet has a ring
//   hazeColor: R G B      the glow around the planet (tab separated); haze
// Paths are used as written, relative to the game folder.
#include <array>
#include <istream>
#include <string>

#include "math/Vector3.h"

class ModelCache;
class Planet;

inline constexpr const char* kPlanetCloudModel = "Models/planet.obj";
inline constexpr const char* kPlanetRingModel = "Models/planetRing.obj";
// What a planet given as a bare ".obj" body looks like.
inline constexpr const char* kDefaultPlanetTexture = "Planets/earth.bmp";
inline constexpr const char* kDefaultCloudLayer = "Planets/cloud_mask.bmp";
inline constexpr const char* kDefaultCloudMask = "Planets/cloud_mask2.bmp";
// Planets this large or larger are scenery of the map, not of the sky.
inline constexpr float kBackgroundPlanetScaleLimit = 4.0f;

struct PlanetDefinition {
    std::string bodyModelPath;
    std::string planetTexturePath, cloudLayerPath, cloudMaskPath, ringTexturePath;
    bool hasClouds = false, hasRing = false, hasHaze = false;
    Vector3 hazeColour{0.3f, 0.3f, 1.0f};
};

// Reads the keys of a planet file; unknown lines are ignored.
PlanetDefinition readPlanetDefinition(std::istream& in);
// The definition for a planet path: an ".obj" path is the body itself with
// the earth picture and clouds; anything else is read as a planet file
// (a missing file gives no body and the default flags).
PlanetDefinition planetDefinitionFor(const std::string& path);

// The file a mission's planet name refers to: its last path component (by
// '/' or '\') under "Models/" when it names an ".obj", else "Planets/".
std::string planetPathFor(const std::string& missionName);

// Takes the definition of path into the planet: file name, flags, haze,
// picture paths, the models from the cache and the box around the body.
// Pictures are loaded by the drawing side (loadPlanetTextures).
void loadPlanet(Planet& planet, const std::string& path, ModelCache& models);

// Position, spin, scale and orbit speed from a mission line; the orbit
// angle and radius follow from the position and the sun, and the haze
// billboard is turned to face the origin.
void placePlanet(Planet& planet, const Vector3& position, const Vector3& spinRate, const Vector3& scale,
                 float orbitSpeed, const Vector3& sunPosition);

// Column-major matrix: the look-at rotation from the origin towards
// position (up +y), transposed, translated to position. Its z axis points
// from the planet back to the origin, so a quad in its xy plane faces the
// camera of the sky pass.
std::array<float, 16> hazeMatrixFor(const Vector3& position);

// The sky pass draws only planets whose x scale is below the limit.
bool drawnInBackground(const Planet& planet);

// Once per tick: rotation += spinRate, kept within 0..360 degrees so that
// the angle never loses precision.
void spinPlanet(Planet& planet);

// One step of the orbit display: the angle advances by the orbit speed and
// the planet moves on its circle around the sun in the xz plane.
void advanceOrbit(Planet& planet, const Vector3& sunPosition);
