// The play and map views, and the overlay drawn over them.
#include <GL/glew.h>

#include "game/GameWorld.h"
#include "game/OverlayText.h"
#include "game/PlayScene.h"
#include "game/PlayTables.h"
#include "render/RendererSetup.h"
#include "render/SpaceScenery.h"
#include "render/TextLabel.h"
#include "render/TextLayout.h"
#include "ui/ItemTable.h"
#include "ui/MenuValueLabels.h"
#include "ui/ScoreTable.h"
#include "world/GalaxyMapDraw.h"

namespace {

// Light green shared by greenLabel, outlineBox and the frame-time figure, as red, green and blue
// in 0..1; the chat line repeats the same values as literals.
constexpr float kGreen[3] = {0.6f, 1.0f, 0.6f};

// Passes 0 as drawLabel's fourth position argument and colours the text kGreen; `scale` multiplies
// the font's text units into pixels.
void greenLabel(const BitmapFont& font, const std::string& text, float x, float y, float scale) {
    drawLabel(font, text, x, y, 0, scale, kGreen[0], kGreen[1], kGreen[2]);
}

// An outline box in text units around a label drawn at (x, y) with `scale`.
void outlineBox(float x, float y, float scale, float left, float right) {
    // Texturing is switched off so the line loop takes the flat colour, and this function does not
    // switch it back on.
    glDisable(GL_TEXTURE_2D);
    glColor4f(kGreen[0], kGreen[1], kGreen[2], 1);
    glBegin(GL_LINE_LOOP);
    // Corners span `left` to `right` text units across and 1.3 text units down from y. With scale
    // 20, left -0.1 and right 8.1, the box runs from x-2 to x+162 and from y-26 up to y.
    glVertex2f(x + left * scale, y - 1.3f * scale);
    glVertex2f(x + right * scale, y - 1.3f * scale);
    glVertex2f(x + right * scale, y);
    glVertex2f(x + left * scale, y);
    glEnd();
}

}  // namespace

// Clears both buffers with the current clear colour, then dispatches on the shared app mode.
void GameWorld::drawFrame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    // A mode with no case gets only the clear. Loading clears again in white for the splash, then
    // restores black so later frames clear to black.
    switch (*appMode) {
        case Loading:
            glClearColor(1, 1, 1, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            drawSplash();
            glClearColor(0, 0, 0, 1);
            break;
        case TitleMenu: drawTitle(); break;
        case Playing: drawPlayView(); break;
        case MissionMap: drawMapView(); break;
        case StoryCrawl: drawStoryCrawl(); break;
        case MissionBriefing: drawBriefing(); break;
        case CreditsCrawl: drawCreditsCrawl(); break;
        default: break;
    }
    // The frame clock is drawn last, over whichever view was drawn, but never over the loading
    // splash.
    if (frameClock.shown && *appMode != Loading) drawFrameClock();
}

void GameWorld::drawFrameClock() {
    constexpr float kScale = 10.0f, kMargin = 8.0f;
    const std::string text = frameClock.label();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    // Binding program 0 is skipped when GLEW reports no OpenGL 2.0, where glUseProgram may be
    // missing.
    if (GLEW_VERSION_2_0) glUseProgram(0);
    setOrthographic(viewportWidth, viewportHeight);
    glEnable(GL_BLEND);
    // The pixel width is the text advance times the scale, and subtracting it right-aligns the
    // label. With a 1024-wide view and an advance of 6, width is 60 and the label starts at 1024 -
    // 60 - 8 = 956.
    const float width = textAdvance(art.textFont, text.c_str()) * kScale;
    drawLabel(art.textFont, text, static_cast<float>(viewportWidth) - width - kMargin,
              static_cast<float>(viewportHeight) - kMargin - kScale, 0, kScale, kGreen[0], kGreen[1], kGreen[2]);
    // Leaves blending off and depth testing on, while lighting stays disabled.
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

// Near plane 1, far plane 20000. The layers paint in order (scene or editor, overlay, menu with
// cursor, galaxy map, score table, item table), so each one covers the ones before it.
void GameWorld::drawPlayView() {
    setPerspective(FOV, viewportWidth, viewportHeight, 1, 20000);
    if (!editorActive) drawPlayScene(*this);
    else drawEditorView();
    drawOverlay();
    if (menuOpen) {
        drawMenu();
        drawCrossCursor();
    }
    // Mouse modes from GalaxyMapSmall upward show the map, which also needs loaded scenery for its
    // two glow textures; with no player ship the map gets the zero vector.
    if (pointer.MouseMode >= GalaxyMapSmall && solarSystem.scenery != nullptr) {
        const Vector3 ship = player.ship != nullptr ? player.ship->position : Vector3{};
        drawGalaxyMap(galaxy, galaxyMapView(), ship,
                      {solarSystem.scenery->texture(GlowTexture), solarSystem.scenery->texture(HardGlowTexture)});
    }
    if (pointer.MouseMode == ScoreView) drawScoreTable(scoreTableOf(*this), art.titleFont, art.whiteBoxTexture);
    if (pointer.MouseMode == ItemView) drawItemTable(itemTableOf(*this), art.titleFont, art.whiteBoxTexture);
}

void GameWorld::drawOverlay() {
    const int W = viewportWidth, H = viewportHeight;
    const float fw = static_cast<float>(W), fh = static_cast<float>(H);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    if (GLEW_VERSION_2_0) glUseProgram(0);
    setOrthographic(W, H);
    glEnable(GL_BLEND);

    // Each message's colour depends on its index, its highlight and the shared message timer; its
    // height comes from messageY, which also takes the camera mode.
    for (int i = 0; i < messages.count(); ++i) {
        const Vector3 c = messageColour(i, messages.highlighted(i), messages.timer());
        drawLabel(art.titleFont, messages.text(i), 0, messageY(i, H, CameraMode), 0, 10, c.x, c.y, c.z);
    }

    if (chat.active) {
        const float y = messageY(0, H, CameraMode) - 100;
        const std::string line = "Say: " + chat.text.text();
        drawLabel(art.titleFont, line, 0, y, 0, 10, 0.6f, 1.0f, 0.6f);
        // The caret blinks on a 30-tick cycle: counter values 15..29 show it and 0..14 hide it.
        // The second label redraws the whole line plus "|" over the first at that alpha.
        const float caretAlpha = chat.caretCounter % 30 > 14 ? 1.0f : 0.0f;
        drawLabel(art.titleFont, line + "|", 0, y, 0, 10, 0.6f, 1.0f, 0.6f, caretAlpha);
    }

    // Sizes scale with viewport height against a 650-pixel base: at 650 high, large is 30 and
    // small 20, and at 1300 both double.
    const float large = 30 * fh / 650, small = 20 * fh / 650;
    // When not joined to multiplayer the campaign result is shown; when joined, only the death
    // notice.
    if (!mpJoined) {
        // Outcome 1 reads as success and any other nonzero outcome as failure, but only outcome 2
        // adds the choices.
        if (campaign.missionEndCountdown > 0 && campaign.missionOutcome != 0) {
            const char* headline = campaign.missionOutcome == 1 ? "Mission Accomplished" : "Critical Mission Failure";
            greenLabel(art.titleFont, headline, fw / 2 - fw / 3, fh - fh / 3, large);
            if (campaign.missionOutcome == 2) drawFailureChoices();
        } else if (campaign.missionEndCountdown < 0) {
            greenLabel(art.titleFont, formatTimeLeft(campaign.missionEndCountdown), fw / 2 - fw / 7, fh - fh / 14, small);
        }
    } else if (playerShipDestroyed()) {
        greenLabel(art.titleFont, "You Are Dead!!!", fw / 2 - fw / 4, fh - fh / 3, large);
        greenLabel(art.titleFont, "Press ESC To Launch New Character", fw / 2 - fw / 3, fh / 9, small);
    }
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

void GameWorld::drawFailureChoices() {
    const float fw = static_cast<float>(viewportWidth), fh = static_cast<float>(viewportHeight);
    const float scale = 20 * fh / 650;
    // All choices sit one ninth of the height up from the bottom. Box offsets are in text units:
    // Continue spans -0.1..8.1, Exit 9.1..13.0 (label at 9.4), and the difficulty value 10.1..19.0
    // (label at 10.2).
    const float choiceX = fw / 2 + fw / 7, difficultyX = fw / 13, y = fh / 9;
    greenLabel(art.titleFont, "Continue", choiceX, y, scale);
    greenLabel(art.titleFont, "Exit", choiceX + 9.4f * scale, y, scale);
    greenLabel(art.titleFont, "Difficulty:", difficultyX, y, scale);
    greenLabel(art.titleFont, difficultyLabel(difficulty), difficultyX + 10.2f * scale, y, scale);
    outlineBox(choiceX, y, scale, -0.1f, 8.1f);
    outlineBox(choiceX, y, scale, 9.1f, 13.0f);
    outlineBox(difficultyX, y, scale, 10.1f, 19.0f);
    drawCrossCursor();
    // Projection and blending are set again after the cursor, so the rest of drawOverlay and its
    // closing glDisable(GL_BLEND) run in the same state as before.
    setOrthographic(viewportWidth, viewportHeight);
    glEnable(GL_BLEND);
}
