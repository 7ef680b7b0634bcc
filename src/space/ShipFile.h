#pragma once
// The ship definition file (".ship"): model, mounts, lights, docked ships
// and handling constants, one "key: values" entry per line. The reader
// fills a ShipDefinition; Ship::init makes a ship of it. The writer puts a
// ship back into the same text, key by key in a fixed order.
#include <array>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "net/ShipTypes.h"  // shipFileOfType, kShipTypeCount
#include "space/Ship.h"
#include "world/LevelObjects.h"

struct ShipLightLine {
    Vector3 offset;
    float radius = 0.1f, startRadius = 0.0f, endRadius = 0.0f, timer = 0.0f;
    int lightType = 0;
    Vector3 colour{1.0f, 1.0f, 1.0f};
};

struct DockedShipLine {
    std::string file;
    Vector3 offset;
    int turretSide = 0, aiControlled = 0, aiRoutine = 0, allegiance = 0, dockSide = 0;
    Vector3 forward{0.0f, 0.0f, 1.0f}, up{0.0f, 1.0f, 0.0f}, side{-1.0f, 0.0f, 0.0f};
};

struct ShipDefinition {
    std::string modelPath;
    std::vector<LevelMarker> berths, guns, exhausts;
    std::vector<ShipLightLine> lights;
    std::string interiorLevel;
    int isTurret = 0, hasInterior = 0;
    float rotationSpeed = 0.005f, primaryThrust = 0.06f, secondaryThrust = 0.03f;
    int maxHull = 100;
    bool maxHullRead = false;  // a "hull:" line no longer counts
    int maxShield = 0;
    float minTurretAngle = 0.0f;
    int laserCooldown = 4;
    float laserSpeed = 3.0f, spaceFriction = 1.01f, spaceRotationFriction = 1.03f, hudSpeed = 5.0f;
    std::string shipName;
    int maxMissile = 4, detectionRange = 4000;
    std::vector<DockedShipLine> dockedShips;
    std::string segmentFile;
    std::array<WeaponSet, Ship::kMaxWeaponSets> weaponSets{};
    int weaponSetCount = 0;
};

// Reads the text. Lines are read whole; unknown lines are skipped. Returns
// false with the reason when a count or index cannot be right (a weapon set
// naming guns the ship does not have, a handling value that would divide by
// zero); complaints that only skip one line go to `notes`.
bool readShipDefinition(std::istream& in, ShipDefinition& def, std::string& reason,
                        std::vector<std::string>* notes = nullptr);
bool readShipDefinitionFile(const std::string& path, ShipDefinition& def, std::string& reason,
                            std::vector<std::string>* notes = nullptr);

// The file text of a ship. modelPath and segmentFile go on their lines as
// given (no segmentFile line when empty); docked lists the ships attached
// to this one, in level order.
std::string shipFileText(const Ship& ship, const std::string& modelPath, const std::vector<const Ship*>& docked,
                         const std::string& segmentFile);
void writeShipDefinition(std::ostream& out, const Ship& ship, const std::string& modelPath,
                         const std::vector<const Ship*>& docked, const std::string& segmentFile);

// The editor's save: resolves the model path (from the ship's current
// source file when its model path is itself a ship file), builds and
// writes the segment grid of a station that has none beside the
// destination, writes the file through a temporary and a rename, and then
// makes "Ships/<base name>" the ship's model path. False on a write error.
bool saveShipFile(const std::string& destination, Ship& ship);

// The "shipModel:" value of a ship file, or "" when it cannot be read.
std::string shipModelOfFile(const std::string& path);

