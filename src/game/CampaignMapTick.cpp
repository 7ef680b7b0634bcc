// The campaign map's tick: the map ship's travel between nodes, the planets'
// orbits, and the camera keys.
#include <cmath>

#include "game/CampaignMap.h"
#include "game/GameWorld.h"
#include "space/Ship.h"
#include "world/PlanetFile.h"
#include "space/SceneryUpdate.h"

namespace {

constexpr float kAlignedWithin = 0.1f;   // of the course, or straight against it
constexpr float kArrivedWithin = 5.0f;   // the exhaust dies down this close
constexpr float kCruiseExhaust = 3.0f;
constexpr float kMoveEasing = 1.1f;
constexpr float kTurnEasing = 1.2f;

Vector3 approach(const Vector3& v, const Vector3& target, float k) {
    return {::approach(v.x, target.x, k), ::approach(v.y, target.y, k), ::approach(v.z, target.z, k)};
}

// Keeps the old axis when easing passes through (nearly) zero.
Vector3 normalisedOr(const Vector3& v, const Vector3& fallback) {
    const float l = length(v);
    return l > 1e-6f ? v / l : fallback;
}

}  // namespace

namespace campaign {

const char* launchMusicFor(int nodeId) {
    switch (nodeId) {
        case 3: return "Music/Interstellar Conflict.ogg";
        case 4: return "Music/Safeguard to Liberty.ogg";
        case 6: return "Music/Space Station.ogg";
        default: return "Music/Soar Among The Stars.ogg";
    }
}

void startTravel(Ship& ship, const MissionNode& from, const MissionNode& to) {
    ship.targetPosition = to.position;
    const Vector3 course = to.position - from.position;
    if (length(course) < 1e-6f) return;  // two nodes on one spot: nothing to turn to
    ship.targetForward = normalised(course);
    ship.targetSide = normalisedOr(cross(ship.targetForward, ship.targetUp), ship.targetSide);
}

void travelStep(Ship& ship) {
    const bool aligned = length(ship.forward - ship.targetForward) < kAlignedWithin ||
                         length(ship.forward + ship.targetForward) < kAlignedWithin;
    if (aligned) {
        ship.exhaustTarget = length(ship.targetPosition - ship.position) >= kArrivedWithin ? kCruiseExhaust : 0.0f;
        ship.setPosition(approach(ship.position, ship.targetPosition, kMoveEasing));
    } else {
        ship.exhaustTarget = 0.0f;
    }
    ship.forward = normalisedOr(approach(ship.forward, ship.targetForward, kTurnEasing), ship.forward);
    ship.up = normalisedOr(approach(ship.up, ship.targetUp, kTurnEasing), ship.up);
    ship.side = normalisedOr(approach(ship.side, ship.targetSide, kTurnEasing), ship.side);
}

void mapTick(GameWorld& world) {
    SolarSystem& map = world.solarSystem;
    map.levelClock += SolarSystem::kClockStep;
    for (const auto& ship : map.ships) ship->update();
    if (world.player.ship != nullptr) travelStep(*world.player.ship);
    updateScenery(map);  // planets spin
    for (const auto& planet : map.planets) advanceOrbit(*planet, map.sun.position);
}

}  // namespace campaign

// W, S, A, D, Q and E hold the flight slots; on the map they move the camera.
void GameWorld::updateMapCamera() {
    const ControlFlags& keys = player.controls;
    const float step = MapCamera::kStep;
    float dx = 0.0f, dy = 0.0f, dz = 0.0f;
    if (keys.held(SlotAccelerate)) dz += step;
    if (keys.held(SlotDecelerate)) dz -= step;
    if (keys.held(SlotStrafeLeft)) dx += step;
    if (keys.held(SlotStrafeRight)) dx -= step;
    if (keys.held(SlotRollLeft)) dy -= step;
    if (keys.held(SlotRollRight)) dy += step;
    campaign.mapCamera.moveTarget(dx, dy, dz);
    campaign.mapCamera.ease();
}

void GameWorld::moveMapCameraTarget(float dx, float dz) { campaign.mapCamera.moveTarget(dx, 0.0f, dz); }
