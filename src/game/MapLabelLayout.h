#pragma once
// Where the names on the campaign map go: beside their node, inside the
// window, clear of one another and of the other nodes' markers. Window
// pixels, origin bottom left. Apart from OpenGL so it can be checked alone.
#include <vector>

struct LabelRect {
    float left = 0, bottom = 0, right = 0, top = 0;
    float width() const { return right - left; }
    float height() const { return top - bottom; }
};

struct LabelRequest {
    float x = 0, y = 0;           // the node's window point
    float width = 0, height = 0;  // the label's box
};

// One box per request, in request order; earlier requests get the better
// places. `markers` are the window points of every node, kept clear by
// `markerRadius`.
std::vector<LabelRect> layoutLabels(const std::vector<LabelRequest>& requests, const std::vector<LabelRequest>& markers,
                                    float markerRadius, int windowWidth, int windowHeight);

// The area two boxes share.
float overlapArea(const LabelRect& a, const LabelRect& b);
