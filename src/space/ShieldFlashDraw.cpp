/*
 * Draws a ship's shield bubble as an additive, textured flash whose vertex alpha falls off with
 * distance from the struck spot and fades out over kShieldFlashTicks. drawShieldFlash takes the
 * fade fraction from ticksSinceHit and scrolls the texture by tickCount. It places the bubble by
 * the ship's position, orientation, shield offset and scale, then asks glowAt for each corner's
 * alpha. The attribute and matrix pushes undo every GL state it changes.
 */
#include "space/ShieldFlashDraw.h"

#include <GL/glew.h>

#include <algorithm>
#include <iterator>

#include "render/ObjModel.h"
#include "space/Ship.h"

namespace {

constexpr float kScrollPerTick = 0.005f;  // the energy streaks drift across the bubble
constexpr float kFirstReach = 0.8f;       // of the bubble's radius, lit at the moment of the hit
constexpr float kLastReach = 2.0f;        // the whole bubble, as the flash dies away

// How bright a point of the unit bubble glows: the flash reaches further
// from the struck spot as it fades.
float glowAt(const Vector3& point, const Vector3& struck, float t) {
    // With t = 0.5, reach is 1.4. A corner 0.7 from the struck spot has near 0.5, and times (1 -
    // 0.5) that gives alpha 0.25.
    const float reach = kFirstReach + (kLastReach - kFirstReach) * t;
    const float near = 1.0f - length(point - struck) / reach;
    return std::clamp(near, 0.0f, 1.0f) * (1.0f - t);
}

}  // namespace

void drawShieldFlash(const Ship& ship) {
    if (ship.shield < 1 || ship.ticksSinceHit > kShieldFlashTicks || ship.deathTimer != 0) return;
    const ObjModel* bubble = ship.shieldModel;
    if (bubble == nullptr || !ship.shieldTexture || bubble->textureCoords.empty()) return;
    // t runs from 0 at the hit to 1 at kShieldFlashTicks. The min caps it, so it never passes 1.
    const float t = std::min(1.0f, static_cast<float>(ship.ticksSinceHit) / kShieldFlashTicks);
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_CURRENT_BIT | GL_TEXTURE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha scales each corner's colour before it is added, so dim corners add almost nothing.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    // With depth writes off, the bubble does not hide anything drawn after it.
    glDepthMask(GL_FALSE);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, *ship.shieldTexture);
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    const float scroll = kScrollPerTick * static_cast<float>(ship.tickCount);
    glTranslatef(scroll, scroll, 0.0f);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    float m[16];
    ship.modelMatrix(m);
    glTranslatef(ship.position.x, ship.position.y, ship.position.z);
    // The translation comes before the orientation, so the shield offset and scale below apply in
    // the ship's own frame.
    glMultMatrixf(m);
    glTranslatef(ship.shieldOffset.x, ship.shieldOffset.y, ship.shieldOffset.z);
    glScalef(ship.shieldScale.x, ship.shieldScale.y, ship.shieldScale.z);
    const int positions = static_cast<int>(bubble->positions.size());
    const int coords = static_cast<int>(bubble->textureCoords.size());
    glBegin(GL_TRIANGLES);
    for (const ObjFace& face : bubble->faces) {
        // OBJ indices start at 1. A face with any position index out of range is skipped whole.
        const bool whole = std::all_of(std::begin(face.positionIndex), std::end(face.positionIndex),
                                       [&](int p) { return p >= 1 && p <= positions; });
        if (!whole) continue;
        for (int k = 0; k < 3; ++k) {
            const int p = face.positionIndex[k], c = face.textureIndex[k];
            const Vector3& corner = bubble->positions[static_cast<size_t>(p - 1)];
            // A corner without a valid texture index keeps the last texture coordinate set.
            if (c >= 1 && c <= coords) {
                const Vector3& st = bubble->textureCoords[static_cast<size_t>(c - 1)];
                glTexCoord2f(st.x, st.y);
            }
            // The struck spot is compared in bubble space, where the positions are.
            glColor4f(0.6f, 0.8f, 1.0f, glowAt(corner, ship.shieldHitPoint, t));
            glVertex3f(corner.x, corner.y, corner.z);
        }
    }
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}
