#pragma once
// The small placeable objects of the levels: markers (gun mounts, exhausts,
// docking berths, docking areas), campaign-map nodes, point lights, glow
// sprites, triggers, nebulae and planets.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "render/OcclusionQuery.h"
#include "world/GameBase.h"

// A marker on or near an owner: a gun mount, exhaust or docking berth of a
// ship, or a docking area of an interior.
class LevelMarker : public GameBase {
public:
    static constexpr size_t kTexturePathLength = 50;  // characters

    LevelMarker() = default;
    explicit LevelMarker(float halfSize) { setBox(halfSize); }

    uint8_t attached = 1;  // 1: offset is relative to the owner
    std::string texturePath = "Textures/laser.png";  // a gun's bolt texture ("laserColor")
    int hullPower = 10;    // hull damage per bolt ("hPower")
    int shieldPower = 10;  // shield damage per bolt ("sPower")
    int maxCharge = 0;     // bolts a gun holds
    Vector3 offset;        // relative to the owner

    // An attached marker moves its offset by the change of home position.
    void setPosition(float x, float y, float z) override;
    using GameBase::setPosition;
};

// A node of the campaign map graph.
class MissionNode : public GameBase {
public:
    static constexpr int kMaxNeighbours = 3;
    static constexpr size_t kTextLength = 99;  // characters of name and file

    int nodeId = 0;
    std::array<MissionNode*, kMaxNeighbours> neighbours{};
    int neighbourCount = 0;
    std::string missionName;  // shown on the map
    std::string missionFile;  // launched from the node
    int screenX = 0, screenY = 0;
    uint8_t hovered = 0;
    int locked = 0;  // non-zero: the map ship cannot travel here
};

// A placed point light. radius is the quadratic attenuation: larger means a
// smaller light.
class Light : public GameBase {
public:
    Light() { setBox(0.5f); }

    float radius = 0.1f;
    float baseRadius = 1.0f;     // used when the level has more than 7 lights
    float targetRadius = -1.0f;  // -1: baseRadius stays put
    float timer = 0.0f;          // pulse length in ticks; 0 steady
    float period = 0.0f;         // current divisor of the pulse
    float endRadius = 0.0f;      // radius where the sine is 0
    float startRadius = 0.0f;    // radius where the sine is 1
    int tickCount = 0;
    int lightType = 0;  // 1: the period changes at random at each peak
    Vector3 attachOffset;  // from an owning ship; such lights are never saved with a level
    Vector3 colour{1.0f, 1.0f, 1.0f};
    float eyeDistance = 0.0f;  // written by the nearest-lights choice

    // Sets the pulse length and the divisor with it, so a pulsing light
    // never divides by a zero period.
    void setTimer(float ticks) {
        timer = ticks;
        period = ticks;
    }
    bool isOwned() const { return length(attachOffset) > 0.01f; }

    // An owned light moves its attach offset by the change of home position.
    void setPosition(float x, float y, float z) override;
    using GameBase::setPosition;

    // One tick of pulsing and of easing baseRadius.
    void animate();
};

// A glow sprite facing the camera.
class lightBloom : public GameBase {
public:
    lightBloom() { setBox(0.5f); }
    float radius = 1.0f;
    float intensity = 1.0f;
    Vector3 colour{1.0f, 1.0f, 1.0f};
    OcclusionQuery query;  // counts its centre: the glow shows while that was seen
};

// A spherical mission trigger; its radius is boundsMax.x.
class Trigger : public GameBase {
public:
    static constexpr size_t kSoundFileLength = 255;

    Trigger() { setBox(20.0f); }
    int soundIndex = -1;  // -1: no sound
    uint8_t fired = 0;
    int condition = -1;
    int action = -1;
    int requireSilence = 0;
    std::string soundFile;
    float radiusValue() const { return boundsMax.x; }
};

// A nebula cloud: camera-facing puffs scattered through an ellipsoid, their
// size and opacity shaped by gradient noise (world/NebulaLayout.cpp).
class Nebulae : public GameBase {
public:
    static constexpr int kMaxPuffs = 10000;  // more than any cloud needs; bounds a damaged count

    int basePuffCount = 100;  // puffs at full detail; the arrays hold this many
    std::vector<Vector3> puffPositions;  // offsets from the nebula's position
    std::vector<float> puffAlphas;
    std::vector<float> puffSizes;  // half-sizes
    float radiusXZ = 0.0f;
    float radiusY = 0.0f;
    float puffSize = 0.0f;
    Vector3 colour{1.0f, 1.0f, 1.0f};
    float minAlpha = 0.0f;
    int puffCount = 0;  // puffs laid out now, at most basePuffCount

    // Rebuilds the noise tables (twice, as the cloud always has), stores
    // the parameters and lays out count puffs at full detail. A count
    // outside 0..kMaxPuffs is brought into it.
    void setupNebula(int count, float puffSize, float radiusXZ, float radiusY);
    // Lays the puffs out again for detail 0..1 (outside it, or NaN, is
    // brought into it): fewer, larger, more opaque puffs at lower detail.
    void regenerate(float detail);
};

struct PlanetTextures;  // the planet's pictures, held by the drawing side

// A planet of the level; the file, orbit and drawing live with the scenery
// (world/PlanetFile.h, world/SceneryDraw.h).
class Planet : public GameBase {
public:
    std::string fileName;  // the path the planet was loaded from, kept for saving
    Vector3 spinRate;      // degrees per tick, added to rotation
    float orbitSpeed = 0.0f;   // radians per step of the orbit display
    float orbitRadius = 0.0f;  // distance from the sun when placed
    float orbitAngle = 0.0f;   // radians, atan2(x, z) when placed

    // From the planet file; the models belong to the level's model cache.
    ObjModel* bodyModel = nullptr;
    ObjModel* cloudModel = nullptr;  // only with clouds
    ObjModel* ringModel = nullptr;   // only with a ring
    std::string planetTexturePath, cloudLayerPath, cloudMaskPath, ringTexturePath;
    bool hasClouds = false, hasRing = false, hasHaze = false;
    Vector3 hazeColour{0.3f, 0.3f, 1.0f};
    // A billboard at the planet facing the world origin (column-major, as
    // OpenGL takes it).
    std::array<float, 16> hazeMatrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::shared_ptr<PlanetTextures> textures;  // null until loaded with graphics
};
