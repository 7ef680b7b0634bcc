// The menu's textures and its frame: the border and title logo in a small
// perspective scene, then the widgets over the canvas in pixels.
#include <GL/glew.h>

#include "render/Texture.h"
#include "ui/MenuSystem.h"

namespace {

constexpr double kFrameFov = 45.0;  // degrees
constexpr double kFrameNear = 1.0, kFrameFar = 100.0;
constexpr float kFrameDepth = -10.0f;

void framedQuad(float x0, float y0, float x1, float y1) {
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0); glVertex3f(x0, y0, kFrameDepth);
    glTexCoord2f(1, 0); glVertex3f(x1, y0, kFrameDepth);
    glTexCoord2f(1, 1); glVertex3f(x1, y1, kFrameDepth);
    glTexCoord2f(0, 1); glVertex3f(x0, y1, kFrameDepth);
    glEnd();
}

}  // namespace

void MenuSystem::loadTextures() {
    barTexture = loadTexture("Textures/menubar.png").name();
    borderTexture = loadTexture("Textures/border1.png").name();
    logoTexture = loadTexture("Textures/logoTex.png").name();
}

void MenuSystem::draw(int W, int H) {
    // A minimised window shows nothing; the frame step keeps the menu moving.
    if (W <= 0 || H <= 0) return;
    const GLboolean texturing = glIsEnabled(GL_TEXTURE_2D);

    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluPerspective(kFrameFov, static_cast<double>(W) / H, kFrameNear, kFrameFar);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
    // A missing picture is left out rather than drawn as a blank white sheet.
    if (borderTexture != 0) {
        glBindTexture(GL_TEXTURE_2D, borderTexture);
        framedQuad(-5.5f, -4.0f, 5.5f, 4.0f);
    }
    if (logoTexture != 0 && logoShown()) {
        glBindTexture(GL_TEXTURE_2D, logoTexture);
        framedQuad(-4.5f, 1.7f, 4.5f, 3.7f);
    }

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, W, 0, H, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    for (MenuItem* it = items.get(); it; it = it->next.get()) {
        glBindTexture(GL_TEXTURE_2D, barTexture);
        glEnable(GL_BLEND);
        it->draw(W, H, font, transition);
    }

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glDisable(GL_BLEND);
    if (!texturing) glDisable(GL_TEXTURE_2D);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}
