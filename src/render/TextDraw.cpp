// The text bracket: immediate-mode quads from the current font.
#include <GL/glew.h>

#include "render/BitmapFont.h"
#include "render/TextLayout.h"

namespace {

// Only one font draws at a time; set between beginText and endText.
const BitmapFont* currentFont = nullptr;

}  // namespace

void beginText(const BitmapFont& font) {
    glEnable(GL_BLEND);
    currentFont = font.loaded() ? &font : nullptr;
    glBindTexture(GL_TEXTURE_2D, font.textureName);
}

void drawText(const char* text, float x, float y, float z) {
    if (!currentFont || !text) return;
    glBegin(GL_QUADS);
    forEachGlyphQuad(*currentFont, text, x, y, z, [](const GlyphQuad& quad) {
        for (const QuadCorner& corner : quad.corners) {
            glTexCoord2f(corner.s, corner.t);
            glVertex3f(corner.x, corner.y, corner.z);
        }
    });
    glEnd();
}

void endText() {
    currentFont = nullptr;
    glDisable(GL_BLEND);
}
