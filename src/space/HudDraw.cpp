// The flight overlay: crosshair and pointer mark on the plane one unit
// ahead of the eye, the notice line and the docking prompt in pixels.
#include <GL/glew.h>

#include "render/KeyPicture.h"
#include "render/RendererSetup.h"
#include "render/TextLabel.h"
#include "render/TextLayout.h"
#include "space/HudDraw.h"

namespace {

constexpr int kCrosshairStep = 5;  // degrees
// Ring radii in eye units on the plane ahead of the eye; the inner ring is drawn at half the
// crosshair alpha.
constexpr float kInnerRing = 0.05f, kOuterRing = 0.1f;

// Offsets every point by at, so the rings are centred on the crosshair.
void strip(const std::vector<Vector3>& points, const Vector3& at) {
    glBegin(GL_LINE_STRIP);
    for (const Vector3& p : points) glVertex3f(at.x + p.x, at.y + p.y, at.z + p.z);
    glEnd();
}

}  // namespace

void drawFlightHud(const FlightHud& hud) {
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    if (GLEW_VERSION_2_0) glUseProgram(0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // Identity modelview puts the marks in eye space, fixed to the view whatever the camera does;
    // the caller's projection is kept.
    glLoadIdentity();

    const Vector3 centre = crosshairCentre(hud.mouseType, hud.noseX, hud.noseY);
    glColor4f(0, 1, 0, hud.crosshairAlpha / 2);
    strip(circleStrip(kInnerRing, kCrosshairStep), centre);
    glColor4f(0, 1, 0, hud.crosshairAlpha);
    strip(circleStrip(kOuterRing, kCrosshairStep), centre);

    const std::vector<Vector3> chevrons = pointerChevrons(hud.pointerX, hud.pointerY);
    if (hud.missileHoming) glColor4f(1, 0, 0, 1);
    else glColor4f(0, 1, 0, 1);
    // Each chevron takes three points; one or two trailing points are ignored.
    for (size_t first = 0; first + 2 < chevrons.size(); first += 3)
        strip({chevrons[first], chevrons[first + 1], chevrons[first + 2]}, {0, 0, 0});
    glPopMatrix();

    const bool showNotice = noticeVisible(hud.noticeTicks) && !hud.notice.empty();
    // Text needs a font. The projection is pushed, swapped for a pixel orthographic view, and
    // popped afterwards.
    if (hud.font != nullptr && (showNotice || hud.dockPrompt != DockPrompt::None)) {
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        setOrthographic(hud.width, hud.height);
        const float textHeight = lineHeight(*hud.font) * kHudTextScale;
        // Places come from the window size and the unscaled line height; textHeight (scaled) sizes
        // the key picture in the prompt.
        const HudTextPlaces places = hudTextPlaces(hud.width, hud.height, lineHeight(*hud.font));
        if (showNotice)
            drawLabel(*hud.font, hud.notice, places.noticeX, places.noticeY, 0, kHudTextScale, 0, 1, 0);
        if (hud.dockPrompt != DockPrompt::None) {
            drawLabel(*hud.font, dockPromptText(hud.dockPrompt), places.promptX, places.promptY, 0, kHudTextScale, 0,
                      1, 0);
            drawKeyPictureInPrompt(hud.shiftKeyTexture, places.promptX, places.promptY, kHudTextScale, textHeight);
        }
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
    }
    // Restores the enables, blend and colour; both matrices have already been popped.
    glPopAttrib();
}
