#include "render/KeyPicture.h"

#include <GL/glew.h>

namespace {
constexpr float kKeyCentre = 7.7f;  // text units from the prompt's start to the key picture's middle
// The key picture is twice as wide as high, and fits the prompt's gap.
constexpr float kKeyHeight = 1.8f, kKeyWidth = 2.0f * kKeyHeight;
}  // namespace

void drawKeyPictureInPrompt(uint32_t texture, float promptX, float promptY, float textScale, float textHeight) {
    if (texture == 0) return;
    // Centred on the line, in the gap the spaces leave.
    const float w = kKeyWidth * textScale, s = kKeyHeight * textScale;
    const float x = promptX + kKeyCentre * textScale - w / 2;
    const float y = promptY - textHeight / 2;
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, texture);
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0); glVertex2f(x, y - s / 2);
    glTexCoord2f(1, 0); glVertex2f(x + w, y - s / 2);
    glTexCoord2f(1, 1); glVertex2f(x + w, y + s / 2);
    glTexCoord2f(0, 1); glVertex2f(x, y + s / 2);
    glEnd();
}
