/*
 * Builds the heading frame every overlay table shares as plain data: two heading texts, a bar
 * under them and a column bar, all placed down from the viewport's top.
 */
#include "ui/OverlayTable.h"

namespace {
constexpr float kTableLeftColumnX = 250.0f, kTableRightColumnX = 500.0f;
constexpr float kTableHeadingDrop = 30.0f;
}  // namespace

OverlayTable tableFrame(int W, int H, const std::string& left, const std::string& right, float columnBarX) {
    OverlayTable t;
    t.width = W;
    t.height = H;
    const float h = static_cast<float>(H);
    t.texts.push_back({left, kTableLeftColumnX, h - kTableHeadingDrop});
    t.texts.push_back({right, kTableRightColumnX, h - kTableHeadingDrop});
    t.bars.push_back({250.0f, h - 45.0f, 600.0f, h - 50.0f});
    // The column bar is 5 pixels wide and runs from the heading bar's bottom edge down to y 250;
    // with H 600 that is y 555 to 250.
    t.bars.push_back({columnBarX, h - 45.0f, columnBarX + 5.0f, 250.0f});
    return t;
}
