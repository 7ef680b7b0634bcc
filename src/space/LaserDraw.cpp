// Laser bolts as additive lines along their velocity; exploded bolts as
// points that fade over their explosion time.
#include "space/LaserDraw.h"

#include <GL/glew.h>

#include <algorithm>

#include "space/Laser.h"
#include "space/Ship.h"

void drawBolts(const LaserWeapon& laser) {
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_CURRENT_BIT | GL_LINE_BIT |
                 GL_POINT_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glDepthMask(GL_FALSE);
    glLineWidth(std::max(1.0f, laser.boltSize.y));
    glColor4f(1.0f, 0.9f, 0.4f, 1.0f);
    const float length = std::max(laser.boltSize.z, 0.5f);
    glBegin(GL_LINES);
    for (const Bolt& b : laser.bolts) {
        if (!b.active || b.exploded) continue;
        const Vector3 tail = b.position - normalised(b.velocity) * length;
        glVertex3f(b.position.x, b.position.y, b.position.z);
        glVertex3f(tail.x, tail.y, tail.z);
    }
    glEnd();
    glPointSize(4.0f);
    glBegin(GL_POINTS);
    for (const Bolt& b : laser.bolts) {
        if (!b.active || !b.exploded) continue;
        const float alpha = (1.0f - static_cast<float>(b.explodeTimer) / LaserWeapon::kExplodeEnd) * b.impactSize;
        glColor4f(1.0f, 0.7f, 0.3f, std::clamp(alpha, 0.0f, 1.0f));
        glVertex3f(b.position.x, b.position.y, b.position.z);
    }
    glEnd();
    glPopAttrib();
}

void drawShipBolts(Ship& ship) {
    for (const LaserWeapon& laser : lasersOf(ship)) drawBolts(laser);
    laserFrameStep(ship);
}
