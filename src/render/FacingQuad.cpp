// Reading the viewer's frame back from the modelview matrix.
#include "render/FacingQuad.h"

#include <GL/glew.h>
#include <GL/glu.h>

// With rotation R and translation t, the eye is at -Rᵀt, which is the right, up and back rows
// weighted by t's components. E.g. a pure translation t = (0,0,-10) gives eye (0,0,10).
ViewAxes currentViewAxes() {
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    ViewAxes view;
    // The rows of the rotation are the eye's axes in object coordinates.
    view.right = {m[0], m[4], m[8]};
    view.up = {m[1], m[5], m[9]};
    const Vector3 back{m[2], m[6], m[10]};
    const Vector3 t{m[12], m[13], m[14]};
    view.eye = -(view.right * t.x + view.up * t.y + back * t.z);
    return view;
}

void facingQuadCorners(const ViewAxes& view, const Vector3& c, float half) {
    const Vector3 r = view.right * half, u = view.up * half;
    // Counter-clockwise as the viewer sees it, from the lower-left corner, with texture (0,0) at
    // lower left.
    const Vector3 corners[4] = {c - r - u, c + r - u, c + r + u, c - r + u};
    const float tex[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        glTexCoord2f(tex[i][0], tex[i][1]);
        glVertex3f(corners[i].x, corners[i].y, corners[i].z);
    }
}

bool projectsInsideViewport(const Vector3& p) {
    GLdouble model[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLdouble x = 0, y = 0, z = 0;
    // A failed projection counts as outside. Strict comparisons exclude the viewport edges, and z
    // outside (0,1) lies before the near plane or past the far plane.
    if (gluProject(p.x, p.y, p.z, model, projection, viewport, &x, &y, &z) != GL_TRUE) return false;
    return x > viewport[0] && x < viewport[0] + viewport[2] && y > viewport[1] && y < viewport[1] + viewport[3] &&
           z > 0.0 && z < 1.0;
}
