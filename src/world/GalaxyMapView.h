#pragma once
// Where the galaxy map sits in the window and where its nodes land: the
// one geometry that both drawing and the hover test use, so a node is
// picked exactly where it is seen.
#include <cstdint>

#include "math/Vector3.h"

struct GalaxyMapView {
    int width = 0, height = 0;  // the viewport, pixels
    bool large = false;         // the large map over the whole view, else the small corner map
    int32_t offsetX = 0, offsetY = 0;  // the map's pan (the virtual cursor), pixels
};

struct GalaxyMapFrame {
    float outer = 0.0f, inner = 0.0f;  // margins as shares of the viewport
    float offsetX = 0.0f, offsetY = 0.0f;  // pixels; the small map sits in the lower right quarter
    float left = 0.0f, bottom = 0.0f, width = 0.0f, height = 0.0f;  // the inner rectangle, pixels, origin bottom-left
};

GalaxyMapFrame galaxyMapFrame(const GalaxyMapView& view);

// A map position's centre in the window, pixels, origin bottom-left.
struct MapPoint {
    float x = 0.0f, y = 0.0f;
};
MapPoint projectGalaxyPoint(const GalaxyMapView& view, const Vector3& mapPosition);

// The radius, in pixels, within which the pointer is over a node of `size`:
// on the small map half the drawn radius, so its crowded marks are told apart.
float galaxyHoverRadius(const GalaxyMapView& view, float size);

// Whether the pointer (window pixels, origin top-left) is over a node.
bool pointerOverNode(const GalaxyMapView& view, const Vector3& mapPosition, float size, int pointerX, int pointerY);
