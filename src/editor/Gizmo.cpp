/*
 * Holds the gizmo's screen-space rules. projectGizmo places the centre and the three handle ends
 * in window pixels, and gizmoHoverLocks tests the pointer against them in a fixed priority.
 * gizmoDragStep turns the resulting locks, the pointer motion and the camera yaw into a step for
 * the selection.
 */
#include "editor/Gizmo.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kCentreReach = 5.0f;  // pixels
constexpr float kYHandleReach = 10.0f;
constexpr float kBoxMargin = 5.0f;

bool between(float v, float a, float b) { return v >= std::min(a, b) && v <= std::max(a, b); }

bool insideWidenedBox(const Vector3& a, const Vector3& b, float x, float c) {
    return x >= std::min(a.x, b.x) - kBoxMargin && x <= std::max(a.x, b.x) + kBoxMargin &&
           c >= std::min(a.y, b.y) - kBoxMargin && c <= std::max(a.y, b.y) + kBoxMargin;
}

}  // namespace

float gizmoHandleLength(const Vector3& eye, const Vector3& origin) {
    // The handle is 15% of the distance to the eye, but never below 0.01; an origin 100 units away
    // gets handles 15 long.
    return std::max(length(origin - eye) * 0.15f, 0.01f);
}

GizmoScreen projectGizmo(const EditorView& view, const Vector3& origin, float handleLength) {
    GizmoScreen g;
    // A point behind the eye lands nowhere the pointer can reach.
    const auto place = [&](const Vector3& p, Vector3& out) {
        if (!view.project(p, out)) out = {-1e6f, -1e6f, 0.0f};
    };
    place(origin, g.centre);
    place(origin + Vector3{handleLength, 0.0f, 0.0f}, g.xEnd);
    place(origin + Vector3{0.0f, handleLength, 0.0f}, g.yEnd);
    place(origin + Vector3{0.0f, 0.0f, handleLength}, g.zEnd);
    return g;
}

GizmoLocks gizmoHoverLocks(const GizmoScreen& g, float x, float c) {
    GizmoLocks locks;
    // The tests are exclusive and run in order, so at most one lock is set. The centre wins where
    // it overlaps a handle, and Y wins over X and Z. The Y test needs x within 10 pixels of the Y
    // end and c between the centre and the Y end.
    if (std::fabs(x - g.centre.x) <= kCentreReach && std::fabs(c - g.centre.y) <= kCentreReach) locks.free = 1;
    else if (std::fabs(x - g.yEnd.x) <= kYHandleReach && between(c, g.centre.y, g.yEnd.y)) locks.y = 1;
    else if (insideWidenedBox(g.centre, g.xEnd, x, c)) locks.x = 1;
    else if (insideWidenedBox(g.centre, g.zEnd, x, c)) locks.z = 1;
    return locks;
}

GizmoDragStep gizmoDragStep(const GizmoLocks& locks, int dx, int dy, float cameraYaw, bool onMap) {
    // One pixel of motion is worth 20 units, or 100 on the map: dx = 3 gives a = 60, or 300 on the
    // map.
    const int perPixel = onMap ? 100 : 20;
    // Only the x, y and z locks choose a kind here; a free lock alone leaves the kind at 0.
    GizmoDragStep step{0, dx * perPixel, dy * perPixel};
    if (locks.y) {
        step.kind = 2;
    } else if (locks.x) {
        step.kind = 1;
        // a is negated when cos(yaw) is not positive. Yaw 0 keeps it, while yaw pi flips it so
        // that dragging right still moves toward the camera's right.
        if (!(std::cos(cameraYaw) > 0.0f)) step.a = -step.a;
    } else if (locks.z) {
        step.kind = 3;
        // For Z, a is negated unless sin(yaw) is negative, which keeps Z motion tied to the
        // camera's side as the camera turns.
        if (!(std::sin(cameraYaw) < 0.0f)) step.a = -step.a;
    }
    return step;
}
