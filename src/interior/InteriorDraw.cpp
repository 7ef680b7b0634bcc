#include "interior/InteriorDraw.h"

#include <GL/glew.h>

#include "interior/ShipInterior.h"
#include "render/FacingQuad.h"
#include "render/Lighting.h"
#include "render/ObjModel.h"
#include "world/LevelLightsDraw.h"

namespace {

constexpr const char* kGlowSprite = "Textures/BigGlow3.bmp";

// Turned z, then y, then x, as every level object is.
void objectTransform(const GameBase& o) {
    glTranslatef(o.position.x, o.position.y, o.position.z);
    glRotatef(o.rotation.z, 0, 0, 1);
    glRotatef(o.rotation.y, 0, 1, 0);
    glRotatef(o.rotation.x, 1, 0, 0);
}

void drawPlatforms(ShipInterior& interior) {
    glMatrixMode(GL_MODELVIEW);
    for (const auto& p : interior.platforms) {
        if (!p->visible || p->model == nullptr) continue;
        glPushMatrix();
        objectTransform(*p);
        glScalef(p->scale.x, p->scale.y, p->scale.z);
        glMatrixMode(GL_TEXTURE);
        glPushMatrix();
        glScalef(p->texScaleU, p->texScaleV, 1.0f);
        glMatrixMode(GL_MODELVIEW);
        p->model->draw();
        glMatrixMode(GL_TEXTURE);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
    }
}

void drawPickUps(ShipInterior& interior) {
    for (const auto& item : interior.pickUps) {
        if (item->collected || item->model == nullptr) continue;
        const bool bombSite = item->itemType == 7;
        if (bombSite) {
            glEnable(GL_BLEND);
            glColor4f(0.5f, 1.0f, 0.5f, 1.0f);
        }
        glPushMatrix();
        objectTransform(*item);
        glScalef(item->scale.x, item->scale.y, item->scale.z);
        item->model->draw();
        glPopMatrix();
        if (bombSite) glColor4f(1, 1, 1, 1);
    }
}

// Camera-facing glow squares.
void drawBlooms(ShipInterior& interior, const InteriorDrawState& state) {
    if (interior.blooms.empty() || !state.glowTexture) return;
    useLightingProgram(false);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glDepthMask(GL_FALSE);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, *state.glowTexture);
    const ViewAxes view = currentViewAxes();
    glBegin(GL_QUADS);
    for (const auto& b : interior.blooms) {
        const Vector3 c = b->colour * b->intensity;
        glColor4f(c.x, c.y, c.z, 1.0f);
        facingQuadCorners(view, b->position, b->radius);
    }
    glEnd();
    glColor4f(1, 1, 1, 1);
    glDepthMask(GL_TRUE);
}

}  // namespace

void applyInteriorLights(ShipInterior& interior, const Vector3& eye, const Vector3& viewDirection) {
    applyPlacedLights(interior, eye, viewDirection, false);
}

void drawInteriorPlay(ShipInterior& interior, const InteriorDrawState& state, const Vector3& eye,
                      const Vector3& viewDirection) {
    applyInteriorLights(interior, eye, viewDirection);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    // The additive function is set for the materials that blend; opaque
    // platforms are drawn unblended, or the scene outside would show through.
    glDisable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glColor4f(1, 1, 1, 1);
    useLightingProgram(true);
    drawPlatforms(interior);
    drawPickUps(interior);
    drawBlooms(interior, state);
    useLightingProgram(false);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDisable(GL_LIGHTING);
}

void prepareInteriorDrawState(InteriorDrawState& state) {
    if (!state.glowTexture || !glIsTexture(*state.glowTexture)) state.glowTexture = loadTexture(kGlowSprite);
}

void releaseInteriorDrawState(InteriorDrawState& state) { state = {}; }
