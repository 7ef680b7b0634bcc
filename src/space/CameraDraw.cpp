// Loading the cameras into GL and projecting through its matrices.
#include <GL/glew.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "space/CameraDraw.h"
#include "space/Ship.h"

namespace {

struct Matrices {
    GLdouble modelView[16], projection[16];
    GLint viewport[4];
};

Matrices current() {
    Matrices m{};
    glGetDoublev(GL_MODELVIEW_MATRIX, m.modelView);
    glGetDoublev(GL_PROJECTION_MATRIX, m.projection);
    glGetIntegerv(GL_VIEWPORT, m.viewport);
    return m;
}

const GLdouble kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

}  // namespace

void applyCameraView(const CameraView& v) {
    gluLookAt(v.eye.x, v.eye.y, v.eye.z, v.target.x, v.target.y, v.target.z, v.up.x, v.up.y, v.up.z);
}

CameraView applyChaseCamera(const Ship& ship, const Vector3& direction) {
    const CameraView view = chaseView(ship, direction);
    applyCameraView(view);
    return view;
}

Vector3 projectToWindow(const Vector3& p) {
    const Matrices m = current();
    GLdouble x = 0, y = 0, z = 0;
    gluProject(p.x, p.y, p.z, m.modelView, m.projection, m.viewport, &x, &y, &z);
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

Vector3 unprojectAtDepth(float x, float y) {
    const Matrices m = current();
    // A pointer beyond the window must not read outside the frame buffer.
    const int px = std::clamp(static_cast<int>(x), m.viewport[0], m.viewport[0] + std::max(m.viewport[2] - 1, 0));
    const int py = std::clamp(static_cast<int>(y), m.viewport[1], m.viewport[1] + std::max(m.viewport[3] - 1, 0));
    GLfloat depth = 1.0f;
    glReadPixels(px, py, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    GLdouble wx = 0, wy = 0, wz = 0;
    gluUnProject(px, py, depth, m.modelView, m.projection, m.viewport, &wx, &wy, &wz);
    return {static_cast<float>(wx), static_cast<float>(wy), static_cast<float>(wz)};
}

AimResult updateAimPoint(const Ship& ship, float pointerX, float pointerY, int mouseType) {
    AimResult result;
    const Matrices m = current();
    GLdouble wx = 0, wy = 0, wz = 0;
    gluProject(pointerX, pointerY, -1.0, kIdentity, m.projection, m.viewport, &wx, &wy, &wz);
    result.aimPoint = unprojectAtDepth(static_cast<float>(wx), static_cast<float>(wy));
    if (mouseType == 1) {
        const Vector3 nose = projectToWindow(ship.position + ship.forward * 5000.0f);
        GLdouble ex = 0, ey = 0, ez = 0;
        gluUnProject(nose.x, nose.y, 0.0, kIdentity, m.projection, m.viewport, &ex, &ey, &ez);
        if (std::fabs(ez) > 1e-9) {
            result.noseX = static_cast<float>(-ex / ez);
            result.noseY = static_cast<float>(-ey / ez);
        }
    }
    return result;
}
