// Drawing of the flow screens: splash, title, the two crawls, the background
// they share with the briefing, and the gamepad's cross cursor.
#include <GL/glew.h>

#include "game/GameWorld.h"
#include "game/OverlayText.h"
#include "game/PlayScene.h"
#include "render/RendererSetup.h"
#include "render/TextLabel.h"

namespace {

// Depth of the splash quad, which spans -1 to 1 in x and y in whatever projection the caller has
// set.
constexpr float kSplashDepth = -2.2f;
constexpr float kCrawlLineX = -4.5f;
constexpr float kCrawlSpeed = 0.008f;  // units per frame
// Height of the first briefing line when crawlCounter is 0.
constexpr float kCrawlStartY = -4.6f;
constexpr float kCrawlLineSpacing = 0.3f;
constexpr float kCrawlTextScale = 0.15f;
constexpr float kBackgroundDepth = -10.0f;
constexpr float kRunnerHalfSize = 0.1f;

// Texture corner (0,0) maps to (x0, y0), and the corners go counter-clockwise.
void texturedQuad(float x0, float y0, float x1, float y1, float z) {
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0); glVertex3f(x0, y0, z);
    glTexCoord2f(1, 0); glVertex3f(x1, y0, z);
    glTexCoord2f(1, 1); glVertex3f(x1, y1, z);
    glTexCoord2f(0, 1); glVertex3f(x0, y1, z);
    glEnd();
}

// Brightness is sent as a grey colour; under the additive blend that drawBackground sets, a dimmer
// glow adds less light.
void glowAt(const Vector3& p, float brightness) {
    glColor4f(brightness, brightness, brightness, 1);
    texturedQuad(p.x - kRunnerHalfSize, p.y - kRunnerHalfSize, p.x + kRunnerHalfSize, p.y + kRunnerHalfSize, p.z);
}

}  // namespace

void GameWorld::drawSplash() {
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, *art.splashTexture);
    glColor4f(1, 1, 1, 1);
    glMatrixMode(GL_MODELVIEW);
    // Only the model-view matrix is reset, so the projection stays as the caller left it.
    glLoadIdentity();
    texturedQuad(-1, -1, 1, 1, kSplashDepth);
}

void GameWorld::drawCrossCursor() {
    // The cross is hidden whenever GamepadIdle is non-zero.
    if (pointer.GamepadIdle != 0) return;
    const float x = static_cast<float>(pointer.VirtualCursor.x), y = static_cast<float>(pointer.VirtualCursor.y);
    setOrthographic(viewportWidth, viewportHeight);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glLineWidth(2);
    glColor4f(0.7f, 0.7f, 1.0f, 1.0f);
    glBegin(GL_LINES);
    // Arms reach 15 pixels each side of the virtual cursor, making a 30-pixel cross.
    glVertex2f(x - 15, y); glVertex2f(x + 15, y);
    glVertex2f(x, y - 15); glVertex2f(x, y + 15);
    glEnd();
    glLineWidth(1);
    glDisable(GL_BLEND);
}

void GameWorld::drawTitle() {
    setPerspective(FOV, viewportWidth, viewportHeight, 1, 5000);
    glEnable(GL_LIGHTING);
    drawTitleScene(*this);
    glDisable(GL_LIGHTING);
    drawMenu();
    drawCrossCursor();

    setOrthographic(viewportWidth, viewportHeight);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // The version line is placed 325 pixels in from the right edge.
    drawLabel(art.textFont, versionLine(kVersion), static_cast<float>(viewportWidth - 325), 20, 0, 10, 0.6f, 1.0f, 0.6f);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

void GameWorld::drawBackground(bool withRunners) {
    // With depth testing off, draw order decides what shows: first the dark blue backdrop at z =
    // -1, then the grid at z = 0.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    setPerspective(FOV, viewportWidth, viewportHeight, 1, 10000);
    glTranslatef(0, 0, kBackgroundDepth);

    glDisable(GL_TEXTURE_2D);
    glColor3f(0, 0, 0.3f);
    glBegin(GL_QUADS);
    glVertex3f(-10, -10, -1); glVertex3f(10, -10, -1); glVertex3f(10, 10, -1); glVertex3f(-10, 10, -1);
    glEnd();
    glColor3f(0, 0, 0.1f);
    glBegin(GL_QUADS);
    for (int i = 0; i < kGridPoints; ++i)
        for (int j = 0; j < kGridPoints; ++j) {
            // Each square is 1.5 wide on a 1.6 pitch, which leaves 0.1 gaps; the first square
            // spans -7 to -5.5.
            const float x0 = 1.6f * i - 7, y0 = 1.6f * j - 7, x1 = 1.6f * i - 5.5f, y1 = 1.6f * j - 5.5f;
            glVertex3f(x0, y0, 0); glVertex3f(x1, y0, 0); glVertex3f(x1, y1, 0); glVertex3f(x0, y1, 0);
        }
    glEnd();

    glEnable(GL_BLEND);
    // Additive blending, so overlapping glows brighten each other.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, *art.glowTexture);
    glColor3f(1, 1, 1);
    if (withRunners) {
        for (const Runner& runner : art.runners) {
            glowAt(runner.position, 1.0f);
            // Each trail point is 0.1 dimmer than the one before: k = 0 is full brightness and k =
            // 5 is half.
            for (int k = 0; k < Runner::kTrailLength; ++k)
                glowAt(runner.trail[k], 1.0f - 0.1f * static_cast<float>(k));
        }
    }
    // Depth testing is left off here; drawCrawl turns it back on.
    glDisable(GL_BLEND);
    glDisable(GL_COLOR_MATERIAL);
}

namespace {

// The briefing lines rising through the background.
void drawCrawl(GameWorld& world, const BitmapFont& font) {
    world.drawBackground(true);
    SolarSystem& level = world.solarSystem;
    glEnable(GL_BLEND);
    for (int i = 0; i < SolarSystem::kBriefingLines; ++i) {
        // An empty line is skipped but still keeps its place in the spacing.
        if (level.briefing[i].empty()) continue;
        const float y = kCrawlSpeed * static_cast<float>(level.crawlCounter) + kCrawlStartY - kCrawlLineSpacing * i;
        drawLabel(font, level.briefing[i], kCrawlLineX, y, 0, kCrawlTextScale, 0.9f, 0.9f, 1.0f);
    }
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace

// Both crawls draw the same briefing lines; only the font differs, text font here and title font
// for the credits.
void GameWorld::drawStoryCrawl() { drawCrawl(*this, art.textFont); }

void GameWorld::drawCreditsCrawl() { drawCrawl(*this, art.titleFont); }
