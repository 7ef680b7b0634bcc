/*
 * Sets up the GL state for renewing occlusion queries against a depth buffer already drawn, and
 * draws a box as a cheap proxy for the object. beginDepthQueryPass pushes the enable, current,
 * depth, polygon and colour attribute groups and endDepthQueryPass pops them, so the two calls
 * must be paired.
 */
#include "render/DepthQueryPass.h"

#include <GL/glew.h>

void beginDepthQueryPass() {
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_DEPTH_BUFFER_BIT | GL_POLYGON_BIT | GL_COLOR_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    // The object's own depth is already there: equal depth passes, and a
    // hair of offset keeps the lit pass and this one from fighting.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_POLYGON_OFFSET_LINE);
    // The negative offset pulls these fragments toward the viewer, so with LEQUAL a surface at its
    // own drawn depth still passes.
    glPolygonOffset(-1.0f, -1.0f);
}

void endDepthQueryPass() { glPopAttrib(); }

void drawStandInBox(const Vector3& at, const Vector3& lo, const Vector3& hi) {
    const float x0 = at.x + lo.x, y0 = at.y + lo.y, z0 = at.z + lo.z;
    const float x1 = at.x + hi.x, y1 = at.y + hi.y, z1 = at.z + hi.z;
    // at+lo and at+hi are opposite corners; the six quads are the z0, z1, x0, x1, y0 and y1 faces,
    // in that order.
    glBegin(GL_QUADS);
    glVertex3f(x0, y0, z0); glVertex3f(x1, y0, z0); glVertex3f(x1, y1, z0); glVertex3f(x0, y1, z0);
    glVertex3f(x0, y0, z1); glVertex3f(x0, y1, z1); glVertex3f(x1, y1, z1); glVertex3f(x1, y0, z1);
    glVertex3f(x0, y0, z0); glVertex3f(x0, y1, z0); glVertex3f(x0, y1, z1); glVertex3f(x0, y0, z1);
    glVertex3f(x1, y0, z0); glVertex3f(x1, y0, z1); glVertex3f(x1, y1, z1); glVertex3f(x1, y1, z0);
    glVertex3f(x0, y0, z0); glVertex3f(x0, y0, z1); glVertex3f(x1, y0, z1); glVertex3f(x1, y0, z0);
    glVertex3f(x0, y1, z0); glVertex3f(x1, y1, z0); glVertex3f(x1, y1, z1); glVertex3f(x0, y1, z1);
    glEnd();
}
