#pragma once
// The interior's play pass drawn the way the GL tests look at it: a square
// view of 90 degrees from view.eye (x / -z of 1 at the edge), finished so
// that the last frame's queries have their answers.
#include <GL/glew.h>
#include <GL/glu.h>

#include "interior/InteriorDraw.h"

inline void drawInteriorTestFrame(ShipInterior& interior, const InteriorDrawState& state, const InteriorView& view,
                                  int width, int height) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(90.0, 1.0, 0.1, 500.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    drawInteriorPlay(interior, state, view);
    glFinish();
}
