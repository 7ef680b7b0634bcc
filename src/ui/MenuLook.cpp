/*
 * Turns a widget's state into drawing parameters without touching GL. The fade alpha comes from
 * how far the widget is from its target height. Box and caption colours are chosen by selection,
 * hover and the Disabled id. Caption and text-box value positions are given in pixels, with text
 * scale tied to canvas height. MenuItemDraw.cpp calls these functions each time a widget is drawn.
 */
#include "ui/MenuLook.h"

#include <algorithm>

#include "ui/MenuIds.h"
#include "ui/MenuItem.h"

namespace {

// Caption size: 18 pixels per font unit on a 650-pixel-high canvas.
constexpr float kCaptionScale = 18.0f / 650.0f;
// Value text is smaller than captions. On a 650-pixel canvas it is about 13.8 pixels per font unit
// against 18.
constexpr float kValueTextScale = 18.0f / 850.0f;
// Captions are shifted left by their length over this many characters a canvas width.
constexpr float kCharactersPerWidth = 95.0f;
constexpr size_t kConnectingLength = 10;  // "Connecting" without its dots

// A distance of 0.2 of the canvas height already gives a full step of 1.
float fadeRate(float distance) { return 5.0f * distance; }

}  // namespace

float widgetAlpha(const MenuItem& item, int transition) {
    float alpha = 1.0f;
    // When leaving with targetY - y = 0.1, alpha is 0.5. For entering, y - targetY = 0.1 also
    // gives 0.5.
    if (transition == -1) alpha = std::min(fadeRate(item.targetY - item.y), 1.0f);
    else if (transition == 1) alpha = 1.0f - std::max(fadeRate(item.y - item.targetY), 0.0f);
    return std::clamp(alpha, 0.0f, 1.0f);
}

MenuColour buttonBoxColour(const MenuItem& item, float alpha) {
    if (item.selected) return {1, 1, 0, 1};
    // Selection outranks hover. A hovered or disabled box uses a fixed 0.9 opacity that ignores
    // the fade.
    if (item.hovered || item.id == menu::Disabled) return {0.5f, 0.5f, 0.5f, 0.9f};
    return {1, 1, 1, alpha};
}

MenuColour buttonCaptionColour(const MenuItem& item, float alpha, int transition) {
    if (item.selected) return {1, 1, 0, 1};
    if (transition == -1) return {0.5f, 1, 0.5f, alpha};
    if (item.hovered || item.id == menu::Disabled) return {0.2f, 0.5f, 0.2f, 1};
    return {0.5f, 1, 0.5f, 1};
}

MenuColour plainBoxColour(float alpha) { return {1, 1, 1, alpha}; }

MenuColour plainCaptionColour(float alpha, int transition) { return {0.5f, 1, 0.5f, transition == -1 ? alpha : 1.0f}; }

MenuColour knobColour(const MenuItem& item, float alpha) {
    if (item.hovered) return {0.5f, 0.5f, 0.5f, alpha};
    return {1, 1, 1, alpha};
}

TextPlacement captionPlacement(const MenuItem& item, int W, int H) {
    // "Connecting..." is shifted as if it had 10 characters, so adding or dropping dots does not
    // move it.
    const size_t n = item.label.find("Connecting") != std::string::npos ? kConnectingLength : item.label.size();
    TextPlacement p;
    // For example, "Options" (7 characters) at x 0.5 lands at 0.5 - 7/95 ≈ 0.426, about 341 pixels
    // on an 800-pixel canvas.
    p.x = static_cast<float>(W) * (item.x - static_cast<float>(n) / kCharactersPerWidth);
    p.y = static_cast<float>(H) * (item.y + 0.02f);
    p.scale = kCaptionScale * static_cast<float>(H);
    return p;
}

TextPlacement textBoxValuePlacement(const MenuItem& item, int W, int H) {
    TextPlacement p;
    p.x = static_cast<float>(W) * (item.x + item.halfWidth + 0.03f);
    p.y = static_cast<float>(H) * (item.y + 0.01f);
    p.scale = kValueTextScale * static_cast<float>(H);
    return p;
}
