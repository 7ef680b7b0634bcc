#pragma once
// The gizmo's rules apart from its drawing: which handle the pointer is
// over, from the gizmo's points projected to the window, and what a drag
// step on that handle asks of the selection.
#include <cstdint>

#include "editor/EditorView.h"
#include "math/Vector3.h"

// The projected centre and handle ends, window pixels with y up.
struct GizmoScreen {
    Vector3 centre, xEnd, yEnd, zEnd;
};

struct GizmoLocks {
    uint8_t x = 0, y = 0, z = 0, free = 0;
    bool any() const { return x || y || z; }
};

// Handles grow with the distance from the eye so they keep their size on
// the screen; the drawing scales its unit handles by the same length.
float gizmoHandleLength(const Vector3& eye, const Vector3& origin);
GizmoScreen projectGizmo(const EditorView& view, const Vector3& origin, float handleLength);

// The handle under the window point (x, c), c counted from the bottom:
// the centre (5 pixels), then the Y handle (10 pixels either side), then
// the boxes of the X and the Z handle widened by 5 pixels.
GizmoLocks gizmoHoverLocks(const GizmoScreen& gizmo, float x, float c);

// One drag step: the kind of drag (1 x, 2 y, 3 z) and the two amounts, 20
// per pixel (100 on the mission map). The X and Z handles follow the
// camera's side, so dragging right moves right whichever way it faces.
struct GizmoDragStep {
    int kind = 0;  // 0: no handle held, nothing moves
    int a = 0, b = 0;
};
GizmoDragStep gizmoDragStep(const GizmoLocks& locks, int dx, int dy, float cameraYaw, bool onMap);
