// Platforms and pick-ups of the play view, and the depth-only pass that
// renews their occlusion queries and the enemies'.
#include <GL/glew.h>

#include "interior/Enemy.h"
#include "interior/EnemyDraw.h"
#include "interior/InteriorPasses.h"
#include "interior/ShipInterior.h"
#include "render/DepthQueryPass.h"
#include "render/ObjModel.h"
#include "render/OcclusionQuery.h"

namespace {

// Turned z, then y, then x, as every level object is.
void placeObject(const GameBase& o) {
    // Translate, then rotate z, y, x, then scale, so the scale applies in the model's own axes
    // before any turn.
    glTranslatef(o.position.x, o.position.y, o.position.z);
    glRotatef(o.rotation.z, 0, 0, 1);
    glRotatef(o.rotation.y, 0, 1, 0);
    glRotatef(o.rotation.x, 1, 0, 0);
    glScalef(o.scale.x, o.scale.y, o.scale.z);
}

void drawPlatformModel(const Platform& p) {
    glPushMatrix();
    placeObject(p);
    // Scaling the texture matrix repeats the platform's texture: u of 2 tiles it twice across. The
    // texture matrix is pushed and popped so the scale reaches no other drawing.
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glScalef(p.texScaleU, p.texScaleV, 1.0f);
    glMatrixMode(GL_MODELVIEW);
    p.model->draw();
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

void drawPickUpModel(const pickUp& item) {
    glPushMatrix();
    placeObject(item);
    item.model->draw();
    glPopMatrix();
}

}  // namespace

void drawInteriorPlatforms(ShipInterior& interior, bool counting) {
    glMatrixMode(GL_MODELVIEW);
    for (const auto& p : interior.platforms) {
        // Platforms with visible 0 are collision-only and never drawn, or queried.
        if (!p->visible || p->model == nullptr) continue;
        // The platform draws unless its last answered query counted no samples.
        if (shownThisFrame(p->query, p->visibleSamples, counting)) drawPlatformModel(*p);
    }
}

void drawInteriorPickUps(ShipInterior& interior, bool counting) {
    for (const auto& item : interior.pickUps) {
        if (item->collected || item->model == nullptr) continue;
        if (!shownThisFrame(item->query, item->visibleSamples, counting)) continue;
        // Item type 7 is drawn blended with a green tint, using the additive function
        // drawInteriorPlay set; blending and colour are restored afterwards for the next items.
        const bool bombSite = item->itemType == 7;
        if (bombSite) {
            glEnable(GL_BLEND);
            glColor4f(0.5f, 1.0f, 0.5f, 1.0f);
        }
        drawPickUpModel(*item);
        if (bombSite) {
            glDisable(GL_BLEND);
            glColor4f(1, 1, 1, 1);
        }
    }
}

void renewInteriorQueries(ShipInterior& interior) {
    beginDepthQueryPass();
    glMatrixMode(GL_MODELVIEW);
    for (const auto& p : interior.platforms) {
        if (!p->visible || p->model == nullptr || !p->query.valid()) continue;
        p->query.begin();
        // What drew last frame is queried with its own model; a hidden platform is queried with
        // its box, so it can show again once any part of the box would be seen.
        if (p->visibleSamples > 0) drawPlatformModel(*p);
        else drawStandInBox(p->position, p->boundsMin, p->boundsMax);
        p->query.end();
    }
    for (const auto& item : interior.pickUps) {
        if (item->collected || item->model == nullptr || !item->query.valid()) continue;
        item->query.begin();
        if (item->visibleSamples > 0) {
            drawPickUpModel(*item);
        } else {
            glPushMatrix();
            glTranslatef(item->position.x, item->position.y, item->position.z);
            item->model->draw();
            glPopMatrix();
        }
        item->query.end();
    }
    for (const auto& enemy : interior.enemies) renewEnemyQuery(*enemy);
    endDepthQueryPass();
}
