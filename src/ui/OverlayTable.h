#pragma once
// A table shown over the play view (the scores, the carried items): a
// tinted panel, texts in rows and the white bars under the headings and
// between the columns, laid out in window pixels (origin bottom left) so
// the layout is checked without drawing.
#include <string>
#include <vector>

#include "render/Texture.h"

struct BitmapFont;

struct TableText {
    std::string text;
    float x = 0.0f, y = 0.0f;
    float r = 1.0f, g = 1.0f, b = 1.0f;
};

struct TableBar {
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;  // opposite corners
};

struct OverlayTable {
    int width = 0, height = 0;  // the viewport the table covers
    std::vector<TableText> texts;
    std::vector<TableBar> bars;
};

// The panel and headings every table shares: the headings' texts at the
// top of the two columns and the bar under them, with the column bar at x
// `columnBarX`.
OverlayTable tableFrame(int W, int H, const std::string& left, const std::string& right, float columnBarX);

// Draws the table over whatever is drawn; leaves lighting off, depth test
// on and blending off as the overlay does. GL state only.
void drawOverlayTable(const OverlayTable& table, const BitmapFont& font, const TextureHandle& whiteBox);
