/*
 * Draws one string in one colour. It sets unlit, modulated, alpha-blended texturing, then wraps
 * drawText between beginText and endText inside a pushed matrix, so the translate and scale stay
 * local.
 */
#include "render/TextLabel.h"

#include <GL/glew.h>

#include "render/BitmapFont.h"

void drawLabel(const BitmapFont& font, const std::string& text, float x, float y, float z, float scale, float r, float g,
               float b, float a) {
    // Text is never lit, and its colour multiplies the glyph image.
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(r, g, b, a);
    beginText(font);
    glPushMatrix();
    glTranslatef(x, y, z);
    glScalef(scale, scale, scale);
    drawText(text.c_str(), 0, 0, 0);
    glPopMatrix();
    endText();
}
