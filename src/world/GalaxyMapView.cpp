#include "world/GalaxyMapView.h"

#include <cmath>

GalaxyMapFrame galaxyMapFrame(const GalaxyMapView& view) {
    const float w = static_cast<float>(view.width), h = static_cast<float>(view.height);
    GalaxyMapFrame f;
    if (view.large) {
        f.outer = 0.01f;
        f.inner = 0.02f;
    } else {
        f.outer = 0.26f;
        f.inner = 0.27f;
        f.offsetX = 0.25f * w;
        f.offsetY = -0.25f * h;
    }
    f.left = f.inner * w + f.offsetX;
    f.bottom = f.inner * h + f.offsetY;
    f.width = (1.0f - 2.0f * f.inner) * w;
    f.height = (1.0f - 2.0f * f.inner) * h;
    return f;
}

// The drawing squeezes the whole viewport into the inner rectangle, centred,
// panned by the offset and with map units scaled by the viewport height;
// the squeeze is the same share across and up, height / viewport height.
MapPoint projectGalaxyPoint(const GalaxyMapView& view, const Vector3& p) {
    const GalaxyMapFrame f = galaxyMapFrame(view);
    const float squeeze = view.height > 0 ? f.height / static_cast<float>(view.height) : 0.0f;
    return {f.left + f.width / 2 + squeeze * static_cast<float>(view.offsetX) + f.height * p.x,
            f.bottom + f.height / 2 + squeeze * static_cast<float>(view.offsetY) + f.height * p.y};
}

float galaxyHoverRadius(const GalaxyMapView& view, float size) {
    return size * (view.large ? 1.0f : 0.5f) * galaxyMapFrame(view).height;
}

bool pointerOverNode(const GalaxyMapView& view, const Vector3& p, float size, int pointerX, int pointerY) {
    const MapPoint c = projectGalaxyPoint(view, p);
    const float dx = static_cast<float>(pointerX) - c.x;
    const float dy = static_cast<float>(view.height - pointerY) - c.y;
    return std::sqrt(dx * dx + dy * dy) < galaxyHoverRadius(view, size);
}
