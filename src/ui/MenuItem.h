#pragma once
// The widgets of the in-game menu. Everything is placed in fractions of the
// canvas: x from 0 (left) to 1 (right), y from 0 (bottom) to 1 (top), so the
// menu scales with the window. Pointer positions arrive in pixels with the
// origin at the bottom-left.
#include <cstdint>
#include <memory>
#include <string>

#include "math/Vector3.h"

struct BitmapFont;

enum MenuKind : int32_t {
    MenuKindButton = 1,
    MenuKindTextBox = 2,
    MenuKindCheckBox = 3,
    MenuKindSlider = 4,
};

class MenuItem {
public:
    // Captions and texts are kept to this many characters, however long the
    // file line or the formatted value that fills them.
    static constexpr size_t kTextCapacity = 254;
    // Widgets slide in from, and leave towards, this height.
    static constexpr float kRestY = 0.6f;
    // Easing factor per frame, and how close counts as arrived (fraction of height).
    static constexpr float kEasing = 1.3f;
    static constexpr float kArrivedWithin = 0.01f;

    virtual ~MenuItem() = default;

    // Sets `hovered` (and a text box's value-box flag) for pointer (px, py)
    // on a canvas of W x H pixels.
    virtual void hitTest(float px, float py, int W, int H);
    // Draws the widget; `transition` is MenuSystem's (-1 leaving, 1 shown, 0 first screen).
    virtual void draw(int W, int H, const BitmapFont* font, int transition);
    // One easing step of `y` towards `targetY`.
    virtual void animate();
    // Lets go of the pointer: what a widget does while it is not where the
    // player sees it.
    void dropPointer() {
        hovered = false;
        valueBoxHovered = false;
    }

    void setLabel(const std::string& caption) { label = caption.substr(0, kTextCapacity); }
    void setText(const std::string& contents) { text = contents.substr(0, kTextCapacity); }

    // True when pixel row py lies strictly inside the widget's band.
    bool inBand(float py, int H) const;
    // The box test shared by the hit tests (strict inequalities).
    bool insideBox(float px, float py, int W, int H) const;

    Vector3 colour{0.5f, 1.0f, 0.5f};  // a text box's value colour
    float halfWidth = 0, halfHeight = 0;  // fractions of canvas width and height
    float x = 0;        // centre, fraction of width
    float y = 0;        // current centre, fraction of height
    float targetY = 0;  // where the widget is going
    int32_t kind = MenuKindButton;
    std::string label;  // caption
    std::string text;   // a text box's contents; screens may preset it
    bool hovered = false;
    bool valueBoxHovered = false;  // text box: the pointer is over the value box
    int32_t id = 0;                // action id (see MenuIds.h)
    float value = 0;               // slider position, 0..1
    bool focused = false;          // text box: receives typed characters
    bool arrived = false;          // y came within kArrivedWithin of targetY (placed at once counts)
    bool selected = false;         // radio selection of id-15 entries
    std::unique_ptr<MenuItem> next;  // the next widget of the screen

protected:
    MenuItem() = default;
};

class MenuButton : public MenuItem {
public:
    void draw(int W, int H, const BitmapFont* font, int transition) override;
};

class MenuTextBox : public MenuItem {
public:
    // Up to this many characters can be typed into a box (presets may be longer).
    static constexpr size_t kTypedCapacity = 17;

    void hitTest(float px, float py, int W, int H) override;
    void draw(int W, int H, const BitmapFont* font, int transition) override;

    // The value box right of the caption box, in pixels.
    float valueBoxLeft(int W) const { return (x + halfWidth + 0.02f) * static_cast<float>(W); }
    float valueBoxRight(int W) const { return (x + halfWidth + 0.37f) * static_cast<float>(W); }

    int32_t blinkCounter = 0;  // caret blink, counts up once per drawn frame
};

class MenuCheckBox : public MenuItem {
public:
    void draw(int W, int H, const BitmapFont* font, int transition) override;
};

class MenuSlider : public MenuItem {
public:
    void hitTest(float px, float py, int W, int H) override;
    void draw(int W, int H, const BitmapFont* font, int transition) override;
};

// The slider track of a widget: it starts 10 pixels right of the box and is
// 0.45 of the canvas width long. Any widget has one, which is how the five
// slider ids drag by their track whatever their kind.
struct SliderTrack {
    static constexpr float kGapPixels = 10.0f;
    static constexpr float kLengthFraction = 0.45f;  // of canvas width
    static constexpr float kKnobHalfWidthFraction = 0.01f;

    float start = 0;   // pixels
    float length = 0;  // pixels

    static SliderTrack of(const MenuItem& item, int W);
    float knobCentre(float value) const { return start + value * length; }
    // Strictly inside the track span.
    bool spans(float px) const { return px > start && px < start + length; }
    // Position along the track, clamped to 0..1.
    float valueAt(float px) const;
};

// Makes a widget of the given kind (an unknown kind makes a button).
std::unique_ptr<MenuItem> makeMenuItem(int32_t kind);
