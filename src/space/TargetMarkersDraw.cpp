/*
 * Draws the HUD markers for ships in window pixels over the 3D view. Ships whose markerY is above
 * kNoMarker get a coloured square in a first pass; the player's target can also blink or show a
 * closing lock square. A second, blended pass adds labels for distance, pilot and ship name, and
 * NEXT. Sizes scale with window height against 650 pixels. GL state is pushed and popped, and the
 * projection is left perspective with depth testing on.
 */
#include "space/TargetMarkersDraw.h"

#include <GL/glew.h>

#include <cmath>
#include <string>

#include "render/RendererSetup.h"
#include "render/TextLabel.h"
#include "space/Laser.h"
#include "space/SolarSystem.h"
#include "space/Targeting.h"

namespace {

// Scaled by height/650: at a 1300-pixel window the half-size is 20 pixels.
constexpr float kMarkerHalf = 10.0f;  // pixels at a 650-pixel window

struct Colour {
    float r, g, b;
};

Colour markerColour(const Ship& ship, const Ship& player, bool strongLock) {
    // The friendly test comes first, so a friendly target stays blue; red needs a lock above
    // kLockFull.
    if (ship.allegiance == player.allegiance) return {0.6f, 0.6f, 1.0f};
    if (&ship == player.target && strongLock) return {1.0f, 0.3f, 0.3f};
    return {0.0f, 1.0f, 0.0f};
}

void square(float x, float y, float half, float degrees) {
    glPushMatrix();
    glTranslatef(x, y, 0);
    glRotatef(degrees, 0, 0, 1);
    glBegin(GL_LINE_LOOP);
    glVertex2f(-half, -half);
    glVertex2f(half, -half);
    glVertex2f(half, half);
    glVertex2f(-half, half);
    glEnd();
    glPopMatrix();
}

}  // namespace

void drawTargetMarkers(const SolarSystem& level, const BitmapFont& font, int width, int height) {
    const Ship* player = level.playerShip;
    // Without a player ship or with an empty window nothing is drawn.
    if (player == nullptr || width <= 0 || height <= 0) return;
    const float k = static_cast<float>(height) / 650.0f;
    const int lock = player->lockCounter;
    setOrthographic(width, height);
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_LINE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    // The parity flips every tenth of the level clock: 1.23 gives 12 (shown), 1.31 gives 13
    // (hidden).
    const bool blinkOff = static_cast<int>(std::trunc(level.levelClock * 10.0f)) % 2 != 0;
    for (const auto& s : level.ships) {
        if (s->markerY <= kNoMarker) continue;
        const bool isTarget = s.get() == player->target;
        // The target blinks only while the lock is at most 1.
        if (isTarget && blinkOff && lock <= 1) continue;
        const Colour c = markerColour(*s, *player, lock > kLockFull);
        glColor3f(c.r, c.g, c.b);
        const float x = static_cast<float>(s->markerX), y = static_cast<float>(s->markerY);
        square(x, y, kMarkerHalf * k, 0.0f);
        // The lock closes in on the marker, turning as it builds.
        if (isTarget && lock > 1 && lock < kLockFull) {
            // As the lock builds, the square shrinks from (kLockFull-2) marker sizes toward one
            // marker size, and its turn falls toward 0. At lock kLockFull-1 it is one marker size
            // turned 180/kLockFull degrees.
            const float left = static_cast<float>(kLockFull - lock);
            square(x, y, kMarkerHalf * k * left, 180.0f * left / kLockFull);
        }
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const Ship* next = nextTarget(level);
    const float scale = 10.0f * k;
    for (const auto& s : level.ships) {
        if (s->markerY <= kNoMarker) continue;
        const float x = static_cast<float>(s->markerX), y = static_cast<float>(s->markerY);
        // Label colours ignore the lock, so labels are never red.
        const Colour c = s->allegiance == player->allegiance ? Colour{0.6f, 0.6f, 1.0f} : Colour{0.0f, 1.0f, 0.0f};
        drawLabel(font, std::to_string(s->playerDistance), x + 10 * k, y + 11 * k, 0, scale, c.r, c.g, c.b);
        // Pilot names of two characters or fewer are left out.
        if (s->pilotName.size() > 2) drawLabel(font, s->pilotName, x - 20 * k, y + 25 * k, 0, scale, c.r, c.g, c.b);
        drawLabel(font, s->shipName, x + 12 * k, y, 0, scale, c.r, c.g, c.b);
        // NEXT is not shown on the current target.
        if (next == s.get() && s.get() != player->target)
            drawLabel(font, "NEXT", x - 55 * k, y + 11 * k, 0, scale, c.r, c.g, c.b);
    }
    glPopAttrib();
    // Restores the perspective projection used by the 3D pass.
    setPerspective(45.0f, width, height, 1.0f, 5000.0f);
    glEnable(GL_DEPTH_TEST);
}
