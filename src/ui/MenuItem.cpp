// Widget rules: hit tests and the easing of their height. Drawing is in
// MenuItemDraw.cpp.
#include "ui/MenuItem.h"

#include <algorithm>
#include <cmath>

#include "ui/MenuIds.h"

namespace {
float px(float fraction, int size) { return fraction * static_cast<float>(size); }
}  // namespace

// The test is strict. With y 0.5, halfHeight 0.04 and H 600, only rows strictly between 276 and
// 324 count.
bool MenuItem::inBand(float py, int H) const { return std::fabs(py - px(y, H)) < px(halfHeight, H); }

bool MenuItem::insideBox(float pointerX, float pointerY, int W, int H) const {
    return std::fabs(pointerX - px(x, W)) < px(halfWidth, W) && inBand(pointerY, H);
}

void MenuItem::hitTest(float pointerX, float pointerY, int W, int H) {
    // Labels and disabled entries stay unhovered even with the pointer over them.
    hovered = !menu::isNeverHoveredId(id) && insideBox(pointerX, pointerY, W, H);
}

void MenuItem::draw(int, int, const BitmapFont*, int) {}

void MenuItem::animate() {
    y = approach(y, targetY, kEasing);
    if (std::fabs(y - targetY) < kArrivedWithin) arrived = true;
}

void MenuTextBox::hitTest(float pointerX, float pointerY, int W, int H) {
    hovered = insideBox(pointerX, pointerY, W, H);
    // The value box has its own horizontal span but shares the widget's vertical band, so both
    // flags can be true at once.
    valueBoxHovered = pointerX > valueBoxLeft(W) && pointerX < valueBoxRight(W) && inBand(pointerY, H);
    // The value 15 falls in caretVisible's shown half (15 % 30 = 15 > 14).
    if ((hovered || valueBoxHovered) && !focused) blinkCounter = 15;
}

void MenuSlider::hitTest(float pointerX, float pointerY, int W, int H) {
    // A slider counts as hovered only near its knob, not over its caption box.
    const SliderTrack track = SliderTrack::of(*this, W);
    hovered = std::fabs(pointerX - track.knobCentre(value)) < px(SliderTrack::kKnobHalfWidthFraction, W) &&
              inBand(pointerY, H);
}

SliderTrack SliderTrack::of(const MenuItem& item, int W) {
    SliderTrack track;
    // The track begins at the box's right edge in pixels plus a 10-pixel gap.
    track.start = px(item.x + item.halfWidth, W) + kGapPixels;
    track.length = px(kLengthFraction, W);
    return track;
}

float SliderTrack::valueAt(float pointerX) const {
    // A zero or negative length (for example W of 0) returns 0 instead of dividing by it.
    if (length <= 0) return 0;
    return std::clamp((pointerX - start) / length, 0.0f, 1.0f);
}

std::unique_ptr<MenuItem> makeMenuItem(int32_t kind) {
    std::unique_ptr<MenuItem> item;
    switch (kind) {
        case MenuKindTextBox: item = std::make_unique<MenuTextBox>(); break;
        case MenuKindCheckBox: item = std::make_unique<MenuCheckBox>(); break;
        case MenuKindSlider: item = std::make_unique<MenuSlider>(); break;
        // The kind is overwritten so the field matches the button actually made.
        default: item = std::make_unique<MenuButton>(); kind = MenuKindButton; break;
    }
    item->kind = kind;
    return item;
}
