/*
 * Draws the marker look with fixed-function GL. drawMarker moves to the position, binds the glow
 * texture and draws the fire ball and the pulsing disk blended with depth writes off;
 * drawMarkerBox draws a scrolling translucent box after it, and drawScrollingBox draws that box
 * alone. Every matrix pushed here is popped before returning, and a look without art draws
 * nothing.
 */
#include "editor/MarkerDraw.h"

#include <GL/glew.h>

#include "editor/EditorArt.h"
#include "render/TextureBind.h"

namespace marker_draw {

constexpr float kBaseSize = 0.02f;  // the size whose disk is the pulse itself

// A missing model is skipped, and the pop undoes the scale so the next draw starts from the
// caller's matrix.
void drawScaled(ObjModel* model, float s) {
    if (model == nullptr) return;
    glPushMatrix();
    glScalef(s, s, s);
    model->draw();
    glPopMatrix();
}

// Six faces, each corner with its own texture corner so the scroll runs
// across every face.
void boxQuads(const Vector3& m, const Vector3& M) {
    const Vector3 corners[6][4] = {
        {{m.x, m.y, m.z}, {M.x, m.y, m.z}, {M.x, m.y, M.z}, {m.x, m.y, M.z}},
        {{m.x, M.y, m.z}, {M.x, M.y, m.z}, {M.x, M.y, M.z}, {m.x, M.y, M.z}},
        {{m.x, m.y, m.z}, {m.x, M.y, m.z}, {m.x, M.y, M.z}, {m.x, m.y, M.z}},
        {{M.x, m.y, m.z}, {M.x, M.y, m.z}, {M.x, M.y, M.z}, {M.x, m.y, M.z}},
        {{m.x, m.y, m.z}, {M.x, m.y, m.z}, {M.x, M.y, m.z}, {m.x, M.y, m.z}},
        {{m.x, m.y, M.z}, {M.x, m.y, M.z}, {M.x, M.y, M.z}, {m.x, M.y, M.z}},
    };
    // Each face's four corners take the texture's four corners in the same order, so every face
    // shows the whole texture once.
    constexpr float st[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    glBegin(GL_QUADS);
    for (const auto& face : corners)
        for (int k = 0; k < 4; ++k) {
            glTexCoord2f(st[k][0], st[k][1]);
            glVertex3f(face[k].x, face[k].y, face[k].z);
        }
    glEnd();
}

void scrollingBox(const MarkerLook& look, const Vector3& position, const Vector3& boxMin, const Vector3& boxMax) {
    glPushMatrix();
    glTranslatef(position.x, position.y, position.z);
    // The scroll shifts the texture's s coordinate, so the glow slides across each face as the
    // level advances it; the texture matrix is popped again so later draws see no shift.
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glTranslatef(look.scroll, 1.0f, 1.0f);
    glMatrixMode(GL_MODELVIEW);
    boxQuads(boxMin, boxMax);
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    // The model-view mode must be current again so the pop below undoes this function's
    // translation.
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

}  // namespace marker_draw

float markerDiskScale(float size, float pulse) {
    // Example: size 0.04 with pulse 1.5 gives ((0.04 - 0.02) * 50 + 1) * 1.5 = 3, while size 0
    // gives a disk of scale 0.
    return ((size - marker_draw::kBaseSize) * 50.0f + 1.0f) * pulse;
}

void drawMarker(const MarkerLook& look, const Vector3& position, float size) {
    using namespace marker_draw;
    if (look.art == nullptr) return;
    glPushMatrix();
    glTranslatef(position.x, position.y, position.z);
    bindTextureOrPlain(look.art->glow);
    glEnable(GL_BLEND);
    // Both the source and the destination are weighted by the source alpha.
    glBlendFunc(GL_SRC_ALPHA, GL_SRC_ALPHA);
    glEnable(GL_COLOR_MATERIAL);
    glDepthMask(GL_FALSE);
    drawScaled(look.art->fireBall.get(), size);
    drawScaled(look.art->markerDisk.get(), markerDiskScale(size, look.pulse));
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDisable(GL_COLOR_MATERIAL);
    glPopMatrix();
}

void drawMarkerBox(const MarkerLook& look, const Vector3& position, float size, const Vector3& boxMin,
                   const Vector3& boxMax) {
    using namespace marker_draw;
    drawMarker(look, position, size);
    if (look.art == nullptr) return;
    // Lighting is saved here so the end of the function can restore exactly what the caller had.
    const GLboolean lit = glIsEnabled(GL_LIGHTING);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);  // with drawMarker's blend function
    glEnable(GL_COLOR_MATERIAL);
    bindTextureOrPlain(look.art->glow);
    glDepthMask(GL_FALSE);  // a translucent box hides nothing behind it
    scrollingBox(look, position, boxMin, boxMax);
    glDepthMask(GL_TRUE);
    glDisable(GL_COLOR_MATERIAL);
    if (lit) glEnable(GL_LIGHTING);
}

void drawScrollingBox(const MarkerLook& look, const Vector3& position, const Vector3& boxMin, const Vector3& boxMax) {
    using namespace marker_draw;
    if (look.art == nullptr) return;
    bindTextureOrPlain(look.art->glow);
    glEnable(GL_COLOR_MATERIAL);
    scrollingBox(look, position, boxMin, boxMax);
    glDisable(GL_COLOR_MATERIAL);
}
