#include "space/SceneryUpdate.h"

#include "world/PlanetFile.h"
#include "space/SolarSystem.h"

namespace {

// The eye kept by the last drawn frame is used while it is near the ship;
// before any frame, the ship itself.
constexpr float kEyeNearShip = 100.0f;

}  // namespace

const Ship* dustFrameOf(const SolarSystem& level, DustFrame& frame) {
    const Ship* ship = level.playerShip;
    if (ship == nullptr) return nullptr;
    if (ship->isTurret && ship->carrier != nullptr) ship = ship->carrier;
    frame.camera = length(level.camera.eye - ship->position) < kEyeNearShip ? level.camera.eye : ship->position;
    frame.forward = ship->forward;
    frame.side1 = ship->side;
    frame.side2 = ship->up;
    return ship;
}

void updateScenery(SolarSystem& level) {
    for (const auto& planet : level.planets) spinPlanet(*planet);
    DustFrame frame;
    const Ship* ship = dustFrameOf(level, frame);
    if (ship == nullptr) return;
    // A new ship to follow starts a fresh cloud around it.
    if (level.dustShip != ship) {
        level.dust.spawn(frame);
        level.dustShip = ship;
    }
    level.dust.update(frame);
}
