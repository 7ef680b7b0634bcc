// Making a ship from its file: mounts, lights, docked ships, the shield
// bubble, the collision grid and the derived sizes.
#include <algorithm>
#include <cstdio>
#include <string>

#include "render/ObjModel.h"
#include "space/Missile.h"
#include "space/Ship.h"
#include "space/ShipFile.h"
#include "space/SolarSystem.h"

namespace {

constexpr const char* kShieldModel = "Models/unitSphere.obj";
constexpr const char* kMissileModel = "Models/missile.obj";
constexpr float kShieldGrowth = 1.4f;  // bubble half extents per model half extent

void complain(const std::string& path, const std::string& reason) {
    std::fprintf(stderr, "Ship file %s: %s\n", path.c_str(), reason.c_str());
}

}  // namespace

// A path containing ".obj" anywhere is taken as a bare model with all the default handling values.
// Any other path must read as a ship file that names a model. Each failure prints its reason and
// returns false, while notes are printed without failing.
bool Ship::init(SolarSystem* owner, const std::string& path) {
    level = owner;
    sourceFile = path;
    ShipDefinition def;
    const bool modelOnly = path.find(".obj") != std::string::npos;
    if (modelOnly) {
        def.modelPath = path;
    } else {
        std::string reason;
        std::vector<std::string> notes;
        if (!readShipDefinitionFile(path, def, reason, &notes)) {
            complain(path, reason);
            return false;
        }
        for (const std::string& n : notes) complain(path, n);
        if (def.modelPath.empty()) {
            complain(path, "names no model (shipModel:)");
            return false;
        }
    }
    // Without a level there is no model cache, so init fails.
    ObjModel* m = level != nullptr ? level->modelCache.get(def.modelPath) : nullptr;
    if (m == nullptr) {
        complain(path, "model " + def.modelPath + " cannot be loaded");
        return false;
    }
    modelFile = def.modelPath;
    setModel(def.modelPath, m);

    berths = def.berths;
    guns = def.guns;
    exhausts = def.exhausts;
    interiorLevel = def.interiorLevel;
    isTurret = def.isTurret;
    hasInterior = def.hasInterior;
    rotationSpeed = def.rotationSpeed;
    primaryThrust = def.primaryThrust;
    secondaryThrust = def.secondaryThrust;
    maxHull = def.maxHull;
    maxShield = def.maxShield;
    minTurretAngle = def.minTurretAngle;
    laserCooldown = def.laserCooldown;
    laserSpeed = def.laserSpeed;
    spaceFriction = def.spaceFriction;
    spaceRotationFriction = def.spaceRotationFriction;
    hudSpeed = def.hudSpeed;
    shipName = def.shipName;
    maxMissile = def.maxMissile;
    detectionRange = def.detectionRange;
    weaponSets = def.weaponSets;
    weaponSetCount = def.weaponSetCount;

    // Derived values.
    hull = maxHull;
    shield = maxShield;
    boxCentre = (boundsMin + boundsMax) * 0.5f;
    const Vector3 half = (boundsMax - boundsMin) * 0.5f;
    shieldMin = boxCentre - half * kShieldGrowth;
    shieldMax = boxCentre + half * kShieldGrowth;
    if (maxShield > 0 && level != nullptr) {
        // One shared sphere for every ship; each fits it by its own scale.
        shieldModel = level->modelCache.get(kShieldModel);
        // With no sphere model, a unit sphere centred at the origin is assumed. A half extent that
        // is zero, negative or NaN becomes 1, so the division below stays finite.
        Vector3 sphereCentre, sphereHalf{1.0f, 1.0f, 1.0f};
        if (shieldModel != nullptr) {
            Vector3 lo, hi;
            fitBoundsToMesh(*shieldModel, lo, hi);
            sphereCentre = (lo + hi) * 0.5f;
            sphereHalf = (hi - lo) * 0.5f;
            for (int i = 0; i < 3; ++i)
                if (!(sphereHalf[i] > 0.0f)) sphereHalf[i] = 1.0f;
        }
        for (int i = 0; i < 3; ++i) {
            // The 0.01 floor keeps the scale non-zero for preciseHit's 1/scale. For example,
            // half.x = 10 on a unit sphere gives a scale of 14, and with a centred sphere the
            // offset is boxCentre.
            shieldScale[i] = std::max(half[i] * kShieldGrowth, 0.01f) / sphereHalf[i];
            shieldOffset[i] = boxCentre[i] - sphereCentre[i] * shieldScale[i];
        }
    }
    auto farCorner = [](const Vector3& lo, const Vector3& hi) {
        return length(Vector3{std::max(-lo.x, hi.x), std::max(-lo.y, hi.y), std::max(-lo.z, hi.z)});
    };
    // Covers both the shield box and the tripled box that hitSegment uses for small models.
    hitReach = std::max(farCorner(shieldMin, shieldMax), farCorner(boundsMin, boundsMax) * 3.0f);
    // For example, guns [laser, missile, laser] give laserOfGun [0,-1,1], laserGunCount 2 and
    // missileLauncherCount 1.
    laserOfGun.assign(guns.size(), -1);
    laserGunCount = missileLauncherCount = 0;
    for (size_t g = 0; g < guns.size(); ++g) {
        if (guns[g].texturePath.find("missile") != std::string::npos) ++missileLauncherCount;
        else laserOfGun[g] = laserGunCount++;
    }
    // Must come after guns and weaponSetCount are set, since attachSounds reads both.
    attachSounds();
    missiles.clear();
    // Each launcher gets one missile. Its ".obj" path takes the bare-model branch, which has no
    // guns, so the missile makes no missiles of its own. A failed missile stops the loop.
    for (int k = 0; k < missileLauncherCount; ++k) {
        auto missile = std::make_unique<Ship>();
        if (!missile->init(level, kMissileModel)) break;  // the launcher fires nothing
        makeMissileIdle(*missile);
        missiles.push_back(std::move(missile));
    }
    applyDifficultyStock();
    // For example, boundsMax (10,2,5) gives 17/1.8 ≈ 9.44, or 8.5 for a turret.
    collisionRadius = (boundsMax.x + boundsMax.y + boundsMax.z) / (isTurret ? 2.0f : 1.8f);

    // A grid exists only when the file names one. A read failure other than "cannot be opened" is
    // reported, and any failure leaves a grid built from the model under the named file.
    if (!def.segmentFile.empty()) {
        auto grid = std::make_unique<SegmentGrid>();
        std::string reason;
        if (grid->readFile(def.segmentFile, model->faceCount(), reason)) {
            segmentGrid = std::move(grid);
        } else if (reason != "cannot be opened") {
            complain(path, "grid " + def.segmentFile + " " + reason + "; rebuilt from the model");
        }
        if (!segmentGrid) {
            // No grid file yet (it is made when the editor saves): build it here.
            segmentGrid = std::make_unique<SegmentGrid>();
            segmentGrid->build(*model);
            segmentGrid->fileName = def.segmentFile;
        }
    }
    if (level != nullptr && level->graphics()) loadTextures();

    if (level != nullptr) {
        int attachedLights = 0;
        for (const ShipLightLine& line : def.lights) {
            Light* light = level->addLight(0.0f, 0.0f, 0.0f);
            light->attachOffset = line.offset;
            light->radius = line.radius;
            light->startRadius = line.startRadius;
            light->endRadius = line.endRadius;
            light->setTimer(line.timer);
            light->lightType = line.lightType;
            light->colour = line.colour;
            // Beyond five the light stays where it was made.
            if (attachedLights < kMaxLights) lights[attachedLights++] = light;
            createdLights.push_back(light);
        }
        // A docked ship that cannot be added is skipped, unless the level has found a dock cycle,
        // in which case init fails.
        for (const DockedShipLine& line : def.dockedShips) {
            std::string reason;
            Ship* docked = level->addDockedShip(*this, line.file, reason);
            if (docked == nullptr) {
                complain(path, "docked ship " + line.file + ": " + reason);
                if (level->dockCycleFound) return false;
                continue;
            }
            docked->carrierOffset = line.offset;
            docked->turretSide = line.turretSide;
            docked->aiControlled = line.aiControlled;
            docked->aiRoutine = line.aiRoutine;
            docked->allegiance = static_cast<int8_t>(line.allegiance);
            docked->dockSide = static_cast<int8_t>(line.dockSide);
            docked->forward = line.forward;
            docked->up = line.up;
            docked->side = line.side;
            // The home pose keeps the file's orientation and the starting position for later
            // return to the carrier.
            docked->homeForward = line.forward;
            docked->homeUp = line.up;
            docked->homeSide = line.side;
            docked->carrier = this;
            docked->flightState = Attached;
            // The offset is in the carrier's frame and is placed with the carrier's current pose.
            docked->position = localToWorld(line.offset);
            docked->homePosition = docked->position;
        }
    }
    return true;
}
