/*
 * Draws a solar system in the editor with fixed-function GL. drawSolarSystemEditor runs the passes
 * in order: ships, billboards, planets, nebulae, trigger spheres, node links and sprites, sun
 * sprites, light icons, ship markers and the gizmo. In shaded views, the chosen level lights are
 * applied and the sun is placed as light 1 before anything lit is drawn. Trigger sizes follow
 * markerPulse and the selection tint follows selectionPhase, both read from the level. Wire passes
 * drop textures, lighting, nebulae and sun sprites; the campaign map drops the parent highlight
 * and the ship markers.
 */
#include "editor/EditorSpaceDraw.h"

#include <GL/glew.h>

#include <cmath>
#include <vector>

#include "editor/EditorArt.h"
#include "editor/EditorPass.h"
#include "editor/GizmoDraw.h"
#include "editor/MarkerDraw.h"
#include "render/FacingQuad.h"
#include "render/Lighting.h"
#include "render/ObjModel.h"
#include "render/SkyGeometry.h"
#include "render/TextureBind.h"
#include "space/SceneryDraw.h"
#include "space/SolarSystem.h"
#include "world/LevelLightsDraw.h"

namespace space_editor_draw {

// The two half sizes are for screen-facing squares; the ship marker size goes to drawMarkerBox.
constexpr float kNodeHalfSize = 25.0f;
constexpr float kLightIconHalfSize = 5.0f;
constexpr float kShipMarkerSize = 0.1f;

void texturing(const EditorPass& pass, const TextureHandle& texture) {
    if (pass.wire) glDisable(GL_TEXTURE_2D);
    else bindTextureOrPlain(texture);
}

// Each call makes its own glBegin and glEnd around a single square.
void facingSquares(const ViewAxes& axes, const Vector3& centre, float half) {
    glBegin(GL_QUADS);
    facingQuadCorners(axes, centre, half);
    glEnd();
}

// The sun uses light slot 1, which is switched on here.
void sunLight(const Vector3& sun) {
    placeSunLightAt(sun);
    setLightSwitch(1, true);
}

// The exhaust model is looked up once per call and shared by every ship.
void drawShips(SolarSystem& level, const EditorPass& pass) {
    ObjModel* flame = level.modelCache.find(kExhaustModel);
    const float fade = 1.0f - 0.5f * std::sin(level.selectionPhase);
    for (const auto& ship : level.ships) {
        // Dying ships are skipped, and their markers are skipped too, further down.
        if (ship->deathTimer > 0) continue;
        const bool parent = !pass.onMap && ship.get() == level.markedParent;
        const bool chosen = level.isSelected(ship.get());
        if (parent || chosen) {
            glEnable(GL_COLOR_MATERIAL);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // When a ship is both selected and the marked parent, the yellow parent highlight wins
            // over the fading selection.
            if (parent) glColor4f(1.0f, 1.0f, 0.0f, 0.5f);
            else glColor4f(1.0f, 1.0f, 1.0f, fade);
        }
        ship->draw(flame);
        if (parent || chosen) {
            glDisable(GL_BLEND);
            glDisable(GL_COLOR_MATERIAL);
            glColor4f(1, 1, 1, 1);
        }
    }
}

// A trigger's sphere breathes with the marker pulse: 0.1 to 1 of its radius.
void drawTriggers(const SolarSystem& level, const EditorPass& pass) {
    ObjModel* sphere = pass.art->sphere.get();
    if (sphere == nullptr) return;
    // For example, a pulse of 1.75 gives f = 0.1 + 0.9 × 0.5 = 0.55. The blue is 1 - f, so the
    // sphere grows dimmer as it grows larger.
    const float f = 0.1f + 0.9f * (level.markerPulse - 0.5f) / 2.5f;
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    // Additive blending with depth writes off lets overlapping spheres brighten each other without
    // hiding what lies behind them.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glDepthMask(GL_FALSE);
    glEnable(GL_COLOR_MATERIAL);
    glColor4f(0.0f, 0.0f, 1.0f - f, 1.0f);
    for (const auto& trigger : level.triggers) {
        const float s = trigger->radiusValue() * f;
        glPushMatrix();
        glTranslatef(trigger->position.x, trigger->position.y, trigger->position.z);
        glScalef(s, s, s);
        sphere->draw();
        glPopMatrix();
    }
    glDisable(GL_COLOR_MATERIAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Links as plain lines; the node sprites blue at the first end of a link
// being made, green at the second, red elsewhere.
void drawNodes(const SolarSystem& level, const EditorPass& pass, const ViewAxes& axes) {
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glColor4f(0.8f, 0.8f, 0.8f, 1.0f);
    glBegin(GL_LINES);
    // Only the first neighbourCount slots are read, and empty ones are skipped. A link stored on
    // both of its nodes is drawn twice.
    for (const auto& node : level.nodes)
        for (int k = 0; k < node->neighbourCount; ++k) {
            const MissionNode* other = node->neighbours[static_cast<size_t>(k)];
            if (other == nullptr) continue;
            glVertex3f(node->position.x, node->position.y, node->position.z);
            glVertex3f(other->position.x, other->position.y, other->position.z);
        }
    glEnd();
    texturing(pass, pass.art->nodeMarker);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const auto& node : level.nodes) {
        // linkStart is tested first, so a node that is both ends shows blue.
        if (node.get() == level.linkStart) glColor4f(0, 0, 1, 1);
        else if (node.get() == level.linkEnd) glColor4f(0, 1, 0, 1);
        else glColor4f(1, 0, 0, 1);
        facingSquares(axes, node->position, kNodeHalfSize);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void drawSunSprites(SolarSystem& level, const EditorPass& pass) {
    if (pass.wire) return;  // sprites say nothing in a wire view
    glDisable(GL_LIGHTING);
    glDepthMask(GL_FALSE);
    const Vector3 sun = level.sun.position;
    // Three sprites are layered at the sun's position. Depth writes are off so none of them hides
    // the others.
    drawSceneryGlow(level, GlowTexture, sun, 0.8f, 0.8f, 0.6f, 0.3f, 160.0f);
    drawSceneryGlow(level, StreaksTexture, sun, 0.8f, 0.8f, 0.6f, 1.0f, 160.0f);
    drawSceneryGlow(level, HardGlowTexture, sun, 1.0f, 1.0f, 0.8f, 0.5f, 35.0f);
    glDepthMask(GL_TRUE);
}

void drawLightIcons(const SolarSystem& level, const EditorPass& pass, const ViewAxes& axes) {
    glDisable(GL_LIGHTING);
    texturing(pass, pass.art->lightIcon);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The depth test is off so lights inside geometry still show, and it is turned back on
    // afterwards.
    glDisable(GL_DEPTH_TEST);
    glColor4f(1, 1, 1, 1);
    for (const auto& light : level.lights) facingSquares(axes, light->position, kLightIconHalfSize);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
}

// Each ship's berths, guns and exhausts in its frame.
void drawShipMarkers(const SolarSystem& level, const EditorPass& pass) {
    const MarkerLook look{pass.art, level.markerPulse, level.markerScroll};
    glDisable(GL_LIGHTING);
    if (!pass.wire) glEnable(GL_TEXTURE_2D);
    struct Group {
        std::vector<LevelMarker> Ship::*list;
        float r, g, b;
    };
    // The member pointers let one loop walk all three marker lists of a ship, each with its own
    // colour.
    constexpr Group groups[] = {{&Ship::berths, 0.3f, 0.7f, 0.9f}, {&Ship::guns, 0.9f, 0.5f, 0.3f},
                                {&Ship::exhausts, 0.3f, 0.5f, 0.9f}};
    for (const auto& ship : level.ships) {
        if (ship->deathTimer > 0) continue;
        float frame[16];
        ship->modelMatrix(frame);
        glPushMatrix();
        // The translation to the ship's position comes before the model matrix, so each marker
        // offset is read in the ship's own frame, matching how picking places mounts.
        glTranslatef(ship->position.x, ship->position.y, ship->position.z);
        glMultMatrixf(frame);
        for (const Group& group : groups) {
            glColor4f(group.r, group.g, group.b, 0.7f);
            for (const LevelMarker& marker : (*ship).*group.list)
                drawMarkerBox(look, marker.offset, kShipMarkerSize, -marker.scale, marker.scale);
        }
        glPopMatrix();
    }
    glDisable(GL_BLEND);
    glColor4f(1, 1, 1, 1);
}

}  // namespace space_editor_draw

void drawSolarSystemEditor(SolarSystem& level, const EditorPass& pass) {
    using namespace space_editor_draw;
    // Nothing is drawn without editor art.
    if (pass.art == nullptr) return;
    useLightingProgram(false);  // the fixed pipeline: colour tracking tints what is selected
    const ViewAxes axes = currentViewAxes();
    glEnable(GL_DEPTH_TEST);
    if (pass.wire) {
        glDisable(GL_LIGHTING);
        glDisable(GL_TEXTURE_2D);
    } else {
        // The sun is passed on to the chosen lights only when useSun is set, but it is always
        // placed as light 1.
        applyChosenLights(level, level.useSun != 0);
        sunLight(level.sun.position);
        glEnable(GL_LIGHTING);
        glEnable(GL_TEXTURE_2D);
    }
    glColor4f(1, 1, 1, 1);
    drawShips(level, pass);
    for (const auto& billboard : level.billboards) billboard->drawBillboard();
    if (pass.wire) glDisable(GL_TEXTURE_2D);
    for (const auto& planet : level.planets) {
        // Each planet starts with lighting on in a shaded view.
        if (!pass.wire) glEnable(GL_LIGHTING);
        drawPlanet(*planet);
    }
    if (!pass.wire) drawLevelNebulae(level);
    drawTriggers(level, pass);
    drawNodes(level, pass, axes);
    drawSunSprites(level, pass);
    drawLightIcons(level, pass, axes);
    if (!pass.onMap) drawShipMarkers(level, pass);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    // The gizmo is drawn only while something is selected, scaled by the handle length the frame
    // step stored, and the depth test is turned back on after it.
    if (level.selected != nullptr || !level.selection.empty()) {
        const float s = level.gizmoHandleLength;
        glPushMatrix();
        glTranslatef(level.dragOrigin.x, level.dragOrigin.y, level.dragOrigin.z);
        glScalef(s, s, s);
        drawGizmo(level);
        glPopMatrix();
        glEnable(GL_DEPTH_TEST);
    }
}
