// Drawing the cockpit's status screens and copying them into textures.
#include <GL/glew.h>
#include <GL/glu.h>

#include <algorithm>

#include "render/ObjModel.h"
#include "render/RendererSetup.h"
#include "render/TextLabel.h"
#include "space/CockpitScreens.h"
#include "space/Radar.h"

namespace {

// Near and far planes of the centred orthographic view, wide enough for the wireframe hull's
// depth.
constexpr float kDepthRange = 800.0f;
constexpr float kWireSideScale = 0.01f;
constexpr int kRingStep = 20;   // degrees
constexpr float kRadarRings[] = {40.0f, 30.0f, 20.0f};

// Joins the points in order as one connected line, in the current model space.
void lineStrip(const std::vector<Vector3>& points) {
    glBegin(GL_LINE_STRIP);
    for (const Vector3& p : points) glVertex3f(p.x, p.y, p.z);
    glEnd();
}

// Text lines are drawn blended at their own offsets, then the shield ring and the hull wireframe;
// drop lowers only the ring and the hull, not the text.
void drawStatus(const StatusScreen& screen, const Ship& ship, const BitmapFont& font, float drop) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const HudText& line : screen.lines)
        drawLabel(font, line.text, kScreenTextX, line.yOffset, 0, kScreenTextScale, line.colour.x, line.colour.y, line.colour.z);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    if (screen.shieldRing) {
        glColor3f(screen.ringColour.x, screen.ringColour.y, screen.ringColour.z);
        glPushMatrix();
        glTranslatef(0, -drop, 0);
        glScalef(kShieldRingWidth, kShieldRingHeight, 1);
        lineStrip(circleStrip(1.0f, kRingStep));
        glPopMatrix();
    }
    // The hull is drawn only when the screen asks for it and the ship has a model; lines on both
    // faces with culling off, so back edges show too.
    if (screen.wireScale > 0 && ship.model != nullptr) {
        glPushAttrib(GL_POLYGON_BIT | GL_ENABLE_BIT | GL_CURRENT_BIT);
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        glDisable(GL_CULL_FACE);
        glColor3f(screen.hullColour.x, screen.hullColour.y, screen.hullColour.z);
        glPushMatrix();
        glTranslatef(0, -drop, 0);
        // The transforms apply bottom-up: centre the model's box on the origin, squash its x to
        // 1%, then turn it 90 degrees about y so that x runs into the screen and z runs across it.
        // Worked case: a point 100 units along x from the box centre ends at depth -1, well inside
        // kDepthRange.
        glRotatef(90, 0, 1, 0);
        glScalef(kWireSideScale, screen.wireScale, screen.wireScale);
        glTranslatef(-ship.boxCentre.x, -ship.boxCentre.y, -ship.boxCentre.z);
        ship.model->draw();
        glPopMatrix();
        glPopAttrib();
    }
}

}  // namespace

// Storage is allocated with no data; copy later fills it through glCopyTexSubImage2D.
void CockpitScreens::ensureTextures() {
    for (size_t i = 0; i < textures.size(); ++i) {
        uint32_t& name = textures[i];
        // A name from an earlier context is not a texture here: make a new one.
        if (name != 0 && glIsTexture(name)) continue;
        // A new texture holds nothing yet, so the status screen's cached content is forgotten and
        // renderStatus draws it again.
        shown_[i] = {};
        GLuint made = 0;
        glGenTextures(1, &made);
        glBindTexture(GL_TEXTURE_2D, made);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, kScreenSize, kScreenSize, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
        name = made;
    }
}

// Names are zeroed whether or not they were live, so the next ensureTextures makes fresh ones.
// shown_ is reset so every screen is redrawn.
void CockpitScreens::release() {
    shown_ = {};
    for (uint32_t& name : textures) {
        if (name != 0 && glIsTexture(name)) glDeleteTextures(1, &name);
        name = 0;
    }
}

// Width and height are clamped to at least 1, which keeps glOrtho's left and right apart. Both
// matrices are overwritten, not pushed; end() restores only the attributes.
void CockpitScreens::begin(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    ensureTextures();
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_POLYGON_BIT | GL_POINT_BIT | GL_SCISSOR_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    if (GLEW_VERSION_2_0) glUseProgram(0);
    glClearColor(0, 0, 0, 1);
    // Only the centred square is copied: clearing the whole window four
    // times a frame cost more than drawing the screens.
    const int size = std::min({kScreenSize, width_, height_});
    // The scissor stays on until end() pops GL_SCISSOR_BIT, so the clear in each copy touches only
    // the square. Worked case: an 800 x 600 window gives the box (336, 236) with size 128.
    glEnable(GL_SCISSOR_TEST);
    glScissor(width_ / 2 - size / 2, height_ / 2 - size / 2, size, size);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const float hw = static_cast<float>(width_) / 2, hh = static_cast<float>(height_) / 2;
    // With the origin at the window centre and one unit per pixel, what is drawn around the origin
    // lands in the copied square.
    glOrtho(-hw, hw, -hh, hh, -kDepthRange, kDepthRange);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void CockpitScreens::end() { glPopAttrib(); }

// Uses the caller's width and height, not the clamped ones: at size 0 nothing is copied, but the
// buffer is still cleared. Worked case: a window 100 pixels high copies 100 x 100 into the
// texture's lower-left corner, and the rest of the texture keeps its old pixels.
void CockpitScreens::copy(CockpitScreen screen, int width, int height) {
    // A window smaller than a screen copies what it has.
    const int size = std::min({kScreenSize, width, height});
    if (size > 0) {
        glBindTexture(GL_TEXTURE_2D, textures[static_cast<size_t>(screen)]);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width / 2 - size / 2, height / 2 - size / 2, size, size);
    }
    glClear(GL_COLOR_BUFFER_BIT);
    // The next screen starts from the centred orthographic view again.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const float hw = static_cast<float>(width_) / 2, hh = static_cast<float>(height_) / 2;
    glOrtho(-hw, hw, -hh, hh, -kDepthRange, kDepthRange);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// The screen is redrawn only when its content, its model pointer or the window size differs from
// the last copy. With no ship nothing is drawn, but the cleared square is still copied, which
// blanks the target screen.
void CockpitScreens::renderStatus(CockpitScreen screen, const StatusScreen& content, const Ship* ship,
                                  const BitmapFont& font, int width, int height) {
    ShownStatus& shown = shown_[static_cast<size_t>(screen)];
    const void* model = ship != nullptr ? ship->model : nullptr;
    if (shown.valid && shown.content == content && shown.model == model && shown.width == width &&
        shown.height == height)
        return;
    const float drop = screen == TargetScreen ? kTargetScreenDrop : 0.0f;
    if (ship != nullptr) drawStatus(content, *ship, font, drop);
    copy(screen, width, height);
    // The cache is recorded only after the copy, so a skipped call leaves the texture as it was.
    shown = {true, content, model, width, height};
}

// Replaces the orthographic projection with a perspective one. The eye sits kRadarEyeDistance
// behind the centre, against the player's forward, and uses the player's up. A blue 3-pixel point
// marks the centre; the point size also holds for ship dots until end() pops GL_POINT_BIT.
void CockpitScreens::drawRadarBase(const Ship& player, int width, int height, float fov) {
    setPerspective(fov, width, height, 1, 5000);
    const Vector3 eye = -player.forward * kRadarEyeDistance;
    gluLookAt(eye.x, eye.y, eye.z, 0, 0, 0, player.up.x, player.up.y, player.up.z);
    glPointSize(3);
    glColor3f(0, 0, 1);
    glBegin(GL_POINTS);
    glVertex3f(0, 0, 0);
    glEnd();
}

// A ship that radarShows rejects leaves no mark. Otherwise it gets a dot in its radar colour and a
// line from the centre.
void CockpitScreens::drawRadarShip(const Ship& player, const Ship& ship, const RadarSettings& radar) {
    if (!radarShows(ship, player, radar.globalRange)) return;
    const Vector3 p = radarPoint(player, ship.position);
    const Vector3 c = radarColour(ship, player, radar.lockComplete);
    glColor3f(c.x, c.y, c.z);
    glBegin(GL_POINTS);
    glVertex3f(p.x, p.y, p.z);
    glEnd();
    glBegin(GL_LINES);
    glVertex3f(0, 0, 0);
    glVertex3f(p.x, p.y, p.z);
    glEnd();
}

void CockpitScreens::drawRadarRings() {
    // The rings stand in the radar's own axes around the centre.
    glMatrixMode(GL_MODELVIEW);
    // Loading identity drops gluLookAt, so the rings stay fixed in the view rather than turning
    // with the ship. The translate puts them at the same distance as the radar's centre.
    glLoadIdentity();
    glTranslatef(0, 0, -kRadarEyeDistance);
    glColor3f(0.5f, 0.5f, 0.5f);
    // One 40-unit ring faces the eye, all three radii lie in the plane turned about x, and one
    // 40-unit ring lies in the plane turned about y.
    lineStrip(circleStrip(kRadarRings[0], kRingStep));
    glPushMatrix();
    glRotatef(90, 1, 0, 0);
    for (float r : kRadarRings) lineStrip(circleStrip(r, kRingStep));
    glPopMatrix();
    glPushMatrix();
    glRotatef(90, 0, 1, 0);
    lineStrip(circleStrip(kRadarRings[0], kRingStep));
    glPopMatrix();
}

// Draws each made texture as a quad over its layout square; a screen whose name is still 0 is
// skipped.
void CockpitScreens::drawOverlay(int width, int height) const {
    const CockpitOverlayLayout layout = cockpitOverlayLayout(width, height);
    const std::pair<CockpitScreen, ScreenSquare> squares[] = {
        {ShipScreen, layout.shipStatus}, {TargetScreen, layout.target}, {RadarScreen, layout.radar}};
    setOrthographic(width, height);
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    // Each result is src + dst * (1 - src): black texels leave the scene unchanged and bright ones
    // cover it. Worked case: src 0.5 over dst 0.4 gives 0.7.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
    glColor3f(1, 1, 1);
    for (const auto& [screen, square] : squares) {
        const uint32_t name = textures[static_cast<size_t>(screen)];
        if (name == 0) continue;
        glBindTexture(GL_TEXTURE_2D, name);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0); glVertex2f(square.x, square.y);
        glTexCoord2f(1, 0); glVertex2f(square.x + square.size, square.y);
        glTexCoord2f(1, 1); glVertex2f(square.x + square.size, square.y + square.size);
        glTexCoord2f(0, 1); glVertex2f(square.x, square.y + square.size);
        glEnd();
    }
    glPopAttrib();
}
