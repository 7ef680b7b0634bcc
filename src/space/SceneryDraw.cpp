// The space level's backdrop pass, lens flare, sun sprites and dust.
#include <GL/glew.h>

#include "render/AdditiveBlend.h"
#include "render/Lighting.h"
#include "render/SpaceScenery.h"
#include "world/PlanetFile.h"
#include "world/PlanetTextures.h"
#include "space/SceneryDraw.h"
#include "space/SceneryUpdate.h"
#include "space/SolarSystem.h"

namespace {

// Light 1's diffuse colour. Its direction, scaled by kSunAmbientShare, is also light 1's ambient
// colour.
constexpr float kSunDiffuse[4] = {1.0f, 1.0f, 0.99f, 1.0f};
constexpr float kSunAmbientShare = 0.2f;  // of the unit vector of the diffuse colour
constexpr float kDustLength = 1.0f;

void placeSunLight(const Vector3& sunDirection) {
    // w = 1 makes light 1 a point light kSunLightDistance out along the sun direction. It is set
    // under the modelview current at the call.
    const GLfloat position[4] = {sunDirection.x * kSunLightDistance, sunDirection.y * kSunLightDistance,
                                 sunDirection.z * kSunLightDistance, 1.0f};
    glLightfv(GL_LIGHT1, GL_POSITION, position);
}

void sunLightColours() {
    const Vector3 unit = normalised(Vector3{kSunDiffuse[0], kSunDiffuse[1], kSunDiffuse[2]});
    // Normalised, (1, 1, 0.99) is about (0.579, 0.579, 0.573), so the ambient is about (0.116,
    // 0.116, 0.115).
    const GLfloat ambient[4] = {kSunAmbientShare * unit.x, kSunAmbientShare * unit.y, kSunAmbientShare * unit.z, 1};
    glLightfv(GL_LIGHT1, GL_DIFFUSE, kSunDiffuse);
    glLightfv(GL_LIGHT1, GL_AMBIENT, ambient);
    setLightSwitch(1, true);
    // After this, light 1 is on and lights 2 up to kGlLights - 1 are off. Light 0 is not touched
    // here.
    for (int i = 2; i < kGlLights; ++i) setLightSwitch(i, false);
}

void drawHazeGrid(float halfSize) {
    const std::vector<HazeCorner> grid = hazeGrid(halfSize);
    // GL_QUADS takes the corners four at a time, in the order hazeGrid returns them.
    glBegin(GL_QUADS);
    for (const HazeCorner& c : grid) {
        glNormal3f(c.normal.x, c.normal.y, c.normal.z);
        glTexCoord2f(c.s, c.t);
        glVertex3f(c.position.x, c.position.y, c.position.z);
    }
    glEnd();
}

void drawHaze(SolarSystem& level, const SpaceScenery& scenery) {
    // With depth testing off and ONE, ONE blending, the haze adds light over whatever is already
    // drawn, in front of or behind it.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_TEXTURE_2D);
    for (const auto& planet : level.planets) {
        if (!planet->hasHaze) continue;
        glColor4f(planet->hazeColour.x, planet->hazeColour.y, planet->hazeColour.z, 1);
        glPushMatrix();
        glMultMatrixf(planet->hazeMatrix.data());
        // The glow and then the halo are drawn over the same grid, so they add onto each other. A
        // picture that is not loaded is skipped.
        for (int which : {GlowTexture, HaloTexture}) {
            const TextureHandle t = scenery.texture(which);
            if (!t) continue;
            glBindTexture(GL_TEXTURE_2D, *t);
            // The grid's half size grows with the planet's y scale.
            drawHazeGrid(kHazeSizePerScale * planet->scale.y);
        }
        glPopMatrix();
    }
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_COLOR_MATERIAL);
}

}  // namespace

SpaceScenery& sceneryOf(SolarSystem& level) {
    // The scenery is created and set up on the first call, so the first call needs a current GL
    // context.
    if (!level.scenery) level.scenery = std::make_shared<SpaceScenery>();
    if (!level.scenery->isSetUp()) level.scenery->setUp();
    return *level.scenery;
}

void prepareSceneryDrawing(SolarSystem& level) {
    // The server's system may show another sky than the one set up.
    SpaceScenery& scenery = sceneryOf(level);
    // The sky set is switched only when it differs from the one already selected.
    if (scenery.skySet() != level.skySet) scenery.selectSkySet(level.skySet);
    for (const auto& planet : level.planets)
        if (!planet->textures) loadPlanetTextures(*planet);
}

void releaseScenery(SolarSystem& level) {
    if (level.scenery) level.scenery->release();
    // With the handles reset, the next prepareSceneryDrawing loads the pictures again.
    for (const auto& planet : level.planets) planet->textures.reset();
}

void drawSpaceBackground(SolarSystem& level) {
    SpaceScenery& scenery = sceneryOf(level);
    glMatrixMode(GL_MODELVIEW);
    // The push keeps the caller's modelview, which the pop near the end brings back.
    glPushMatrix();
    loadCameraRotation();
    placeSunLight(level.sunDirection);
    scenery.callSkyList();
    // A level without a sun keeps it at the origin, where it would sit on the eye.
    if (dot(level.sun.position, level.sun.position) > 0) scenery.drawSunGlow(level.sun.position);

    // Light colours are set after the sky and sun glow and before the lit planets.
    sunLightColours();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    useLightingProgram(true);
    glDisable(GL_BLEND);
    // The sky pass's depth is cleared, so the background planets only hide one another.
    glClear(GL_DEPTH_BUFFER_BIT);
    for (const auto& planet : level.planets)
        if (drawnInBackground(*planet)) drawPlanet(*planet);

    drawHaze(level, scenery);
    glPopMatrix();
    // The background's depth is cleared, so nothing drawn later in the frame is hidden behind it.
    glClear(GL_DEPTH_BUFFER_BIT);
}

void drawLevelLensFlare(SolarSystem& level) {
    const bool program = shaderActive();
    // The lighting program is switched off for the flare, and this function does not switch it
    // back on.
    if (program) useLightingProgram(false);
    sceneryOf(level).drawLensFlare(level.useSun != 0, level.sun.position, level.sunDirection);
}

void drawSceneryGlow(SolarSystem& level, int which, const Vector3& position, float r, float g, float b, float a,
                     float halfSize) {
    const TextureHandle t = sceneryOf(level).texture(which);
    if (!t) return;
    // This glow keeps depth writes, unlike the dust's blend, which uses the default.
    const AdditiveBlend additive(AdditiveBlend::DepthWrites::Keep);
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, *t);
    glColor4f(r, g, b, a);
    drawFacingSquare(position, halfSize);
    glPopAttrib();
}

void drawSpaceDust(const SpaceDust& dust, const DustFrame& frame, SolarSystem& level) {
    const TextureHandle t = sceneryOf(level).dustTexture();
    if (!t) return;  // without its picture a streak would be a white bar
    const AdditiveBlend additive;
    // Each state changed below is restored by the pop after the last mote.
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, *t);
    glColor4f(1, 1, 1, 1);
    for (const SpaceDust::Mote& mote : dust.motes) {
        const DustStreakFrame f = dustStreakFrame(mote.position, frame);
        // The matrix is column-major. The quad's x runs along f.s, its flat y along f.p and its
        // length along f.forward, and f.position is the translation.
        const GLfloat m[16] = {f.s.x, f.s.y, f.s.z, 0, f.p.x, f.p.y, f.p.z, 0,
                               f.forward.x, f.forward.y, f.forward.z, 0,
                               f.position.x, f.position.y, f.position.z, 1};
        glPushMatrix();
        glMultMatrixf(m);
        // With kDustLength 1, the streak spans -0.5 to 0.5 along its forward axis and is one unit
        // wide.
        const float h = kDustLength / 2;
        glBegin(GL_QUADS);
        glTexCoord2f(1, 1);
        glVertex3f(-0.5f, 0, -h);
        glTexCoord2f(0, 1);
        glVertex3f(-0.5f, 0, h);
        glTexCoord2f(0, 0);
        glVertex3f(0.5f, 0, h);
        glTexCoord2f(1, 0);
        glVertex3f(0.5f, 0, -h);
        glEnd();
        glPopMatrix();
    }
    glPopAttrib();
}

void drawLevelDust(SolarSystem& level) {
    DustFrame frame;
    // Nothing is drawn without a player's ship or before the dust has been spawned.
    if (dustFrameOf(level, frame) == nullptr || !level.dust.spawned) return;
    drawSpaceDust(level.dust, frame, level);
}
