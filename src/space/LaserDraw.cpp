// Laser bolts as camera-facing quads along their velocity; exploded bolts
// as sprites that fade over their explosion time.
#include "space/LaserDraw.h"

#include <GL/glew.h>

#include <algorithm>

#include "render/FacingQuad.h"
#include "render/TextureBind.h"
#include "space/Laser.h"
#include "space/Ship.h"

namespace {

constexpr float kNearShortening = 10.0f;  // closer than this the bolt is cut short
constexpr float kImpactHalfSize = 10.0f;  // per unit of impactSize
constexpr float kDefaultLength = 1.0f;

void loadImages(LaserWeapon& laser) {
    if (laser.imagesTried) return;
    laser.imagesTried = true;  // a missing picture is not looked for every frame
    if (!laser.boltTexture.empty()) laser.boltImage = loadTexture(laser.boltTexture);
    if (!laser.explosionTexture.empty()) laser.explosionImage = loadTexture(laser.explosionTexture);
}

// A gun line gives its firing direction where the bolt's size would be:
// a bolt without a width of its own is a quarter as wide as it is long.
float boltLength(const LaserWeapon& laser) { return laser.boltSize.z > 0.0f ? laser.boltSize.z : kDefaultLength; }
float boltWidth(const LaserWeapon& laser) {
    return laser.boltSize.y > 0.0f ? laser.boltSize.y : boltLength(laser) * 0.25f;
}

void drawFlyingBolts(const LaserWeapon& laser, const ViewAxes& view) {
    const float fullLength = boltLength(laser);
    const float halfWidth = boltWidth(laser) * 0.5f;
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    bindTextureOrPlain(laser.boltImage);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBegin(GL_QUADS);
    for (const Bolt& b : laser.bolts) {
        if (!b.active || b.exploded || length(b.velocity) <= 0.0f) continue;
        const Vector3 axis = normalised(b.velocity);
        const Vector3 toEye = view.eye - b.position;
        Vector3 across = cross(axis, toEye);
        if (length(across) <= 0.0f) continue;  // seen exactly end-on
        across = normalised(across) * halfWidth;
        const float distance = length(toEye);
        float len = fullLength;
        if (distance < kNearShortening) len -= len * (kNearShortening - distance) / kNearShortening;
        const Vector3 head = b.position;
        const Vector3 tail = b.position - axis * len;
        const Vector3 corners[4] = {tail - across, tail + across, head + across, head - across};
        const float tex[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < 4; ++i) {
            glTexCoord2f(tex[i][0], tex[i][1]);
            glVertex3f(corners[i].x, corners[i].y, corners[i].z);
        }
    }
    glEnd();
}

void drawImpacts(const LaserWeapon& laser, const ViewAxes& view) {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    bindTextureOrPlain(laser.explosionImage);
    for (const Bolt& b : laser.bolts) {
        if (!b.active || !b.exploded || !projectsInsideViewport(b.position)) continue;
        const float alpha = (1.0f - static_cast<float>(b.explodeTimer) / LaserWeapon::kExplodeEnd) * b.impactSize;
        glColor4f(1.0f, 1.0f, 1.0f, std::clamp(alpha, 0.0f, 1.0f));
        glBegin(GL_QUADS);
        facingQuadCorners(view, b.position, kImpactHalfSize * std::max(0.0f, b.impactSize));
        glEnd();
    }
}

}  // namespace

void drawBolts(const LaserWeapon& laser) {
    const bool any = std::any_of(laser.bolts.begin(), laser.bolts.end(), [](const Bolt& b) { return b.active; });
    if (!any) return;
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_CURRENT_BIT | GL_TEXTURE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    const ViewAxes view = currentViewAxes();
    drawFlyingBolts(laser, view);
    drawImpacts(laser, view);
    glPopAttrib();
}

void prepareBoltImages(Ship& ship) {
    for (LaserWeapon& laser : lasersOf(ship)) loadImages(laser);
}

void drawShipBolts(Ship& ship) {
    for (const LaserWeapon& laser : lasersOf(ship)) drawBolts(laser);
}

void releaseBoltTextures(Ship& ship) {
    for (LaserWeapon& laser : ship.lasers) {
        releaseTexture(laser.boltImage);
        releaseTexture(laser.explosionImage);
        laser.imagesTried = false;
    }
}
