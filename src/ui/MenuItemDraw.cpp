// Drawing of the four widget kinds, in an orthographic projection of the
// canvas in pixels. The menu bar texture is bound when a widget starts
// drawing; quads come first, texts last (each text leaves blending off).
#include <GL/glew.h>

#include "render/BitmapFont.h"
#include "render/TextLabel.h"
#include "ui/MenuItem.h"
#include "ui/MenuLook.h"

namespace {

// The outline of a text box's value box, brighter than its faint fill.
constexpr float kOutlineAlpha = 0.8f;
constexpr float kValueFillAlpha = 0.1f;
// On an 800-pixel canvas the knob is 16 pixels wide, reaching 8 pixels either side of its centre.
constexpr float kKnobWidthFraction = 0.02f;  // of canvas width

void setColour(const MenuColour& c) { glColor4f(c.r, c.g, c.b, c.a); }

// The whole texture is stretched over the rectangle, with corners going counterclockwise from
// bottom-left in y-up pixel space.
void texturedQuad(float x0, float y0, float x1, float y1) {
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0); glVertex2f(x0, y0);
    glTexCoord2f(1, 0); glVertex2f(x1, y0);
    glTexCoord2f(1, 1); glVertex2f(x1, y1);
    glTexCoord2f(0, 1); glVertex2f(x0, y1);
    glEnd();
}

// The box spans centre ± half extents scaled to pixels. With x 0.5 and halfWidth 0.15 on W 800, it
// runs from 280 to 520.
void drawBox(const MenuItem& item, int W, int H, const MenuColour& colour) {
    const float w = static_cast<float>(W), h = static_cast<float>(H);
    setColour(colour);
    texturedQuad((item.x - item.halfWidth) * w, (item.y - item.halfHeight) * h, (item.x + item.halfWidth) * w,
                 (item.y + item.halfHeight) * h);
}

void drawString(const BitmapFont* font, const std::string& text, const TextPlacement& at, const MenuColour& c) {
    // With no font or an empty string nothing is drawn, so a blank caption leaves just the box.
    if (font == nullptr || text.empty()) return;
    drawLabel(*font, text, at.x, at.y, 0, at.scale, c.r, c.g, c.b, c.a);
}

void drawCaption(const MenuItem& item, int W, int H, const BitmapFont* font, const MenuColour& colour) {
    drawString(font, item.label, captionPlacement(item, W, H), colour);
}

}  // namespace

void MenuButton::draw(int W, int H, const BitmapFont* font, int transition) {
    // The fade is computed once and shared by the box and the caption.
    const float alpha = widgetAlpha(*this, transition);
    drawBox(*this, W, H, buttonBoxColour(*this, alpha));
    drawCaption(*this, W, H, font, buttonCaptionColour(*this, alpha, transition));
}

void MenuCheckBox::draw(int W, int H, const BitmapFont* font, int transition) {
    const float alpha = widgetAlpha(*this, transition);
    drawBox(*this, W, H, plainBoxColour(alpha));
    drawCaption(*this, W, H, font, plainCaptionColour(alpha, transition));
}

void MenuSlider::draw(int W, int H, const BitmapFont* font, int transition) {
    const float alpha = widgetAlpha(*this, transition);
    const float h = static_cast<float>(H);
    drawBox(*this, W, H, plainBoxColour(alpha));

    const SliderTrack track = SliderTrack::of(*this, W);
    setColour(plainBoxColour(alpha));
    // The track is a thinner band, reaching only halfHeight / 2 above and below the widget's
    // centre.
    texturedQuad(track.start, (y - halfHeight / 2) * h, track.start + track.length, (y + halfHeight / 2) * h);

    // The knob spans the full widget height, standing out above and below the track.
    const float knob = track.knobCentre(value), knobHalf = kKnobWidthFraction * static_cast<float>(W) / 2;
    setColour(knobColour(*this, alpha));
    texturedQuad(knob - knobHalf, (y - halfHeight) * h, knob + knobHalf, (y + halfHeight) * h);

    drawCaption(*this, W, H, font, plainCaptionColour(alpha, transition));
}

void MenuTextBox::draw(int W, int H, const BitmapFont* font, int transition) {
    const float alpha = widgetAlpha(*this, transition);
    const float h = static_cast<float>(H);
    drawBox(*this, W, H, plainBoxColour(alpha));

    const float left = valueBoxLeft(W), right = valueBoxRight(W);
    const float bottom = (y - halfHeight) * h, top = (y + halfHeight) * h;
    // Texturing is off so the value box is flat colour. It is switched back on before the caption
    // so later quads are textured again.
    glDisable(GL_TEXTURE_2D);
    // The fill keeps its faint 0.1 alpha whatever the fade. Only the outline below fades with the
    // widget.
    glColor4f(colour.x, colour.y, colour.z, kValueFillAlpha);
    glBegin(GL_QUADS);
    glVertex2f(left, bottom); glVertex2f(right, bottom); glVertex2f(right, top); glVertex2f(left, top);
    glEnd();
    glColor4f(colour.x, colour.y, colour.z, kOutlineAlpha * alpha);
    glBegin(GL_LINE_LOOP);
    glVertex2f(left, bottom); glVertex2f(right, bottom); glVertex2f(right, top); glVertex2f(left, top);
    glEnd();
    glEnable(GL_TEXTURE_2D);

    const TextPlacement at = textBoxValuePlacement(*this, W, H);
    const MenuColour valueColour{colour.x, colour.y, colour.z, 1};
    drawString(font, text, at, valueColour);
    // The caret is made by drawing the text again with "|" appended at the same spot. It shows
    // only while focused and in the visible half of the blink.
    if (focused && caretVisible(blinkCounter)) drawString(font, text + "|", at, valueColour);
    // The counter advances once per drawn frame, giving a 30-frame blink cycle.
    ++blinkCounter;

    // The caption is drawn last, keeping the order of quads first and texts last.
    drawCaption(*this, W, H, font, plainCaptionColour(alpha, transition));
}
