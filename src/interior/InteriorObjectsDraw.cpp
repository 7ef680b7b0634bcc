// Platforms and pick-ups of the play view, and the depth-only pass that
// renews their occlusion queries.
#include <GL/glew.h>

#include <algorithm>
#include <climits>

#include "interior/InteriorPasses.h"
#include "interior/ShipInterior.h"
#include "render/DepthQueryPass.h"
#include "render/ObjModel.h"

namespace {

// The answer to the query issued last frame becomes the cached count. A
// query never issued has no answer and is not read: the count stays.
void takeLastAnswer(OcclusionQuery& query, int& visibleSamples) {
    if (!query.valid()) return;
    const uint32_t samples = query.readPrevious();
    if (query.answered()) visibleSamples = static_cast<int>(std::min<uint32_t>(samples, INT_MAX));
}

// Whether the object is drawn this frame; makes its query on first use.
bool shownThisFrame(OcclusionQuery& query, int& visibleSamples, bool counting) {
    if (!counting) return true;
    if (!query.valid()) query.create();
    takeLastAnswer(query, visibleSamples);
    return !query.valid() || visibleSamples > 0;
}

// Turned z, then y, then x, as every level object is.
void placeObject(const GameBase& o) {
    glTranslatef(o.position.x, o.position.y, o.position.z);
    glRotatef(o.rotation.z, 0, 0, 1);
    glRotatef(o.rotation.y, 0, 1, 0);
    glRotatef(o.rotation.x, 1, 0, 0);
    glScalef(o.scale.x, o.scale.y, o.scale.z);
}

void drawPlatformModel(const Platform& p) {
    glPushMatrix();
    placeObject(p);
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

// The platform's box at its position, six quads: all a hidden platform
// costs while it stays hidden.
void drawStandInBox(const Vector3& at, const Vector3& lo, const Vector3& hi) {
    const float x0 = at.x + lo.x, y0 = at.y + lo.y, z0 = at.z + lo.z;
    const float x1 = at.x + hi.x, y1 = at.y + hi.y, z1 = at.z + hi.z;
    glBegin(GL_QUADS);
    glVertex3f(x0, y0, z0); glVertex3f(x1, y0, z0); glVertex3f(x1, y1, z0); glVertex3f(x0, y1, z0);
    glVertex3f(x0, y0, z1); glVertex3f(x0, y1, z1); glVertex3f(x1, y1, z1); glVertex3f(x1, y0, z1);
    glVertex3f(x0, y0, z0); glVertex3f(x0, y1, z0); glVertex3f(x0, y1, z1); glVertex3f(x0, y0, z1);
    glVertex3f(x1, y0, z0); glVertex3f(x1, y0, z1); glVertex3f(x1, y1, z1); glVertex3f(x1, y1, z0);
    glVertex3f(x0, y0, z0); glVertex3f(x0, y0, z1); glVertex3f(x1, y0, z1); glVertex3f(x1, y0, z0);
    glVertex3f(x0, y1, z0); glVertex3f(x1, y1, z0); glVertex3f(x1, y1, z1); glVertex3f(x0, y1, z1);
    glEnd();
}

}  // namespace

void drawInteriorPlatforms(ShipInterior& interior, bool counting) {
    glMatrixMode(GL_MODELVIEW);
    for (const auto& p : interior.platforms) {
        if (!p->visible || p->model == nullptr) continue;
        if (shownThisFrame(p->query, p->visibleSamples, counting)) drawPlatformModel(*p);
    }
}

void drawInteriorPickUps(ShipInterior& interior, bool counting) {
    for (const auto& item : interior.pickUps) {
        if (item->collected || item->model == nullptr) continue;
        if (!shownThisFrame(item->query, item->visibleSamples, counting)) continue;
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
    endDepthQueryPass();
}
