#include "interior/InteriorDraw.h"

#include <GL/glew.h>

#include "interior/InteriorPasses.h"
#include "render/Lighting.h"
#include "render/OcclusionQuery.h"

namespace {

constexpr const char* kGlowSprite = "Textures/BigGlow3.bmp";

}  // namespace

void drawInteriorPlay(ShipInterior& interior, const InteriorDrawState& state, const InteriorView& view) {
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
    useLightingProgram(false);
    if (counting) renewInteriorQueries(interior);
    drawInteriorBlooms(interior, state, counting);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glColor4f(1, 1, 1, 1);
}

void prepareInteriorDrawState(InteriorDrawState& state) {
    if (!state.glowTexture || !glIsTexture(*state.glowTexture)) state.glowTexture = loadTexture(kGlowSprite);
    preparePanelDrawState(state.panel);
}

void releaseInteriorDrawState(InteriorDrawState& state) { state = {}; }
