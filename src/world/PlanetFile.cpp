/*
 * Turns a planet path into a PlanetDefinition, copies that into a Planet, and then moves the
 * planet each tick. planetDefinitionFor either builds a definition for a bare .obj body or streams
 * a planet file through readPlanetDefinition, which matches each line against kKeys. loadPlanet
 * copies the result across and gets the models from the ModelCache. placePlanet sets the
 * orbitAngle and orbitRadius that advanceOrbit then steps along, so a planet should be placed
 * before its orbit advances; spinPlanet touches only rotation.
 */
#include "world/PlanetFile.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <string_view>

#include "config/LineReader.h"
#include "config/LineScan.h"
#include "render/ObjModel.h"
#include "world/LevelObjects.h"
#include "world/ModelCache.h"

namespace {

enum class PlanetKey { Model, CloudMask, CloudLayer, Texture, RingTexture, Haze, None };

struct KeyName {
    std::string_view text;
    PlanetKey key;
};

// In the order they are tried.
constexpr KeyName kKeys[] = {
    {"planetModel:", PlanetKey::Model},     {"cloudMask:", PlanetKey::CloudMask},
    {"cloudLayer:", PlanetKey::CloudLayer}, {"planetTexture:", PlanetKey::Texture},
    {"ringTexture:", PlanetKey::RingTexture}, {"hazeColor:", PlanetKey::Haze},
};

// The first white-space-free word of text; empty when there is none.
std::string firstWord(std::string_view text) {
    // Leading white space is skipped first, then the word runs to the next white space: "
    // Planets/a.bmp x" gives "Planets/a.bmp".
    size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
    size_t end = start;
    while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
    return std::string(text.substr(start, end - start));
}

float wrapDegrees(float angle) {
    // fmod cannot wrap a non-finite angle, so such an angle restarts at 0.
    if (!std::isfinite(angle)) return 0.0f;
    angle = std::fmod(angle, 360.0f);
    // fmod keeps the sign of its input, so -30 stays -30 and then becomes 330, while 370 becomes
    // 10.
    return angle < 0 ? angle + 360.0f : angle;
}

}  // namespace

PlanetDefinition readPlanetDefinition(std::istream& in) {
    PlanetDefinition def;
    LineReader reader(in);
    std::string line;
    while (reader.next(line)) {
        PlanetKey key = PlanetKey::None;
        std::string_view rest;
        for (const KeyName& k : kKeys) {
            // The key may sit anywhere in the line, so the order of kKeys decides for a line
            // holding two keys, and a later line with the same key overwrites an earlier one.
            const size_t at = line.find(k.text);
            if (at == std::string::npos) continue;
            key = k.key;
            rest = std::string_view(line).substr(at + k.text.size());
            break;
        }
        if (key == PlanetKey::None) continue;
        if (key == PlanetKey::Haze) {
            // Haze is switched on even when no number follows. The loop stops at the first value
            // scanFloat rejects, and channels it does not reach keep their earlier values, the
            // 0.3, 0.3, 1 default on a fresh definition.
            def.hasHaze = true;
            for (int i = 0; i < 3; ++i) {
                float v = 0;
                if (!scanFloat(rest, v)) break;
                def.hazeColour[i] = v;
            }
            continue;
        }
        // Only the first word is the path, so a path containing a space is cut at that space.
        const std::string path = firstWord(rest);
        if (path.empty()) continue;  // a key with nothing after it changes nothing
        switch (key) {
            case PlanetKey::Model: def.bodyModelPath = path; break;
            case PlanetKey::CloudMask: def.cloudMaskPath = path; break;
            case PlanetKey::CloudLayer:
                def.cloudLayerPath = path;
                def.hasClouds = true;
                break;
            case PlanetKey::Texture: def.planetTexturePath = path; break;
            case PlanetKey::RingTexture:
                def.ringTexturePath = path;
                def.hasRing = true;
                break;
            default: break;
        }
    }
    return def;
}

PlanetDefinition planetDefinitionFor(const std::string& path) {
    // The test matches ".obj" anywhere in the path, not only at its end.
    if (path.find(".obj") != std::string::npos) {
        PlanetDefinition def;
        def.bodyModelPath = path;
        def.planetTexturePath = kDefaultPlanetTexture;
        def.cloudLayerPath = kDefaultCloudLayer;
        def.cloudMaskPath = kDefaultCloudMask;
        def.hasClouds = true;
        return def;
    }
    std::ifstream in(path);
    // An unreadable file yields a default definition: empty paths, every flag false and the
    // default haze colour.
    if (!in) return {};
    return readPlanetDefinition(in);
}

std::string planetPathFor(const std::string& missionName) {
    const size_t cut = missionName.find_last_of("/\\");
    const std::string base = cut == std::string::npos ? missionName : missionName.substr(cut + 1);
    // The .obj test looks at the whole name, but only the last component is kept: "a/b/moon.obj"
    // gives "Models/moon.obj", and a\mars gives "Planets/mars".
    return (missionName.find(".obj") != std::string::npos ? "Models/" : "Planets/") + base;
}

void loadPlanet(Planet& planet, const std::string& path, ModelCache& models) {
    const PlanetDefinition def = planetDefinitionFor(path);
    planet.fileName = path;
    planet.planetTexturePath = def.planetTexturePath;
    planet.cloudLayerPath = def.cloudLayerPath;
    planet.cloudMaskPath = def.cloudMaskPath;
    planet.ringTexturePath = def.ringTexturePath;
    planet.hasClouds = def.hasClouds;
    planet.hasRing = def.hasRing;
    planet.hasHaze = def.hasHaze;
    planet.hazeColour = def.hazeColour;
    // With no body path the body model stays null, and the bounds below are left as they were.
    planet.bodyModel = def.bodyModelPath.empty() ? nullptr : models.get(def.bodyModelPath);
    planet.cloudModel = def.hasClouds ? models.get(kPlanetCloudModel) : nullptr;
    planet.ringModel = def.hasRing ? models.get(kPlanetRingModel) : nullptr;
    if (planet.bodyModel != nullptr) fitBoundsToMesh(*planet.bodyModel, planet.boundsMin, planet.boundsMax);
}

std::array<float, 16> hazeMatrixFor(const Vector3& position) {
    Vector3 f = position;
    if (dot(f, f) < 1e-12f) f = {0, 0, -1};  // a planet at the origin: any facing will do
    normalise(f);
    // Straight above or below the origin the usual up is useless.
    Vector3 up{0, 1, 0};
    // When f is within about 2.6 degrees of plus or minus y, cross(f, up) would be nearly zero, so
    // z serves as up instead.
    if (std::fabs(dot(f, up)) > 0.999f) up = {0, 0, 1};
    Vector3 s = cross(f, up);
    normalise(s);
    const Vector3 u = cross(s, f);
    // The view rotation has rows s, u, -f; transposed they are the columns.
    return {s.x, s.y, s.z, 0, u.x, u.y, u.z, 0, -f.x, -f.y, -f.z, 0, position.x, position.y, position.z, 1};
}

void placePlanet(Planet& planet, const Vector3& position, const Vector3& spinRate, const Vector3& scale,
                 float orbitSpeed, const Vector3& sunPosition) {
    planet.setPosition(position);
    planet.spinRate = spinRate;
    planet.scale = scale;
    planet.orbitSpeed = orbitSpeed;
    // atan2(x, z) matches advanceOrbit, which sets x from the sine and z from the cosine. For
    // example, a planet at (10, 0, 0) starts at angle pi/2.
    planet.orbitAngle = std::atan2(position.x, position.z);
    planet.orbitRadius = length(position - sunPosition);
    planet.hazeMatrix = hazeMatrixFor(position);
}

// A planet whose x scale is exactly 4 is not drawn by the sky pass.
bool drawnInBackground(const Planet& planet) { return planet.scale.x < kBackgroundPlanetScaleLimit; }

void spinPlanet(Planet& planet) {
    for (int i = 0; i < 3; ++i) planet.rotation[i] = wrapDegrees(planet.rotation[i] + planet.spinRate[i]);
}

void advanceOrbit(Planet& planet, const Vector3& sunPosition) {
    // remainder keeps the angle within -pi..pi: 3.1 plus 0.1 becomes about -3.083.
    planet.orbitAngle = std::remainder(planet.orbitAngle + planet.orbitSpeed, 2.0f * 3.14159265f);
    // A non-finite orbit speed would leave the angle NaN on every later step, so the angle
    // restarts at 0.
    if (!std::isfinite(planet.orbitAngle)) planet.orbitAngle = 0.0f;
    // Only x and z move; y keeps the height it was placed at.
    planet.position.x = sunPosition.x + planet.orbitRadius * std::sin(planet.orbitAngle);
    planet.position.z = sunPosition.z + planet.orbitRadius * std::cos(planet.orbitAngle);
}
