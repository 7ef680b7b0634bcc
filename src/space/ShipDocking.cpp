// Docking with a carrier, placing a ship (respawns, berths), resetting it
// and passing allegiance down to the ships it carries.
#include <cmath>
#include <optional>
#include <string>

#include "render/ObjModel.h"
#include "space/Ship.h"
#include "space/SolarSystem.h"

namespace {

// A carrier of this model always lines ships up with its own axes.
bool forcesDockSide2(const Ship& carrier) {
    return carrier.modelPath.find("Valkor-1") != std::string::npos ||
           carrier.modelFile.find("Valkor-1") != std::string::npos;
}

constexpr int kMaxCarrierDepth = 16;
constexpr float kDockProbe = 100.0f;  // how far below the ship the hull is looked for
constexpr float kDockHeight = 2.0f;   // a docked ship rests this far above the hull  // deeper chains are cut (no cycles can form)

void passAllegiance(Ship& ship, int8_t value, int depth) {
    ship.allegiance = value;
    if (ship.level == nullptr || depth >= kMaxCarrierDepth) return;
    for (const auto& other : ship.level->ships)
        if (other->carrier == &ship && other.get() != &ship) passAllegiance(*other, value, depth + 1);
}

}  // namespace

int Ship::missilesLeftFor(int maxMissile, int difficulty) {
    switch (difficulty) {
        case 0: return maxMissile * 2;  // Rookie
        case 1: return maxMissile + 1;  // Veteran
        default: return maxMissile;     // Ace
    }
}

void Ship::applyDifficultyStock() {
    missilesLeft = missilesLeftFor(maxMissile, level != nullptr ? level->difficulty : 1);
}

void Ship::setAllegiance(int8_t value) { passAllegiance(*this, value, 0); }

void Ship::toggleDock(Ship* newCarrier, int side) {
    if (newCarrier == nullptr) {
        flightState = FreeFlight;
        carrier = nullptr;
        return;
    }
    dockSide = static_cast<int8_t>(forcesDockSide2(*newCarrier) ? 2 : side);
    if (dockSide < 0) return;
    if (flightState != FreeFlight) {
        flightState = FreeFlight;
        carrier = nullptr;
        return;
    }
    flightState = DockingApproach;
    carrier = newCarrier;
    velocity.zero();
    thrust.zero();
    angularVelocity.zero();
    const ShipFrame frame = dockSideFrame(dockSide, carrier->forward, carrier->up, carrier->side);
    targetUp = frame.up;
    targetSide = frame.side;
    targetForward = frame.forward;
}

void Ship::placeAt(const Vector3& where, Ship* newCarrier) {
    if (isTurret && carrier != nullptr && carrier->deathTimer > 0) return;
    reset();
    position = where;
    if (newCarrier != nullptr) {
        int sideOfCarrier = dot(where - newCarrier->position, newCarrier->side) > 0.0f ? 0 : 1;
        if (forcesDockSide2(*newCarrier)) sideOfCarrier = 2;
        dockSide = static_cast<int8_t>(sideOfCarrier);
        velocity.zero();
        thrust.zero();
        angularVelocity.zero();
        const ShipFrame frame = dockSideFrame(dockSide, newCarrier->forward, newCarrier->up, newCarrier->side);
        forward = targetForward = frame.forward;
        up = targetUp = frame.up;
        side = targetSide = frame.side;
        if (!isTurret) {
            carrier = newCarrier;
            carrierOffset = newCarrier->worldToModel(where - newCarrier->position);
            flightState = Attached;
        }
        velocity = newCarrier->velocity;
        thrust = newCarrier->thrust;
    } else {
        forward = homeForward;
        up = homeUp;
        side = homeSide;
        if (camera != nullptr) camera->shake = 0.0f;
    }
    remotePosition = position;
    remoteForward = forward;
    remoteUp = up;
    remoteSide = side;
}

void Ship::reset() {
    hull = maxHull;
    shield = maxShield;
    deathTimer = 0;
    aiMode = 3;
    lockCounter = 0;
    if (isTurret) {
        flightState = Attached;
    } else {
        flightState = FreeFlight;
        carrier = nullptr;
    }
    if (missileLauncherCount > 0) applyDifficultyStock();
    missileTarget = nullptr;
    chunkOffsets.fill({});
    chunkAngles.fill({});
    fireballSize = 0.0f;
    fireballTarget = 1.0f;
    if (aiControlled == 2) flightState = Dormant;
}

bool inDockingZone(Ship& target, const Vector3& point) {
    if (!target.hitPoint(point)) return false;
    for (const LevelMarker& berth : target.berths) {
        const Vector3 d = target.queryStart - berth.offset;
        if (std::fabs(d.x) < berth.scale.x && std::fabs(d.y) < berth.scale.y && std::fabs(d.z) < berth.scale.z)
            return true;
    }
    return false;
}

bool dockAction(Ship& ship, Ship* target) {
    if (ship.flightState == Attached) {
        ship.toggleDock(ship.carrier, 1);
        if (ship.camera != nullptr) {
            // Let go facing the way the bay points: no steering carried over
            // from the berth may turn the ship into the bay's walls.
            ship.camera->lastForward = ship.forward;
            ship.camera->steerX = ship.camera->steerY = 0.0f;
            ship.camera->pointerX = ship.camera->pointerY = 0.0f;
        }
        return true;
    }
    if (target == nullptr || target == &ship || target->model == nullptr || !inDockingZone(*target, ship.position))
        return false;
    // Straight down in the target's frame onto its hull (a bay's deck).
    const Vector3 start = target->queryStart;
    const std::optional<SegmentHit> floor = target->model->findNearestHit(start, {0.0f, -kDockProbe, 0.0f});
    if (!floor) return false;
    ship.toggleDock(target, start.x >= 0.0f ? 1 : 0);
    ship.targetPosition = target->localToWorld(floor->position) + target->up * kDockHeight;
    ship.carrierOffset = target->worldToModel(ship.targetPosition - target->position);
    return true;
}
