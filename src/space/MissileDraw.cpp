// Missiles as small ships, their explosions, and puffs of smoke behind.
#include "space/MissileDraw.h"

#include <GL/glew.h>

#include "render/AdditiveBlend.h"
#include "render/ObjModel.h"
#include "render/TextureBind.h"
#include "space/ExplosionDraw.h"
#include "render/FacingQuad.h"
#include "space/Missile.h"
#include "space/Ship.h"

namespace {

constexpr float kPuffScale = 2.0f;  // half-size per unit of a trail point's size

void drawTrail(const Ship& missile, const TextureHandle& cloud) {
    GLint program = 0;
    // The current shader program is saved and program 0 used, so the trail is drawn by the
    // fixed-function path with colour alpha and texture. The program is restored only after the
    // attributes are popped.
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glUseProgram(0);
    const AdditiveBlend additive;
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_CURRENT_BIT | GL_TEXTURE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    bindTextureOrPlain(cloud);
    const ViewAxes view = currentViewAxes();
    glBegin(GL_QUADS);
    for (const Ship::TrailPoint& p : missile.trail) {
        // Points with no alpha left, whether faded out or cleared by fireMissile at launch, are
        // not drawn.
        if (p.alpha <= 0.0f) continue;
        glColor4f(1.0f, 1.0f, 1.0f, p.alpha);
        facingQuadCorners(view, p.position, kPuffScale * p.size);
    }
    glEnd();
    glPopAttrib();
    glUseProgram(static_cast<GLuint>(program));
}

}  // namespace

void drawMissiles(Ship& ship, ObjModel* flameModel, const SpaceScenery& scenery) {
    for (const auto& missile : ship.missiles) {
        // A missile with a death timer running shows its explosion instead of its model. The trail
        // is drawn in both cases, so the smoke keeps fading after the hit.
        if (missileIdle(*missile)) continue;
        if (missile->deathTimer > 0) drawExplosion(*missile, scenery);
        else missile->draw(flameModel);
        drawTrail(*missile, ship.cloudTexture);
    }
}
