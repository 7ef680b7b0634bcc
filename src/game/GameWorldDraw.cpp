// The play and map views, and the overlay drawn over them.
#include <GL/glew.h>

#include "game/GameWorld.h"
#include "game/OverlayText.h"
#include "render/RendererSetup.h"
#include "render/TextLabel.h"

void GameWorld::drawPlayView() {
    setPerspective(FOV, viewportWidth, viewportHeight, 1, 20000);
    // The space scene, interior and cockpit are drawn here once levels hold them.
    drawOverlay();
    if (menuOpen) {
        drawMenu();
        drawCrossCursor();
    }
}

void GameWorld::drawMapView() {
    setPerspective(FOV, viewportWidth, viewportHeight, 10, 10000);
    glDisable(GL_LIGHTING);
    // The campaign map scene and its nodes are drawn here once the map exists.
    drawOverlay();
    if (menuOpen) {
        drawMenu();
        drawCrossCursor();
    }
}

void GameWorld::drawOverlay() {
    const int W = viewportWidth, H = viewportHeight;
    const float fw = static_cast<float>(W), fh = static_cast<float>(H);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    if (GLEW_VERSION_2_0) glUseProgram(0);
    setOrthographic(W, H);
    glEnable(GL_BLEND);

    for (int i = 0; i < messages.count(); ++i) {
        const Vector3 c = messageColour(i, messages.highlighted(i), messages.timer());
        drawLabel(titleFont, messages.text(i), 0, messageY(i, H, CameraMode), 0, 10, c.x, c.y, c.z);
    }

    if (chatActive) {
        ++chatCaretCounter;
        const float y = messageY(0, H, CameraMode) - 100;
        const std::string line = "Say: " + chatText.text();
        drawLabel(titleFont, line, 0, y, 0, 10, 0.6f, 1.0f, 0.6f);
        const float caretAlpha = chatCaretCounter % 30 > 14 ? 1.0f : 0.0f;
        drawLabel(titleFont, line + "|", 0, y, 0, 10, 0.6f, 1.0f, 0.6f, caretAlpha);
    }

    if (!mpJoined) {
        if (missionEndCountdown > 0 && missionOutcome != 0) {
            const char* headline = missionOutcome == 1 ? "Mission Accomplished" : "Critical Mission Failure";
            drawLabel(titleFont, headline, fw / 2 - fw / 3, fh - fh / 3, 0, 30 * fh / 650, 0.6f, 1.0f, 0.6f);
        } else if (missionEndCountdown < 0) {
            drawLabel(titleFont, formatTimeLeft(missionEndCountdown), fw / 2 - fw / 7, fh - fh / 14, 0, 20 * fh / 650,
                      0.6f, 1.0f, 0.6f);
        }
    }
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}
