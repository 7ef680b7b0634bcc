#pragma once
// How widgets look: fade, colours and where captions go. Kept apart from
// the GL drawing so the rules can be checked without a context.
#include <string>

class MenuItem;

struct MenuColour {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const MenuColour&) const = default;
};

// Fade of a widget: while leaving (transition -1) it fades as it nears the
// rest height, while entering it fades in as it nears its place; the first
// screen (transition 0) is opaque. Always within 0..1.
float widgetAlpha(const MenuItem& item, int transition);

// Buttons: yellow when selected, grey when hovered or disabled.
MenuColour buttonBoxColour(const MenuItem& item, float alpha);
MenuColour buttonCaptionColour(const MenuItem& item, float alpha, int transition);
// Check boxes, sliders and text boxes.
MenuColour plainBoxColour(float alpha);
MenuColour plainCaptionColour(float alpha, int transition);
// A slider's knob: grey while hovered.
MenuColour knobColour(const MenuItem& item, float alpha);

// Where a caption is drawn (the top-left of its first glyph, pixels) and its
// scale. Captions are roughly centred by their length; "Connecting" keeps
// its place while its dots come and go.
struct TextPlacement {
    float x = 0, y = 0, scale = 1;
};
TextPlacement captionPlacement(const MenuItem& item, int W, int H);
// A text box's contents, right of its box inside the value box.
TextPlacement textBoxValuePlacement(const MenuItem& item, int W, int H);

// The caret shows for 15 frames, then hides for 15.
constexpr bool caretVisible(int blinkCounter) { return blinkCounter % 30 > 14; }
