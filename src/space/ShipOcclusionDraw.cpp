#include "space/ShipOcclusionDraw.h"

#include <GL/glew.h>

#include <algorithm>

#include "config/ProcessSettings.h"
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
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_DEPTH_BUFFER_BIT | GL_POLYGON_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    // The hull's own depth is already there: equal depth passes, and a hair
    // of offset keeps a lit pass and this unlit one from fighting.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_POLYGON_OFFSET_LINE);
    glPolygonOffset(-1.0f, -1.0f);
    for (const auto& ship : level.ships) {
        if (ship.get() == skip || ship->deathTimer > 0 || !counting(*ship)) continue;
        // A ship outside the view would count nothing anyway: its query still
        // runs, empty, so the answer is the same without drawing the hull.
        ship->occlusion.begin();
        if (sphereInCurrentView(ship->position, reach(*ship))) ship->draw(nullptr);  // flames hide nothing
        ship->occlusion.end();
    }
    glPopAttrib();
}
