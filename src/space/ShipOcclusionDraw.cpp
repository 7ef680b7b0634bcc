#include "space/ShipOcclusionDraw.h"

#include <GL/glew.h>

#include "config/ProcessSettings.h"
#include "space/Ship.h"
#include "space/SolarSystem.h"

namespace {

bool counting(const Ship& ship) { return processSettings.useOcclusionQuery != 0 && ship.occlusion.valid(); }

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
        ship->occlusion.begin();
        ship->draw(nullptr);  // the hull alone: flames hide nothing
        ship->occlusion.end();
    }
    glPopAttrib();
}
