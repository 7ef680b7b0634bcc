/*
 * Draws the ship interior for the editor through the fixed-function OpenGL pipeline, with
 * drawInteriorEditor running a set order of passes: lit and textured geometry first (platforms,
 * pick-ups, enemies), then additive blooms, the parent model, light icons, marker boxes and last
 * the gizmo. Each helper switches on the GL state it needs and turns much of it off again, so the
 * caller re-enables lighting or texturing between passes where a later pass needs it. Selected
 * objects are tinted through colour tracking with an alpha that pulses with the interior's
 * selectionPhase. A wire pass leaves textures and lighting off throughout.
 */
#include "editor/EditorInteriorDraw.h"

#include <GL/glew.h>

#include <cmath>

#include "editor/EditorArt.h"
#include "editor/EditorPass.h"
#include "editor/GizmoDraw.h"
#include "editor/MarkerDraw.h"
#include "interior/Enemy.h"
#include "interior/EnemyDraw.h"
#include "interior/InteriorDraw.h"
#include "interior/ShipInterior.h"
#include "render/FacingQuad.h"
#include "render/Lighting.h"
#include "render/ObjModel.h"
#include "render/TextureBind.h"
#include "world/LevelLightsDraw.h"

namespace interior_editor_draw {

// The two half sizes go to facingQuadCorners for screen-facing squares; the three sizes go to
// drawMarkerBox. All are in world units.
constexpr float kBloomMarkHalfSize = 0.2f;
constexpr float kLightIconHalfSize = 0.5f;
constexpr float kSeatMarkerSize = 0.02f;
constexpr float kAreaMarkerSize = 0.1f;
constexpr float kGunMarkerSize = 0.02f;

// Fixed-function order runs backwards, so a vertex is scaled first, then turned about X, then Y,
// then Z (angles in degrees), and then moved to the object's position.
void placeObject(const GameBase& o) {
    glTranslatef(o.position.x, o.position.y, o.position.z);
    glRotatef(o.rotation.z, 0, 0, 1);
    glRotatef(o.rotation.y, 0, 1, 0);
    glRotatef(o.rotation.x, 1, 0, 0);
    glScalef(o.scale.x, o.scale.y, o.scale.z);
}

// Colour tracking makes glColor feed the material, so the colour multiplies the lit surface and an
// alpha below one makes it see-through. Each call is paired with untinted after the draw.
void tinted(float r, float g, float b, float a) {
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(r, g, b, a);
}

// Also resets the colour to white, so an object drawn after a tinted one does not inherit its
// tint.
void untinted() {
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_BLEND);
    glColor4f(1, 1, 1, 1);
}

// Tint priority is selection, then special, then hidden. A selected special platform keeps its
// pink but fades with the pulse. A selected hidden platform fades like any selection rather than
// staying faint.
void drawPlatforms(const ShipInterior& interior, float fade) {
    for (const auto& p : interior.platforms) {
        if (p->model == nullptr) continue;
        const bool chosen = interior.isSelected(p.get());
        if (chosen) tinted(1.0f, p->special ? 0.0f : 1.0f, p->special ? 0.7f : 1.0f, fade);
        else if (p->special) tinted(1.0f, 0.0f, 0.7f, 1.0f);
        else if (!p->visible) tinted(1.0f, 1.0f, 1.0f, 0.1f);
        glPushMatrix();
        placeObject(*p);
        // The texture matrix scales the coordinates by texScaleU and texScaleV so the texture
        // repeats across the platform. Its push and pop happen on the texture stack, and the mode
        // is set back to GL_MODELVIEW both before the draw and before the last pop, so that pop
        // matches the modelview push.
        glMatrixMode(GL_TEXTURE);
        glPushMatrix();
        glScalef(p->texScaleU, p->texScaleV, 1.0f);
        glMatrixMode(GL_MODELVIEW);
        p->model->draw();
        glMatrixMode(GL_TEXTURE);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        untinted();
    }
}

// Collected items and items without a model are skipped.
void drawPickUps(const ShipInterior& interior) {
    for (const auto& item : interior.pickUps) {
        if (item->collected || item->model == nullptr) continue;
        if (item->itemType == 7) tinted(0.5f, 1.0f, 0.5f, 1.0f);  // the bomb site
        glPushMatrix();
        placeObject(*item);
        item->model->draw();
        glPopMatrix();
        untinted();
    }
}

// A selected enemy with a model is drawn bare with the fading tint and skips the enemy art. An
// unselected one, or a selected one without a model, uses drawEnemy when the interior art exists,
// and otherwise its bare model.
void drawEnemies(const ShipInterior& interior, const EditorPass& pass, float fade) {
    for (const auto& enemy : interior.enemies) {
        if (interior.isSelected(enemy.get()) && enemy->model != nullptr) {
            tinted(1.0f, 1.0f, 1.0f, fade);
            glPushMatrix();
            applyEnemyTransform(*enemy);
            enemy->model->draw();
            glPopMatrix();
            untinted();
        } else if (pass.interiorArt != nullptr) {
            drawEnemy(*enemy, pass.interiorArt->enemyArt, false);
        } else if (enemy->model != nullptr) {
            glPushMatrix();
            applyEnemyTransform(*enemy);
            enemy->model->draw();
            glPopMatrix();
        }
    }
}

// Blooms additive and unlit, each with a small red square to find it by.
void drawBlooms(const ShipInterior& interior, const EditorPass& pass, const ViewAxes& axes) {
    // GL_ONE as the destination factor adds each glow onto what lies behind it. With depth writes
    // off, a bloom cannot hide later geometry, while the depth test still hides the bloom behind
    // walls. For example, colour (1, 0.5, 0) at intensity 0.4 adds (0.4, 0.2, 0).
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    if (pass.wire) glDisable(GL_TEXTURE_2D);
    else bindTextureOrPlain(pass.art->bloomGlow);
    glBegin(GL_QUADS);
    for (const auto& bloom : interior.blooms) {
        const Vector3 c = bloom->colour * bloom->intensity;
        glColor4f(c.x, c.y, c.z, 1.0f);
        facingQuadCorners(axes, bloom->position, bloom->radius);
    }
    glEnd();
    // The red finding marks are drawn untextured with ordinary alpha blending, inside the same
    // depth-write-off span.
    glDisable(GL_TEXTURE_2D);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
    glBegin(GL_QUADS);
    for (const auto& bloom : interior.blooms) facingQuadCorners(axes, bloom->position, kBloomMarkHalfSize);
    glEnd();
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glColor4f(1, 1, 1, 1);
}

// Drawn only when it is both switched on and loaded, at 75% alpha so the interior shows through. A
// flipped interior turns it 90 degrees about Y to line up.
void drawParentModel(const ShipInterior& interior) {
    if (!interior.showParentModel || interior.parentModel == nullptr) return;
    tinted(1.0f, 1.0f, 1.0f, 0.75f);
    glPushMatrix();
    if (interior.flipped) glRotatef(90, 0, 1, 0);
    interior.parentModel->draw();
    glPopMatrix();
    untinted();
}

// The depth test is off while the icons are drawn, so lights inside walls still show, and it is
// turned back on afterwards for the passes that follow.
void drawLightIcons(const ShipInterior& interior, const EditorPass& pass, const ViewAxes& axes) {
    glDisable(GL_LIGHTING);
    if (pass.wire) glDisable(GL_TEXTURE_2D);
    else bindTextureOrPlain(pass.art->lightIcon);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);
    for (const auto& light : interior.lights) facingQuadCorners(axes, light->position, kLightIconHalfSize);
    glEnd();
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
}

// The enemies' guns, the docking areas, the seat and the exit.
void drawMarkers(const ShipInterior& interior, const EditorPass& pass) {
    // Gun boxes are drawn inside the enemy's transform because a gun offset is in the enemy's own
    // frame. Docking areas, the seat and the exit sit at world positions. Each box spans -scale to
    // +scale around its point.
    const MarkerLook look{pass.art, interior.markerPulse, interior.markerScroll};
    glDisable(GL_LIGHTING);
    if (!pass.wire) glEnable(GL_TEXTURE_2D);
    glColor4f(0.9f, 0.5f, 0.3f, 0.7f);
    for (const auto& enemy : interior.enemies) {
        if (enemy->guns.empty()) continue;
        glPushMatrix();
        applyEnemyTransform(*enemy);
        for (const auto& gun : enemy->guns) drawMarkerBox(look, gun->offset, kGunMarkerSize, -gun->scale, gun->scale);
        glPopMatrix();
    }
    glColor4f(0.3f, 0.7f, 0.9f, 0.7f);
    for (const auto& area : interior.dockingAreas)
        drawMarkerBox(look, area->position, kAreaMarkerSize, -area->scale, area->scale);
    glColor4f(0.3f, 0.3f, 1.0f, 0.7f);
    const GameBase& seat = interior.pilotMarker;
    drawMarkerBox(look, seat.position, kSeatMarkerSize, -seat.scale, seat.scale);
    glColor4f(0.3f, 1.0f, 0.3f, 0.7f);
    const GameBase& exit = interior.exitMarker;
    drawMarkerBox(look, exit.position, kSeatMarkerSize, -exit.scale, exit.scale);
    glDisable(GL_BLEND);
    glColor4f(1, 1, 1, 1);
}

}  // namespace interior_editor_draw

// Nothing is drawn without editor art.
void drawInteriorEditor(ShipInterior& interior, const EditorPass& pass) {
    using namespace interior_editor_draw;
    if (pass.art == nullptr) return;
    useLightingProgram(false);  // the fixed pipeline: colour tracking tints what is selected
    const ViewAxes axes = currentViewAxes();
    // The alpha swings between 0.5 and 1.5 as the phase turns: phase 0 gives 1, and phase π/2
    // gives 0.5.
    const float fade = 1.0f - 0.5f * std::sin(interior.selectionPhase);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glColor4f(1, 1, 1, 1);
    if (pass.wire) {
        glDisable(GL_LIGHTING);
        glDisable(GL_TEXTURE_2D);
    } else {
        setLightSwitch(0, false);  // no flashlight in the editor
        applyChosenLights(interior, false);
        glEnable(GL_LIGHTING);
        glEnable(GL_TEXTURE_2D);
    }
    drawPlatforms(interior, fade);
    drawPickUps(interior);
    drawEnemies(interior, pass, fade);
    // In wire views, texturing is switched off again after the enemy pass and before the blooms.
    if (pass.wire) glDisable(GL_TEXTURE_2D);
    drawBlooms(interior, pass, axes);
    // The bloom pass turned lighting off, so shaded views get it back for the parent model.
    if (!pass.wire) glEnable(GL_LIGHTING);
    drawParentModel(interior);
    drawLightIcons(interior, pass, axes);
    drawMarkers(interior, pass);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    // The gizmo is drawn only while something is selected. It is scaled by the handle length the
    // frame step stored, so the drawn handles match the ones the hover tests. The depth test is
    // turned back on after it.
    if (interior.selected != nullptr || !interior.selection.empty()) {
        const float s = interior.gizmoHandleLength;
        glPushMatrix();
        glTranslatef(interior.dragOrigin.x, interior.dragOrigin.y, interior.dragOrigin.z);
        glScalef(s, s, s);
        drawGizmo(interior);
        glPopMatrix();
        glEnable(GL_DEPTH_TEST);
    }
}
