/*
 * Draws the interior's play view in a fixed order of passes and loads or resets the GL resources
 * that drawing uses. drawInteriorPlay sets the lights and depth state, then draws the lit opaque
 * passes. When counting, it renews the occlusion queries against that finished depth. It then
 * draws the additive sprites, the shots, the flashlight beam and the shield bubbles, and ends with
 * lighting off, blending off and depth writes on. drawInteriorHandWeapon runs over the finished
 * frame, and the prepare functions fill InteriorDrawState while a context is current.
 */
#include "interior/InteriorDraw.h"

#include <GL/glew.h>

#include "interior/Enemy.h"
#include "interior/InteriorPasses.h"
#include "interior/ShipInterior.h"
#include "render/Lighting.h"
#include "render/OcclusionQuery.h"

namespace {

constexpr const char* kGlowSprite = "Textures/BigGlow3.bmp";

}  // namespace

void drawInteriorPlay(ShipInterior& interior, const InteriorDrawState& state, const InteriorView& view) {
    // Queries count only when the setting is on and the driver supports them; otherwise every
    // object draws every frame and no query is renewed.
    const bool counting = view.queriesEnabled && OcclusionQuery::supported();
    applyInteriorLights(interior, view);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    // The additive function is set for the materials that blend; opaque
    // platforms are drawn unblended, or the scene outside would show through.
    glDisable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glColor4f(1, 1, 1, 1);
    useLightingProgram(true);
    drawInteriorPlatforms(interior, counting);
    drawInteriorPickUps(interior, counting);
    drawAvatars(state.avatarArt, view.avatars);
    drawInteriorEnemies(interior, state, counting);
    useLightingProgram(false);
    // The query pass comes after the lit passes so it tests against the finished opaque depth, and
    // before the blooms, which take their own queries.
    if (counting) renewInteriorQueries(interior);
    drawInteriorBlooms(interior, state, counting);
    drawInteriorEnemyShots(interior, state, view.eye);
    for (const HandWeapon& weapon : view.weapons) drawProjectiles(weapon, view.eye, state.weaponArt);
    if (view.flashlightOn && view.heldWeapon != nullptr && view.weaponMotion != nullptr)
        drawFlashlightBeam(*view.heldWeapon, *view.weaponMotion, state.weaponArt);
    drawInteriorShieldBubbles(interior, state);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glColor4f(1, 1, 1, 1);
}

void drawInteriorHandWeapon(ShipInterior& interior, const InteriorDrawState& state, const InteriorView& view) {
    if (view.heldWeapon == nullptr || view.weaponMotion == nullptr) return;
    const HandWeapon& weapon = *view.heldWeapon;
    ObjModel* model = weapon.viewModelPath.empty() ? nullptr : interior.modelCache.find(weapon.viewModelPath);
    // With depth cleared, the weapon is never cut by a wall it pokes into, because it is
    // depth-tested only against itself.
    glClear(GL_DEPTH_BUFFER_BIT);
    drawHandWeapon(weapon, *view.weaponMotion, model, state.weaponArt);
}

void prepareInteriorDrawState(InteriorDrawState& state) {
    // Loads again when the handle is empty or no longer names a texture in the current context, as
    // happens after a context is rebuilt.
    if (!state.glowTexture || !glIsTexture(*state.glowTexture)) state.glowTexture = loadTexture(kGlowSprite);
    preparePanelDrawState(state.panel);
    prepareEnemyArt(state.enemyArt);
    prepareAvatarArt(state.avatarArt);
}

void prepareInteriorWeapons(InteriorDrawState& state, std::span<const HandWeapon> weapons) {
    for (const HandWeapon& weapon : weapons) prepareHandWeaponArt(state.weaponArt, weapon);
}

void prepareInteriorEnemies(InteriorDrawState& state, const ShipInterior& interior) {
    for (const auto& enemy : interior.enemies) prepareInteriorWeapons(state, enemy->weapons);
}

// Resets every member to its default, so the next prepare loads everything again.
void releaseInteriorDrawState(InteriorDrawState& state) { state = {}; }
