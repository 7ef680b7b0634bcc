// The editor picks without a GL context; its view must be the one OpenGL
// draws with. A small square drawn through lookAt and perspective lands on
// the pixel the editor projects it to, and the pick ray through that pixel
// is the one gluUnProject gives.
#include <GL/glew.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include "editor/EditorView.h"
#include "support/GlFixture.h"

namespace {

class EditorViewGl : public GlTest {
protected:
    void setEditorMatrices(const EditorCamera& camera, float fov) {
        glViewport(0, 0, kWidth, kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(fov, static_cast<double>(kWidth) / kHeight, EditorCamera::kNear, EditorCamera::kFar);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        const CameraView v = editorCameraView(camera);
        gluLookAt(v.eye.x, v.eye.y, v.eye.z, v.target.x, v.target.y, v.target.z, v.up.x, v.up.y, v.up.z);
    }
};

TEST_F(EditorViewGl, ThePickedPixelIsWhereGlDrawsAndTheRayIsGlsOwn) {
    EditorCamera camera;
    camera.position = {10, 5, -20};
    camera.yaw = 0.6f;
    camera.pitch = -0.3f;
    const float fov = 45.0f;
    const EditorView view(camera, fov, kWidth, kHeight);
    const Vector3 target = camera.position + editorLookDirection(camera) * 40.0f + Vector3{3, 2, 0};

    clear(0, 0, 0);
    setEditorMatrices(camera, fov);
    glColor3f(1, 0, 0);
    glBegin(GL_QUADS);  // a square of side 0.4 facing about the camera
    glVertex3f(target.x - 0.2f, target.y - 0.2f, target.z);
    glVertex3f(target.x + 0.2f, target.y - 0.2f, target.z);
    glVertex3f(target.x + 0.2f, target.y + 0.2f, target.z);
    glVertex3f(target.x - 0.2f, target.y + 0.2f, target.z);
    glEnd();

    Vector3 at;
    ASSERT_TRUE(view.project(target, at));
    EXPECT_EQ(readPixel(static_cast<int>(at.x), static_cast<int>(at.y)), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(readPixel(static_cast<int>(at.x) + 12, static_cast<int>(at.y)), (Rgba{0, 0, 0, 255}));

    GLdouble model[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The pointer reports y from the top; the ray runs from the near plane to the far one.
    const int px = static_cast<int>(at.x), py = kHeight - static_cast<int>(at.y);
    Vector3 start, end;
    view.pickRay(px, py, start, end);
    for (const auto& [depth, mine] : {std::pair{0.0, start}, std::pair{1.0, end}}) {
        GLdouble x = 0, y = 0, z = 0;
        ASSERT_TRUE(gluUnProject(px, kHeight - py, depth, model, projection, viewport, &x, &y, &z));
        const float tolerance = depth == 0.0 ? 1e-3f : 2.0f;  // the far plane is 5000 away
        EXPECT_NEAR(mine.x, x, tolerance);
        EXPECT_NEAR(mine.y, y, tolerance);
        EXPECT_NEAR(mine.z, z, tolerance);
    }
    EXPECT_EQ(takeGlError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
