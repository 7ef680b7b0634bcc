/*
 * Computes the editor camera's view basis once per construction and maps points between world
 * space and window pixels. The constructor derives forward, side and up vectors, a focal factor
 * and the aspect ratio. project goes from world to window with OpenGL-style perspective depth.
 * unproject inverts that mapping for a given depth, and pickRay uses it at the near and far
 * depths.
 */
#include "editor/EditorView.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kNear = EditorCamera::kNear, kFar = EditorCamera::kFar;
}

EditorView::EditorView(const EditorCamera& camera, float fovDegrees, int width, int height)
    : eye_(camera.position), width_(std::max(width, 1)), height_(std::max(height, 1)) {
    forward_ = editorLookDirection(camera);
    side_ = normalised(cross(forward_, Vector3{0.0f, 1.0f, 0.0f}));
    up_ = cross(side_, forward_);
    // The focal factor is 1 / tan(fov / 2): a 90 degree field gives 1, and narrower fields give
    // larger values.
    focal_ = 1.0f / std::tan(fovDegrees * 3.14159265f / 360.0f);
    aspect_ = static_cast<float>(width_) / static_cast<float>(height_);
}

bool EditorView::project(const Vector3& point, Vector3& window) const {
    const Vector3 d = point - eye_;
    const float w = dot(d, forward_);
    // Written as !(w > 0) so that a NaN distance is rejected along with points at or behind the
    // eye.
    if (!(w > 0.0f)) return false;
    const float x = focal_ / aspect_ * dot(d, side_) / w;
    const float y = focal_ * dot(d, up_) / w;
    // The standard perspective depth in -1..1, with w being the distance along the view. w = kNear
    // gives -1 (window depth 0) and w = kFar gives 1 (window depth 1).
    const float z = ((kFar + kNear) * w - 2.0f * kFar * kNear) / ((kFar - kNear) * w);
    window = {(x + 1.0f) * 0.5f * static_cast<float>(width_), (y + 1.0f) * 0.5f * static_cast<float>(height_),
              (z + 1.0f) * 0.5f};
    return true;
}

Vector3 EditorView::unproject(float x, float y, float z) const {
    const float nx = 2.0f * x / static_cast<float>(width_) - 1.0f;
    const float ny = 2.0f * y / static_cast<float>(height_) - 1.0f;
    const float nz = 2.0f * z - 1.0f;
    // The distance along the view that the depth stands for.
    const float w = 2.0f * kFar * kNear / ((kFar + kNear) - nz * (kFar - kNear));
    // Undoes project's scaling: the x offset is multiplied back by aspect / focal and the y offset
    // by 1 / focal, each at distance w.
    return eye_ + forward_ * w + side_ * (nx * aspect_ / focal_ * w) + up_ * (ny / focal_ * w);
}

void EditorView::pickRay(int x, int y, Vector3& start, Vector3& end) const {
    // The pointer's y counts from the top, while unproject expects y counting up from the bottom.
    const float fx = static_cast<float>(x), fy = static_cast<float>(height_ - y);
    start = unproject(fx, fy, 0.0f);
    end = unproject(fx, fy, 1.0f);
}
