/*
 * Set-up entry points for the fixed GL state and the projections; each projection helper leaves
 * the modelview matrix current and reset to identity.
 */
#include "render/RendererSetup.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include "render/Lighting.h"

void setUpRendererState() { initRenderer(); }

void applyDefaultProjection(int width, int height) {
    // Clamping the height keeps the aspect ratio finite, e.g. 800 × 0 becomes 800 × 1, aspect 800.
    const int h = height > 0 ? height : 1;
    glViewport(0, 0, width, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, static_cast<double>(width) / static_cast<double>(h), 1.0, 5000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// Unlike applyDefaultProjection, this leaves the viewport untouched.
void setPerspective(float fovDegrees, int width, int height, float zNear, float zFar) {
    const int h = height > 0 ? height : 1;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(fovDegrees, static_cast<double>(width) / static_cast<double>(h), zNear, zFar);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void setOrthographic(int width, int height) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}
