// Drawing a ship: its model in its frame, then the engine flames.
#include <GL/glew.h>

#include "config/ProcessSettings.h"
#include "render/ObjModel.h"
#include "space/LaserDraw.h"
#include "space/Ship.h"

namespace {

constexpr float kFlameSpin = 2.0f;  // degrees per tick

// Each exhaust gets two flame copies, the second at 80% width and spinning the other way, both
// stretched along z by exhaustLength. Additive blending without depth writes lets overlapping
// flames brighten each other instead of hiding one another. The attribute push restores lighting,
// blend and depth state afterwards.
void drawFlames(const Ship& ship, ObjModel* flame) {
    if (flame == nullptr || ship.exhausts.empty()) return;
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_COLOR, GL_ONE);
    glDepthMask(GL_FALSE);
    glColor3f(0.6f, 0.6f, 0.8f);
    // The angle grows with the tick count: at tick 90 the flames have turned 180 degrees.
    const float spin = static_cast<float>(ship.tickCount) * kFlameSpin;
    for (const LevelMarker& exhaust : ship.exhausts) {
        glPushMatrix();
        glTranslatef(exhaust.offset.x, exhaust.offset.y, exhaust.offset.z);
        glRotatef(exhaust.rotation.z, 0, 0, 1);
        glRotatef(exhaust.rotation.y, 0, 1, 0);
        glRotatef(exhaust.rotation.x, 1, 0, 0);
        glPushMatrix();
        glRotatef(spin, 0, 0, 1);
        glScalef(exhaust.scale.x, exhaust.scale.y, exhaust.scale.z * ship.exhaustLength);
        flame->draw();
        glPopMatrix();
        // The inner pop dropped the spin and scale, so this turns the second copy by -spin in the
        // exhaust's own frame.
        glRotatef(-spin, 0, 0, 1);
        glScalef(0.8f * exhaust.scale.x, 0.8f * exhaust.scale.y, 0.8f * exhaust.scale.z * ship.exhaustLength);
        flame->draw();
        glPopMatrix();
    }
    glPopAttrib();
    glColor3f(1.0f, 1.0f, 1.0f);
}

}  // namespace

void Ship::loadTextures() {
    // Each texture loads only while its handle is empty, so repeated calls never load it twice.
    if (isStation() && !rayTexture) rayTexture = loadTexture("Textures/ray.png");
    if (missileLauncherCount > 0 && !cloudTexture) cloudTexture = loadTexture("Textures/cloudWhite.png");
    if (maxShield > 0 && !shieldTexture) shieldTexture = loadTexture("Textures/ether.bmp");
    prepareOcclusionQuery();
}

void Ship::prepareOcclusionQuery() {
    if (processSettings.useOcclusionQuery != 0 && !occlusion.valid()) occlusion.create();
}

void Ship::readOcclusionQuery() {
    if (!occlusion.valid()) return;
    const uint32_t samples = occlusion.readPrevious();
    // A query that has not been answered yet leaves visibleSamples at its last value.
    if (occlusion.answered()) visibleSamples = samples;
}

void Ship::releaseTextures() {
    // Handles are only ever filled with a GL context current.
    if (rayTexture) releaseTexture(rayTexture);
    if (cloudTexture) releaseTexture(cloudTexture);
    if (shieldTexture) releaseTexture(shieldTexture);
    releaseBoltTextures(*this);
    occlusion.destroy();
}

void Ship::draw(ObjModel* flameModel) {
    if (deathTimer > 0 || flightState == Dormant || model == nullptr) return;  // explosions draw themselves
    float m[16];
    modelMatrix(m);
    glPushMatrix();
    glTranslatef(position.x, position.y, position.z);
    glMultMatrixf(m);
    model->draw();
    // Flames are drawn inside the same matrix as the model, so exhaust offsets are in model space.
    drawFlames(*this, flameModel);
    glPopMatrix();
}
