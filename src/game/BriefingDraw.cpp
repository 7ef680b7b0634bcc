// The briefing screen: the mission's ships as wire frames seen from a slowly
// circling eye, the briefing text appearing letter by letter, the pointer's
// cross-hair and the "Exit" and "Launch" buttons.
#include <GL/glew.h>
#include <GL/glu.h>

#include <cmath>

#include "game/BriefingText.h"
#include "game/GameWorld.h"
#include "render/RendererSetup.h"
#include "render/TextLabel.h"
#include "space/ShipOcclusionDraw.h"

namespace {

constexpr float kOrbitRadius = 3000.0f;
constexpr float kOrbitHeight = 1000.0f;
constexpr float kWire[3] = {0.4f, 0.4f, 0.8f};
constexpr float kText[3] = {0.9f, 0.9f, 1.0f};
constexpr float kCrossHair[4] = {0.5f, 0.5f, 1.0f, 1.0f};
constexpr float kCrossHalf = 10.0f;  // pixels

void drawWireShips(SolarSystem& level) {
    glPushAttrib(GL_POLYGON_BIT | GL_ENABLE_BIT | GL_CURRENT_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glColor3f(kWire[0], kWire[1], kWire[2]);
    // Without the flames: only the hulls' lines.
    for (const auto& ship : level.ships) ship->draw(nullptr);
    // Depth-only, so the first frame of play has an answer for every ship.
    renewShipQueries(level, nullptr);
    glPopAttrib();
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

void outline(float x0, float y0, float x1, float y1) {
    glBegin(GL_LINE_LOOP);
    glVertex3f(x0, y0, briefing::kPlaneDepth);
    glVertex3f(x1, y0, briefing::kPlaneDepth);
    glVertex3f(x1, y1, briefing::kPlaneDepth);
    glVertex3f(x0, y1, briefing::kPlaneDepth);
    glEnd();
}

}  // namespace

void GameWorld::drawBriefing() {
    using namespace briefing;
    glDisable(GL_LIGHTING);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    drawBackground(false);
    if (GLEW_VERSION_2_0) glUseProgram(0);

    SolarSystem& level = solarSystem;
    const float t = level.levelClock;
    setPerspective(FOV, viewportWidth, viewportHeight, 1, 10000);
    gluLookAt(-kOrbitRadius * std::sin(t), kOrbitHeight, -kOrbitRadius * std::cos(t), level.fleetCentre.x,
              level.fleetCentre.y, level.fleetCentre.z, 0, 1, 0);
    drawWireShips(level);

    // The text and the buttons on the plane ten units in front of the eye.
    setPerspective(FOV, viewportWidth, viewportHeight, 1, 10000);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (int i = 0; i < SolarSystem::kBriefingLines; ++i) {
        const std::string shown = revealedBriefingLine(level.briefing, i, level.briefingRevealCounter);
        if (shown.empty()) continue;
        drawLabel(art.textFont, shown, kTextX, kTextTop - kLineSpacing * static_cast<float>(i), kPlaneDepth, kTextScale,
                  kText[0], kText[1], kText[2]);
    }

    drawLabel(art.textFont, "Exit", kExitTextX, kButtonTop, kPlaneDepth, kButtonTextScale, kText[0], kText[1], kText[2]);
    drawLabel(art.textFont, "Launch", kLaunchTextX, kButtonTop, kPlaneDepth, kButtonTextScale, kText[0], kText[1],
              kText[2]);
    glDisable(GL_TEXTURE_2D);
    glColor3f(kText[0], kText[1], kText[2]);
    outline(kExitLeft, kButtonBottom, kExitRight, kButtonTop);
    outline(kLaunchLeft, kButtonBottom, kLaunchRight, kButtonTop);

    // The cross-hair where the pointer is.
    setOrthographic(viewportWidth, viewportHeight);
    const float x = static_cast<float>(pointer.VirtualCursor.x), y = static_cast<float>(pointer.VirtualCursor.y);
    glColor4f(kCrossHair[0], kCrossHair[1], kCrossHair[2], kCrossHair[3]);
    glBegin(GL_LINES);
    glVertex2f(x - kCrossHalf, y);
    glVertex2f(x + kCrossHalf, y);
    glVertex2f(x, y - kCrossHalf);
    glVertex2f(x, y + kCrossHalf);
    glEnd();
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}
