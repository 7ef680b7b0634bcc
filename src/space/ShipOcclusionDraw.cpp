#include "space/ShipOcclusionDraw.h"

#include <GL/glew.h>

#include <algorithm>

#include "config/ProcessSettings.h"
#include "render/DepthQueryPass.h"
#include "render/ViewFrustum.h"
#include "space/Ship.h"
#include "space/SolarSystem.h"

namespace {

bool counting(const Ship& ship) { return processSettings.useOcclusionQuery != 0 && ship.occlusion.valid(); }

// A sphere round the position that holds the whole model box.
float reach(const Ship& ship) {
    const Vector3& lo = ship.boundsMin;
    const Vector3& hi = ship.boundsMax;
    return length(Vector3{std::max(-lo.x, hi.x), std::max(-lo.y, hi.y), std::max(-lo.z, hi.z)});
}

}  // namespace

void renewShipQueries(SolarSystem& level, const Ship* skip) {
    if (processSettings.useOcclusionQuery == 0) return;
    beginDepthQueryPass();
    for (const auto& ship : level.ships) {
        if (ship.get() == skip || ship->deathTimer > 0 || !counting(*ship)) continue;
        // A ship outside the view would count nothing anyway: its query still
        // runs, empty, so the answer is the same without drawing the hull.
        ship->occlusion.begin();
        if (sphereInCurrentView(ship->position, reach(*ship))) ship->draw(nullptr);  // flames hide nothing
        ship->occlusion.end();
    }
    endDepthQueryPass();
}
