#pragma once
// The editor's perspective view as plain numbers: what OpenGL's lookAt and
// perspective would make of the editor camera, so picking, the rectangle and
// the gizmo run without a context and agree with what is drawn.
#include "editor/EditorCamera.h"
#include "math/Vector3.h"

class EditorView {
public:
    EditorView(const EditorCamera& camera, float fovDegrees, int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    const Vector3& eye() const { return eye_; }
    const Vector3& forward() const { return forward_; }

    // Window x, y (pixels, origin bottom left) and depth 0..1 of a world
    // point; false for a point at or behind the eye.
    bool project(const Vector3& point, Vector3& window) const;
    // The world point at window x, y and depth z (0 near plane, 1 far plane).
    Vector3 unproject(float x, float y, float z) const;
    // The pick ray through the window point (x, y) (origin top left, as the
    // pointer reports it): start on the near plane, end on the far plane.
    void pickRay(int x, int y, Vector3& start, Vector3& end) const;

private:
    Vector3 eye_, forward_, side_, up_;
    float focal_ = 1.0f, aspect_ = 1.0f;
    int width_ = 1, height_ = 1;
};
