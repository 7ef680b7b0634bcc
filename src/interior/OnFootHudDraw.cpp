/*
 * Draws the walking player's overlay in immediate-mode OpenGL over the finished frame.
 * drawOnFootHud saves the state it changes and switches to a pixel projection. Unless the player
 * is reading a panel, it draws the cross-hair and the bars, and then it always draws the prompts.
 * Pixel positions come from the layout functions in OnFootHudLayout, and the text and key pictures
 * come from the render helpers.
 */
#include "interior/OnFootHudDraw.h"

#include <GL/glew.h>

#include "interior/OnFootHudLayout.h"
#include "render/KeyPicture.h"
#include "render/RendererSetup.h"
#include "render/TextLabel.h"
#include "render/TextLayout.h"

namespace {

constexpr float kPromptScale = 10.0f;
constexpr float kArrowGap = 24.0f;  // pixels beside the panel prompt
constexpr float kCrossGrey = 0.8f;

void texturedBox(uint32_t texture, const PixelBox& b) {
    // Texture 0 draws a flat quad in the current colour.
    if (texture == 0) {
        glDisable(GL_TEXTURE_2D);
    } else {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture);
    }
    glBegin(GL_QUADS);
    // The whole texture is stretched over the box, with texture (0, 0) at the box's bottom left.
    glTexCoord2f(0, 0); glVertex2f(b.left, b.bottom);
    glTexCoord2f(1, 0); glVertex2f(b.right, b.bottom);
    glTexCoord2f(1, 1); glVertex2f(b.right, b.top);
    glTexCoord2f(0, 1); glVertex2f(b.left, b.top);
    glEnd();
}

void arrow(float x, float y, float size, bool right) {
    // The sign of d picks the direction: the back edge stands upright at x, and the tip lies at x
    // + d.
    const float d = right ? size : -size;
    glDisable(GL_TEXTURE_2D);
    glBegin(GL_TRIANGLES);
    glVertex2f(x, y + size);
    glVertex2f(x, y - size);
    glVertex2f(x + d, y);
    glEnd();
}

void drawPrompts(const OnFootHud& hud) {
    // Without a font no prompts are drawn, but the cross-hair and bars still are.
    if (hud.font == nullptr) return;
    const float textHeight = lineHeight(*hud.font) * kPromptScale;
    const float x = promptX(hud.width, hud.height, hud.fov);
    for (const OnFootPrompt& p : hud.prompts) {
        const float y = promptRowY(hud.height, hud.fov, p.y, textHeight);
        drawLabel(*hud.font, p.text, x, y, 0, kPromptScale, 0, 1, 0);
        // PromptKey::None selects texture 0.
        const uint32_t key = p.key == PromptKey::Tab ? hud.tabKeyTexture
                             : p.key == PromptKey::Shift ? hud.shiftKeyTexture : 0;
        drawKeyPictureInPrompt(key, x, y, kPromptScale, textHeight);
        glColor4f(0, 1, 0, 1);
        // The arrows are centred half a text height below the pen and are one text height tall;
        // for textHeight 20, mid is y - 10 and each triangle spans 20 pixels.
        const float mid = y - textHeight / 2, size = textHeight / 2;
        if (p.leftArrow) arrow(x - kArrowGap, mid, size, false);
        // The right arrow goes past the end of the text: its scaled advance plus the gap.
        if (p.rightArrow) arrow(x + textAdvance(*hud.font, p.text.c_str()) * kPromptScale + kArrowGap, mid, size, true);
    }
}

void drawCrossHair(const OnFootHud& hud) {
    const float s = crossHairHalfSize(hud.height, hud.fov);
    const float cx = hud.width * 0.5f, cy = hud.height * 0.5f;
    glDisable(GL_TEXTURE_2D);
    glColor4f(kCrossGrey, kCrossGrey, kCrossGrey, 1);
    glBegin(GL_LINES);
    glVertex2f(cx - s, cy); glVertex2f(cx + s, cy);
    glVertex2f(cx, cy - s); glVertex2f(cx, cy + s);
    glEnd();
}

void drawBars(const OnFootHud& hud) {
    glColor4f(1, 1, 1, 1);
    // The bars take health and shield as hundredths; a value above 100 is clamped to a full bar by
    // the layout.
    texturedBox(hud.healthBarTexture, healthBarBox(hud.height, hud.health / 100.0f));
    texturedBox(hud.shieldBarTexture, shieldBarBox(hud.height, hud.shield / 100.0f));
}

}  // namespace

void drawOnFootHud(const OnFootHud& hud) {
    // Restored by the glPopAttrib at the end, so the caller's lighting, depth test, blend and
    // colour come back.
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    // Shader programs exist only from OpenGL 2.0 onwards, so glUseProgram is called only then.
    if (GLEW_VERSION_2_0) glUseProgram(0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    // The caller's projection is pushed and restored below, so the 3D view survives the overlay.
    setOrthographic(hud.width, hud.height);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    if (!hud.atTerminal) {
        drawCrossHair(hud);
        drawBars(hud);
    }
    drawPrompts(hud);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}
