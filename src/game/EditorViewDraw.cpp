// The editor view: the edited level from the editor camera, or the
// four-view layout with three orthographic wire views beside it, the
// rectangle being dragged out, and the overlay's messages over it all.
#include <GL/glew.h>
#include <GL/glu.h>

#include <cmath>

#include "editor/EditorInteriorDraw.h"
#include "editor/EditorPass.h"
#include "editor/EditorSpaceDraw.h"
#include "game/GameWorld.h"
#include "render/RendererSetup.h"

namespace editor_view_draw {

constexpr float kWireDepth = 3000.0f;
constexpr int kRectangleThreshold = 5;  // pixels: a smaller drag is a click

// The three wire views: the eye, where it looks, its up and the scale the
// level is drawn at. Upper left looks up from below, upper right along x,
// lower left along z. With a projection of the quarter's pixels from its
// lower left corner, the eyes put the world's origin at (100, 100),
// (100, 50) and (200, 200) of their quarters.
struct WireView {
    Vector3 eye, target, up, scale;
};
constexpr WireView kWireViews[3] = {
    {{-100, -200, -100}, {-100, 300, -100}, {0, 0, 1}, {0.5f, 1, 0.5f}},
    {{-200, -50, -100}, {300, -50, -100}, {0, 1, 0}, {1, 0.5f, 0.5f}},
    {{200, -200, -500}, {200, -200, 500}, {0, 1, 0}, {0.5f, 0.5f, 1}},
};

void drawEditedLevel(GameWorld& world, const EditorPass& pass) {
    if (world.editorScene().editsInterior) drawInteriorEditor(world.interior, pass);
    else drawSolarSystemEditor(world.solarSystem, pass);
}

// The outline from the press to the pointer, in the perspective view's
// pixels (which start at x0 in the four-view layout).
void drawSelectionRectangle(const EditorLevel& level, int x0, int width, int height) {
    if (!level.pressPending) return;
    const Vector3 a = level.pressPosition, b = level.dragPosition;
    if (std::fabs(a.x - b.x) <= kRectangleThreshold || std::fabs(a.y - b.y) <= kRectangleThreshold) return;
    glViewport(x0, 0, width, height);
    setOrthographic(width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
    glBegin(GL_LINE_LOOP);
    glVertex2f(a.x, a.y);
    glVertex2f(b.x, a.y);
    glVertex2f(b.x, b.y);
    glVertex2f(a.x, b.y);
    glEnd();
    glEnable(GL_DEPTH_TEST);
}

}  // namespace editor_view_draw

void GameWorld::drawEditorView() {
    using namespace editor_view_draw;
    const EditorScene scene = editorScene();
    const int W = viewportWidth, H = viewportHeight;
    EditorPass pass;
    pass.art = &editorArt;
    pass.onMap = scene.onMap;
    pass.eye = editor.camera.position;
    pass.interiorArt = &spaceView.cockpit.draw;

    int viewX = 0, viewW = W, viewH = H;
    if (fourViews) {
        viewX = W / 2;
        viewW = W / 2;
        viewH = H / 2;
        const int places[3][2] = {{0, H / 2}, {W / 2, H / 2}, {0, 0}};
        EditorPass wire = pass;
        wire.wire = true;
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        for (int i = 0; i < 3; ++i) {
            glViewport(places[i][0], places[i][1], W / 2, H / 2);
            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
            glOrtho(0, W / 2, 0, H / 2, -kWireDepth, kWireDepth);
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            const WireView& v = kWireViews[i];
            gluLookAt(v.eye.x, v.eye.y, v.eye.z, v.target.x, v.target.y, v.target.z, v.up.x, v.up.y, v.up.z);
            glScalef(v.scale.x, v.scale.y, v.scale.z);
            drawEditedLevel(*this, wire);
        }
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glViewport(viewX, 0, viewW, viewH);
    // The aspect of the whole canvas: a quarter has the same.
    setPerspective(FOV, W, H, EditorCamera::kNear, EditorCamera::kFar);
    const CameraView eye = editorCameraView(editor.camera);
    gluLookAt(eye.eye.x, eye.eye.y, eye.eye.z, eye.target.x, eye.target.y, eye.target.z, eye.up.x, eye.up.y,
              eye.up.z);
    drawEditedLevel(*this, pass);
    drawSelectionRectangle(scene.level(), viewX, viewW, viewH);
    glViewport(0, 0, W, H);
}
