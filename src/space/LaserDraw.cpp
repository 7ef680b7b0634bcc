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
constexpr float kStreakShare = 0.8f;   // of the way a bolt flies in a tick
constexpr float kStreakWidth = 0.06f;  // of a streak's length
constexpr float kThinnest = 0.4f;
constexpr float kTailClearance = 3.0f;  // a streak's tail stays this far ahead of the eye
// ...and at least this many of its half-widths: nearer, its wide end would
// spread over much of the screen, and a software rasteriser pays per pixel.
constexpr float kTailClearanceWidths = 12.0f;

void loadImages(LaserWeapon& laser) {
    if (laser.imagesTried) return;
    laser.imagesTried = true;  // a missing picture is not looked for every frame
    if (!laser.boltTexture.empty()) laser.boltImage = loadTexture(laser.boltTexture);
    if (!laser.explosionTexture.empty()) laser.explosionImage = loadTexture(laser.explosionTexture);
}

// A gun line gives its firing direction where the bolt's size would be, so
// a size without a width is no size: such a bolt is drawn as a streak over
// most of the way it flies in one tick, which every camera can see.
struct BoltShape {
    float length;
    float halfWidth;
};

BoltShape boltShape(const LaserWeapon& laser, float speed) {
    if (laser.boltSize.y > 0.0f && laser.boltSize.z > 0.0f) return {laser.boltSize.z, laser.boltSize.y * 0.5f};
    const float length = std::max(laser.boltSize.z, speed * LaserWeapon::kBoltStep * kStreakShare);
    return {length, std::max(kThinnest, length * kStreakWidth) * 0.5f};
}

void drawFlyingBolts(const LaserWeapon& laser, const ViewAxes& view) {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    bindTextureOrPlain(laser.boltImage);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    const Vector3 forward = cross(view.up, view.right);
    glBegin(GL_QUADS);
    for (const Bolt& b : laser.bolts) {
        const float speed = length(b.velocity);
        if (!b.active || b.exploded || speed <= 0.0f) continue;
        const BoltShape shape = boltShape(laser, speed);
        const Vector3 axis = b.velocity / speed;
        const Vector3 toEye = view.eye - b.position;
        Vector3 across = cross(axis, toEye);
        if (length(across) <= 0.0f) continue;  // seen exactly end-on
        across = normalised(across) * shape.halfWidth;
        const float distance = length(toEye);
        float len = shape.length;
        if (distance < kNearShortening) len -= len * (kNearShortening - distance) / kNearShortening;
        // A bolt flying away from the eye keeps its tail in front of it.
        const float receding = dot(axis, forward);
        if (receding > 0.0f)
            len = std::min(len, std::max(0.0f, (-dot(toEye, forward) -
                                                std::max(kTailClearance, kTailClearanceWidths * shape.halfWidth)) /
                                                   receding));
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
