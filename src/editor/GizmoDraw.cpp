/*
 * Draws the gizmo in unit size with immediate-mode GL. The helpers in gizmo_draw colour an axis,
 * draw a solid cube and draw a short arc. drawGizmo draws the axis lines first and then, by
 * level.transformMode, draws either heads or arcs. Move and scale modes then get a centre box.
 * Depth is handled step by step: the arrow heads turn the depth test off, while the boxes clear
 * the depth buffer so they draw over the scene already drawn.
 */
#include "editor/GizmoDraw.h"

#include <GL/glew.h>

#include <cmath>

#include "world/EditorLevel.h"

namespace gizmo_draw {

// A half edge of 0.1 makes the head boxes 0.2 across, the same width as the arrow heads' bases.
constexpr float kHeadHalfSize = 0.1f;

// A locked axis is drawn green and its own colour is ignored.
void axisColour(bool locked, float r, float g, float b) {
    if (locked) glColor3f(0.0f, 1.0f, 0.0f);
    else glColor3f(r, g, b);
}

// Six quads make a cube centred on (x, y, z) with edges 2h long. The faces come in the order -z,
// +z, -x, +x, -y, +y.
void solidBox(float x, float y, float z, float h) {
    const float m[3] = {x - h, y - h, z - h}, M[3] = {x + h, y + h, z + h};
    glBegin(GL_QUADS);
    glVertex3f(m[0], m[1], m[2]); glVertex3f(M[0], m[1], m[2]); glVertex3f(M[0], M[1], m[2]); glVertex3f(m[0], M[1], m[2]);
    glVertex3f(m[0], m[1], M[2]); glVertex3f(M[0], m[1], M[2]); glVertex3f(M[0], M[1], M[2]); glVertex3f(m[0], M[1], M[2]);
    glVertex3f(m[0], m[1], m[2]); glVertex3f(m[0], M[1], m[2]); glVertex3f(m[0], M[1], M[2]); glVertex3f(m[0], m[1], M[2]);
    glVertex3f(M[0], m[1], m[2]); glVertex3f(M[0], M[1], m[2]); glVertex3f(M[0], M[1], M[2]); glVertex3f(M[0], m[1], M[2]);
    glVertex3f(m[0], m[1], m[2]); glVertex3f(M[0], m[1], m[2]); glVertex3f(M[0], m[1], M[2]); glVertex3f(m[0], m[1], M[2]);
    glVertex3f(m[0], M[1], m[2]); glVertex3f(M[0], M[1], m[2]); glVertex3f(M[0], M[1], M[2]); glVertex3f(m[0], M[1], M[2]);
    glEnd();
}

// Five segments of the unit circle from the top, a quarter turn and a bit.
void arc() {
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i <= 5; ++i) {
        // The angles run 0, 0.1, ... 0.5 radians, and the points (sin a, cos a) start at the top
        // of the unit circle and move toward +x.
        const float a = static_cast<float>(i) / 10.0f;
        glVertex3f(std::sin(a), std::cos(a), 0.0f);
    }
    glEnd();
}

}  // namespace gizmo_draw

void drawGizmo(const EditorLevel& level) {
    using namespace gizmo_draw;
    // Mode 3 draws no Z line, and it has no head or centre box below either.
    const bool noZ = level.transformMode == 3;  // texture scale works in the surface's two axes
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glBegin(GL_LINES);
    axisColour(level.axisLockY, 1, 1, 0);
    glVertex3f(0, 0, 0);
    glVertex3f(0, 1, 0);
    axisColour(level.axisLockX, 1, 0, 0);
    glVertex3f(0, 0, 0);
    glVertex3f(1, 0, 0);
    if (!noZ) {
        axisColour(level.axisLockZ, 0, 0, 1);
        glVertex3f(0, 0, 0);
        glVertex3f(0, 0, 1);
    }
    glEnd();

    switch (level.transformMode) {
        case 1:
            // The arrow heads are drawn with the depth test off, so scene geometry cannot hide
            // them.
            glDisable(GL_DEPTH_TEST);
            glBegin(GL_TRIANGLES);
            axisColour(level.axisLockY, 1, 1, 0);
            glVertex3f(-0.2f, 0.8f, 0); glVertex3f(0, 1, 0); glVertex3f(0.2f, 0.8f, 0);
            axisColour(level.axisLockX, 1, 0, 0);
            glVertex3f(0.8f, 0, -0.2f); glVertex3f(1, 0, 0); glVertex3f(0.8f, 0, 0.2f);
            axisColour(level.axisLockZ, 0, 0, 1);
            glVertex3f(-0.2f, 0, 0.8f); glVertex3f(0, 0, 1); glVertex3f(0.2f, 0, 0.8f);
            glEnd();
            break;
        case 2:
            // Clearing the depth buffer here means the boxes draw over everything drawn before,
            // including the handle lines' own depth.
            glClear(GL_DEPTH_BUFFER_BIT);
            axisColour(level.axisLockY, 1, 1, 0);
            solidBox(0, 0.8f, 0, kHeadHalfSize);
            axisColour(level.axisLockX, 1, 0, 0);
            solidBox(0.8f, 0, 0, kHeadHalfSize);
            axisColour(level.axisLockZ, 0, 0, 1);
            solidBox(0, 0, 0.8f, kHeadHalfSize);
            break;
        case 4:
            glPushMatrix();
            // Each arc is placed by its own rotation between a push and a pop, so one rotation
            // does not carry into the next. Y turns 15 degrees about z and X turns -75 degrees
            // about z. Z first turns 90 degrees about y into the YZ plane, then 105 degrees about
            // z.
            glRotatef(15, 0, 0, 1);
            axisColour(level.axisLockY, 1, 1, 0);
            arc();
            glPopMatrix();
            glPushMatrix();
            glRotatef(-75, 0, 0, 1);
            axisColour(level.axisLockX, 1, 0, 0);
            arc();
            glPopMatrix();
            glPushMatrix();
            glRotatef(90, 0, 1, 0);
            glRotatef(105, 0, 0, 1);
            axisColour(level.axisLockZ, 0, 0, 1);
            arc();
            glPopMatrix();
            break;
        default: break;
    }
    // Only modes below 3 (move, scale) get the centre box, again drawn after a depth clear.
    if (level.transformMode < 3) {
        glClear(GL_DEPTH_BUFFER_BIT);
        if (level.freeDrag) glColor3f(0, 1, 0);
        else glColor3f(1, 1, 1);
        solidBox(0, 0, 0, kHeadHalfSize);
    }
    glDisable(GL_DEPTH_TEST);
    // The colour is reset to white so that whatever is drawn next is not tinted by the last axis
    // colour.
    glColor3f(1, 1, 1);
}
