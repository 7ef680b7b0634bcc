#pragma once
// Everything that moves or floats in space: the player's ship, fighters,
// capital ships and stations, asteroids, missiles and turrets. All rates are
// per tick of the game timer; angular rates in radians per tick.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "render/OcclusionQuery.h"
#include "render/Texture.h"
#include "space/Laser.h"
#include "space/SegmentGrid.h"
#include "space/ShipCamera.h"
#include "world/GameBase.h"
#include "world/LevelObjects.h"

class SolarSystem;
class ObjModel;

// Flight states.
enum ShipFlightState : uint8_t {
    FreeFlight = 0,
    DockingApproach = 1,
    Attached = 2,
    Detonating = 4,  // missiles only
    Dormant = 5,     // waits for the mission to wake it
};

// A contiguous range of guns fired together, by their order in the file.
struct WeaponSet {
    int firstGun = 0;
    int lastGun = 0;
};

// A ship's frame (forward, up, side), as taken from a carrier.
struct ShipFrame {
    Vector3 forward{0.0f, 0.0f, 1.0f};
    Vector3 up{0.0f, 1.0f, 0.0f};
    Vector3 side{-1.0f, 0.0f, 0.0f};
};

// How a docked ship lines up with its carrier; negative keeps its own frame.
ShipFrame dockSideFrame(int dockSide, const Vector3& carrierForward, const Vector3& carrierUp,
                        const Vector3& carrierSide);
// The base frame of a turret before its aim angles, by its mounting side.
ShipFrame turretSideFrame(int turretSide, const Vector3& carrierForward, const Vector3& carrierUp,
                          const Vector3& carrierSide);
class Ship;
// Whether point lies in one of the target's docking zones: inside its
// hit-point box and strictly inside the box of one of its berths.
bool inDockingZone(Ship& target, const Vector3& point);
// The player's dock key: an attached ship is let go; a ship in a docking
// zone of target starts its approach to the hull straight below it. True
// when something happened.
bool dockAction(Ship& ship, Ship* target);

// v turned by angle (radians, right-handed) about the unit axis.
Vector3 rotateAbout(const Vector3& v, const Vector3& axis, float angle);

class Ship : public GameModel {
public:
    static constexpr int kMaxLights = 5;
    static constexpr int kMaxWeaponSets = 5;
    static constexpr float kMaxTurretPitch = 1.573f;  // radians
    static constexpr int kDeathEnd = 1000;            // ticks of dying before a ship is inert
    static constexpr int kShieldRegenDelay = 100;     // ticks after a hit before the shield regrows

    Ship();
    ~Ship() override;
    Ship(const Ship&) = delete;
    Ship& operator=(const Ship&) = delete;

    // --- identity and files ---
    int16_t shipId = 0;
    std::string sourceFile;  // the ship file as it was given to init
    std::string modelFile;   // the model actually loaded
    std::string shipName;
    std::string pilotName;  // the multiplayer player flying it; empty otherwise
    std::string interiorLevel;
    int hasInterior = 0;
    int isTurret = 0;
    SolarSystem* level = nullptr;
    ShipCamera* camera = nullptr;  // the player's camera state

    // --- geometry, model space ---
    Vector3 boxCentre;
    Vector3 rotatedCentre;  // boxCentre turned into the world, each tick
    float collisionRadius = 0.0f;
    float hitReach = 0.0f;  // farthest point from position any hit query can accept
    Vector3 shieldMin, shieldMax;  // box of the shield bubble
    ObjModel* shieldModel = nullptr;  // the shared unit sphere, fitted by shieldOffset/shieldScale
    Vector3 shieldOffset;
    Vector3 shieldScale{1.0f, 1.0f, 1.0f};
    std::unique_ptr<SegmentGrid> segmentGrid;  // stations only

    // --- kinematics ---
    Vector3 thrust;           // this tick's acceleration, cleared after use
    Vector3 angularVelocity;  // x pitch, y yaw, z roll
    Vector3 angularThrust;
    Vector3 rotForce;  // constant spin, added every tick
    Vector3 forward{0.0f, 0.0f, 1.0f};
    Vector3 homeForward{0.0f, 0.0f, 1.0f}, homeUp{0.0f, 1.0f, 0.0f}, homeSide{-1.0f, 0.0f, 0.0f};

    // --- handling, from the ship file ---
    float rotationSpeed = 0.005f;
    float primaryThrust = 0.06f;
    float secondaryThrust = 0.03f;
    float spaceFriction = 1.01f;          // velocity divisor per tick
    float spaceRotationFriction = 1.03f;  // angular-velocity divisor per tick
    float hudSpeed = 5.0f;                // cockpit lean at full input, degrees
    int laserCooldown = 4;                // ticks between volleys
    float laserSpeed = 3.0f;
    float minTurretAngle = 0.0f;  // radians
    int maxMissile = 4;
    int detectionRange = 4000;

    // --- armour ---
    int hull = 100, maxHull = 100;
    int shield = 0, maxShield = 0;
    int ticksSinceHit = 0;
    int tickCount = 0;

    // --- flight state and carrier link ---
    uint8_t flightState = FreeFlight;
    Ship* carrier = nullptr;
    Vector3 carrierOffset;
    int8_t dockSide = 0;
    int turretSide = 0;
    Vector3 targetPosition, targetForward, targetUp, targetSide;
    bool createdByCarrier = false;  // made by a carrier's dockedShip line

    // --- network mirror ---
    uint8_t isRemote = 0;
    Vector3 remotePosition, remoteVelocity, remoteAngularVelocity, remoteTurretAngles;
    Vector3 remoteForward{0.0f, 0.0f, 1.0f}, remoteUp{0.0f, 1.0f, 0.0f}, remoteSide{-1.0f, 0.0f, 0.0f};

    // --- engine look ---
    float exhaustTarget = 0.1f;
    float exhaustLength = 0.1f;

    // --- dying ---
    int deathTimer = 0;
    uint8_t killed = 0;
    int16_t killerId = -1;
    std::array<Vector3, 8> chunkOffsets{};
    std::array<Vector3, 8> chunkAngles{};
    float fireballSize = 0.0f;
    float fireballTarget = 1.0f;

    // --- mounts, from the ship file ---
    std::vector<LevelMarker> guns;
    std::vector<LevelMarker> exhausts;
    std::vector<LevelMarker> berths;  // position = world position, refreshed in free flight
    std::array<Light*, kMaxLights> lights{};  // the attached ones; owned by the level
    std::vector<Light*> createdLights;          // every light the file made, taken away with the ship

    // --- weapons and AI state that other ships and the level refer to ---
    int laserGunCount = 0;
    int missileLauncherCount = 0;
    std::vector<int> laserOfGun;  // gun index -> laser index, -1 for launchers
    std::array<WeaponSet, kMaxWeaponSets> weaponSets{};
    int weaponSetCount = 0;
    int currentWeaponSet = 0;
    int missilesLeft = 0;
    std::vector<LaserWeapon> lasers;  // one per laser gun, made when first needed
    int laserCooldownCounter = 0;     // ticks until the lasers may fire again
    std::vector<std::unique_ptr<Ship>> missiles;  // one per launcher, owned
    Ship* missileTarget = nullptr;  // the lock
    Ship* target = nullptr;
    Ship* escortShip = nullptr;
    Ship* engagedBy = nullptr;  // the ship noted as attacking this one
    int aiControlled = 0;  // 0 flown by a player, 1 AI, 2 AI dormant until woken
    int aiRoutine = 0;
    int aiMode = 3;
    int aiTicks = 0;  // AI ticks run so far
    // Ticks since another client's state for this AI ship arrived or this
    // client last reported it; only a ship quiet for a while is reported.
    int32_t aiQuietTicks = 0;
    int aiTimer = 0;  // ticks left in the current AI phase
    Vector3 desiredDirection{0.0f, 0.0f, 1.0f};
    float aimSkill = 1.0f;  // 0..1, scales the lead on the target
    Vector3 lastTargetForward, lastTargetVelocity;
    int burstTicks = 0, burstPause = 0;
    int rollTicks = 0, rollDirection = 0;

    // --- missiles: the launcher's lock and slot, a missile's fuel and smoke ---
    struct TrailPoint {
        Vector3 position;
        float alpha = 1.0f;
        float size = 1.0f;
    };
    static constexpr int kTrailLength = 100;
    int lockCounter = 0;
    int missileSlot = 0;
    // The world point under the player's pointer, which the player's lasers
    // fire towards; set by each frame that shows the ship's view.
    Vector3 aimPoint;
    bool aimPointKnown = false;
    // The ship's own sound sources (OpenAL names; 0 without sound): its
    // lasers' fire and their bolts' impact.
    uint32_t fireSource = 0, impactSource = 0;
    // --- the player's targeting: the distance from the eye and the marker ---
    int playerDistance = 0;
    // Window pixels of the marker; a row of -900 or less marks a ship that
    // is not a candidate. New ships start as none, so no marker shows for a
    // ship the scan has not found.
    int markerX = 0, markerY = -1000;
    float markerDepth = 0.0f;
    int fuel = 0;
    std::array<TrailPoint, kTrailLength> trail{};
    int trailIndex = 0;

    // --- a station's explosion: where its light rays start and point ---
    struct BurstPoint {
        Vector3 position, direction;
    };
    std::vector<BurstPoint> burstPoints;
    int8_t allegiance = 0;  // negative: neutral; the player's side is 2
    bool pendingRemoval = false;

    // --- textures and the occlusion query (made only when the level draws) ---
    TextureHandle rayTexture, cloudTexture, shieldTexture;
    OcclusionQuery occlusion;
    // Samples of the hull the last answered query counted; a ship counts as
    // seen until its first answer arrives.
    uint32_t visibleSamples = 1;

    // --- hit query results ---
    bool shieldBoxHit = false, hullBoxHit = false, shieldPreciseHit = false, hullPreciseHit = false;
    Vector3 queryStart, queryDisplacement;  // in the model frame around position
    Vector3 shieldNormal, hullNormal;       // model-space normals of the last precise hits
    Vector3 shieldHitPoint;                 // where the last shot struck the unit shield bubble

    // --- set-up ---
    // Reads the ship file (or takes an ".obj" path as the model) and derives
    // the rest. False, with the reason on standard error, when the ship
    // cannot be made (no file, no model, a bad count or index, a dock cycle).
    bool init(SolarSystem* owner, const std::string& path);
    void setCamera(ShipCamera* c) { camera = c; }
    bool isStation() const { return !berths.empty(); }
    // Missile stock for a difficulty: Rookie doubles, Veteran adds one.
    static int missilesLeftFor(int maxMissile, int difficulty);

    // --- per tick ---
    void update();
    // One tick of the network mirror alone, to carry a received state
    // forward by its age.
    void advanceMirror() { integrateMirror(); }

    // --- controls; nothing unless in free flight (turn controls: turrets too) ---
    void thrustForward();
    void thrustBackward();
    void strafeLeft();
    void strafeRight();
    void rollLeft(float amount);
    void rollRight(float amount);
    void yawLeft(float amount);
    void yawRight(float amount);
    void pitchDown(float amount);
    void pitchUp(float amount);

    // --- docking and placing ---
    void toggleDock(Ship* newCarrier, int side);
    void placeAt(const Vector3& where, Ship* newCarrier);
    void reset();
    // Allegiance for this ship and, recursively, every ship it carries.
    void setAllegiance(int8_t value);

    // --- frame ---
    Vector3 localToWorld(const Vector3& offset) const { return position + modelToWorld(offset); }
    Vector3 modelToWorld(const Vector3& v) const { return -side * v.x + up * v.y + forward * v.z; }
    Vector3 worldToModel(const Vector3& v) const { return {-dot(side, v), dot(up, v), dot(forward, v)}; }
    // Column-major 4x4 rotation with columns (-side, up, forward).
    void modelMatrix(float out[16]) const;

    // --- hit queries ---
    bool hitSegment(const Ship* attacker, const Vector3& start, const Vector3& displacement);
    bool hitPoint(const Vector3& p);
    bool preciseHit();
    Vector3 hitNormal() const;

    // --- analog steering of the player's ship ---
    void steerMouseMoved(float dx, float dy, const SteerInput& input);
    void steer(const SteerInput& input);

    // --- drawing (ShipDraw.cpp) ---
    void loadTextures();
    void releaseTextures();
    // Makes the query when queries are switched on and the card has them.
    void prepareOcclusionQuery();
    // Takes the answer of the query issued in an earlier frame, if it has
    // come; a query never issued is not read.
    void readOcclusionQuery();
    // Makes the fire and impact sources when the level has sound and the
    // ship has guns; releases them.
    void attachSounds();
    void releaseSounds();
    void draw(ObjModel* flameModel);

private:
    void freeFlight();
    void dockingApproach();
    void attachedStep();
    void dyingStep();
    void collisionBounce();
    void integrateMirror();
    void convergeOnMirror();
    void rotateFrame(Vector3& f, Vector3& u, Vector3& s, const Vector3& angles) const;
    void normaliseFrame();
    void applyDifficultyStock();
};
