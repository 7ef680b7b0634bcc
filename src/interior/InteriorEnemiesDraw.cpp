// The enemies' share of the interior's play view: the enemies themselves in
// the lit pass, their shots with the other projectiles, and their shield
// bubbles with the light that only they use.
#include <GL/glew.h>

#include "interior/Enemy.h"
#include "interior/EnemyDraw.h"
#include "interior/InteriorDraw.h"
#include "interior/InteriorPasses.h"
#include "interior/ShipInterior.h"

namespace {

constexpr GLenum kBubbleLight = GL_LIGHT7;

bool anyBubbleShows(const ShipInterior& interior) {
    for (const auto& enemy : interior.enemies)
        if (enemy->shieldBubble != nullptr && enemy->shield >= 1) return true;
    return false;
}

}  // namespace

void drawInteriorEnemies(ShipInterior& interior, const InteriorDrawState& state, bool counting) {
    for (const auto& enemy : interior.enemies) drawEnemy(*enemy, state.enemyArt, counting);
}

void drawInteriorEnemyShots(const ShipInterior& interior, const InteriorDrawState& state, const Vector3& eye) {
    for (const auto& enemy : interior.enemies) drawEnemyProjectiles(*enemy, eye, state.weaponArt);
}

void drawInteriorShieldBubbles(const ShipInterior& interior, const InteriorDrawState& state) {
    if (!anyBubbleShows(interior)) return;
    // The level's lights are saved with the lighting state and come back
    // for the hands; light 7 is white while it lights the bubbles.
    glPushAttrib(GL_LIGHTING_BIT | GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (GLenum light = GL_LIGHT0; light < kBubbleLight; ++light) glDisable(light);
    const GLfloat white[4] = {1, 1, 1, 1}, none[4] = {0, 0, 0, 1};
    glLightfv(kBubbleLight, GL_DIFFUSE, white);
    glLightfv(kBubbleLight, GL_AMBIENT, none);
    glLightfv(kBubbleLight, GL_SPECULAR, none);
    glLightf(kBubbleLight, GL_CONSTANT_ATTENUATION, 1.0f);
    glLightf(kBubbleLight, GL_LINEAR_ATTENUATION, 0.0f);
    glEnable(kBubbleLight);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    for (const auto& enemy : interior.enemies) drawShieldBubble(*enemy, state.enemyArt);
    glPopAttrib();
}
