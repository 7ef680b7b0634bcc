// Loading the cameras into GL and projecting through its matrices.
#include <GL/glew.h>
#include <GL/glu.h>

#include <cmath>

#include "space/CameraDraw.h"
#include "space/Ship.h"

namespace {

// A snapshot of the GL matrices and viewport that the GLU project and unproject calls need.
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

// Used as the modelview in lookModeNoseMark, so that unprojecting yields eye-space coordinates.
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

// Projects a point far along the nose to the window and unprojects it at depth 0 into eye space.
// It then scales by -1/z onto the plane z = -1, one unit ahead of the eye.
NoseMark lookModeNoseMark(const Ship& ship, int mouseType) {
    NoseMark result;
    if (mouseType != 1) return result;
    const Matrices m = current();
    const Vector3 nose = projectToWindow(ship.position + ship.forward * 5000.0f);
    GLdouble ex = 0, ey = 0, ez = 0;
    gluUnProject(nose.x, nose.y, 0.0, kIdentity, m.projection, m.viewport, &ex, &ey, &ez);
    // Guards the division; if z is nearly 0, the mark stays at (0, 0).
    if (std::fabs(ez) > 1e-9) {
        result.noseX = static_cast<float>(-ex / ez);
        result.noseY = static_cast<float>(-ey / ez);
    }
    return result;
}
