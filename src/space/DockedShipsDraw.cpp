/*
 * Draws the ships docked in a carrier inside the carrier's interior pass. Each docked ship's
 * position and axes are turned from world space into the carrier's model coordinates and loaded as
 * one matrix before its model is drawn, with lighting and depth writing on. The pushed attributes
 * and the lighting program are restored at the end.
 */
#include "space/DockedShipsDraw.h"

#include <GL/glew.h>

#include "render/Lighting.h"
#include "render/ObjModel.h"
#include "space/CameraRig.h"
#include "space/Ship.h"
#include "space/SolarSystem.h"

void drawShipsDockedInside(const SolarSystem& level, const Ship& carrier) {
    // Only carriers lay their interior along their own axes (as the model's).
    if (!hasBerths(carrier)) return;
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glColor4f(1, 1, 1, 1);
    useLightingProgram(true);
    glMatrixMode(GL_MODELVIEW);
    for (const auto& ship : level.ships) {
        // Only ships whose carrier is this one are drawn, and only while they are alive and have a
        // model; turrets are skipped too.
        if (ship->carrier != &carrier || ship->isTurret || ship->deathTimer > 0 || ship->model == nullptr) continue;
        const Vector3 at = carrier.worldToModel(ship->position - carrier.position);
        const Vector3 left = carrier.worldToModel(-ship->side);
        const Vector3 up = carrier.worldToModel(ship->up);
        const Vector3 forward = carrier.worldToModel(ship->forward);
        // Column-major: the columns are left (the negated side), up and forward, so the docked
        // model's own x, y and z axes land on those carrier-space directions; the translation is
        // applied separately, before this matrix.
        const float m[16] = {left.x, left.y, left.z, 0, up.x, up.y, up.z, 0, forward.x, forward.y, forward.z, 0, 0, 0, 0, 1};
        glPushMatrix();
        glTranslatef(at.x, at.y, at.z);
        glMultMatrixf(m);
        ship->model->draw();
        glPopMatrix();
    }
    useLightingProgram(false);
    glPopAttrib();
}
