// Dying ships and stations: debris chunks, fireballs, the glowing core and
// the light rays of a station.
#include "space/ExplosionDraw.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

#include "render/Lighting.h"
#include "render/ObjModel.h"
#include "render/AdditiveBlend.h"
#include "render/FacingQuad.h"
#include "render/SpaceScenery.h"
#include "space/Explosion.h"
#include "space/Ship.h"

namespace {

using namespace explosion;

// Station rays are drawn only below this death tick.
constexpr int kRaysEnd = 300;
constexpr int kMaxRays = 100;
constexpr float kFireballFlicker = 0.125f;

// The caller's program is read so it can be restored after the fixed-pipeline drawing.
int currentProgram() {
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    return program;
}

// Every chunk where its offset puts it, turned about its centre when asked.
void drawFlyingChunks(const Ship& ship, bool turn) {
    ship.model->drawFlyingChunks(ship.chunkOffsets, ship.chunkAngles, turn);
}

// Fading geometry keeps its own colours: the blend takes the fade as a
// constant.
void beginFade(float alpha) {
    glEnable(GL_BLEND);
    // The blend color carries the fade as a constant alpha, clamped to [0, 1]; the depth mask goes
    // off so faded chunks don't hide what lies behind them.
    glBlendColor(0.0f, 0.0f, 0.0f, std::clamp(alpha, 0.0f, 1.0f));
    glBlendFunc(GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA);
    glDepthMask(GL_FALSE);
}

// Two camera-facing quads that flicker between the two fireball pictures.
void drawFireball(const Ship& ship, const SpaceScenery& scenery, float t, float fade) {
    // flicker lies in [0, 1] and the two layer alphas add up to fade. Worked case: at t near
    // 12.57, sin gives 1, so only the first picture shows.
    const float flicker = std::fabs(std::sin(t * kFireballFlicker));
    const int program = currentProgram();
    glUseProgram(0);
    const AdditiveBlend additive;
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_CURRENT_BIT | GL_TEXTURE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_TEXTURE_2D);
    const ViewAxes view = currentViewAxes();
    const struct {
        TextureHandle texture;
        float alpha;
    } layers[2] = {{scenery.fireball(0), flicker * fade}, {scenery.fireball(1), (1.0f - flicker) * fade}};
    for (const auto& layer : layers) {
        glBindTexture(GL_TEXTURE_2D, *layer.texture);
        glColor4f(1.0f, 1.0f, 1.0f, std::clamp(layer.alpha, 0.0f, 1.0f));
        glBegin(GL_QUADS);
        facingQuadCorners(view, ship.boxCentre, ship.fireballSize);
        glEnd();
    }
    glPopAttrib();
    glUseProgram(static_cast<GLuint>(program));
}

void drawShipExplosion(const Ship& ship, const SpaceScenery& scenery) {
    const bool turret = ship.isTurret != 0;
    const int end = turret ? kTurretEnd : kShipEnd;
    const int fadeFrom = end - 50;
    // The fade falls from 1 to 0 over the last 50 ticks. Worked case: a ship (end 200) at tick 175
    // has fade 0.5; a turret starts fading at 50.
    const float fade = ship.deathTimer >= fadeFrom ? static_cast<float>(end - ship.deathTimer) / 50.0f : 1.0f;
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_ENABLE_BIT);
    // The fade state is undone by the following glPopAttrib, which covers blend, blend color and
    // depth mask.
    if (fade < 1.0f) beginFade(fade);
    drawFlyingChunks(ship, true);
    glPopAttrib();
    drawFireball(ship, scenery, static_cast<float>(ship.deathTimer), fade);
}

// The model drawn once more, unlit white, from the inside.
void drawCore(const Ship& ship) {
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_POLYGON_BIT | GL_TEXTURE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    ship.model->draw();
    glPopAttrib();
}

void drawStationExplosion(const Ship& ship, const SpaceScenery& scenery) {
    const int t = ship.deathTimer;
    const float d = static_cast<float>(std::max(0, t - kStationSecondPhase));
    const int program = currentProgram();
    if (t < kStationSecondPhase) {
        glPushAttrib(GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT | GL_POLYGON_BIT);
        // Depth and back-face culling are set only when a program is bound; otherwise the current
        // state is kept.
        if (program != 0) {
            glDepthFunc(GL_LESS);
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
        }
        drawFlyingChunks(ship, false);
        glPopAttrib();
        // The core is drawn without a program so its unlit white holds; then the caller's program
        // is rebound.
        glUseProgram(0);
        drawCore(ship);
        glUseProgram(static_cast<GLuint>(program));
        return;
    }
    // d runs from 0 up to the station's end (450 - 250 = 200). The fade is 1 up to d = 100 and
    // then linear; d = 150 gives 0.5.
    const float fade = d > 100.0f ? (200.0f - d) / 100.0f : 1.0f;
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_ENABLE_BIT);
    if (fade < 1.0f) beginFade(fade);
    drawFlyingChunks(ship, true);
    glPopAttrib();
    if (t > kStationSecondPhase) drawFireball(ship, scenery, d, fade);
}

// Rays from the burst points, narrow at the hull and wide at the tip,
// each turned about its own line towards the eye. World coordinates.
void drawRays(const Ship& ship) {
    const int t = ship.deathTimer;
    const float d = static_cast<float>(std::max(0, t - kStationSecondPhase));
    // k shrinks the rays over the first 50 ticks of the second phase (d = 25 gives 0.5). Before
    // that phase d is 0, so k is 1.
    const float k = 1.0f - d / 50.0f;
    // One more ray every two ticks, capped by kMaxRays and by the number of burst points. Worked
    // case: t = 60 gives up to 30.
    const int n = std::min({t / 2, kMaxRays, static_cast<int>(ship.burstPoints.size())});
    if (n <= 0 || k <= 0.0f) return;
    const Vector3 eye = ship.camera->eye;
    const int program = currentProgram();
    glUseProgram(0);
    const AdditiveBlend additive;
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_CURRENT_BIT | GL_TEXTURE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, *ship.rayTexture);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    // Full ray length is twice the collision radius, scaled by k.
    const float reach = 2.0f * ship.collisionRadius * k;
    glBegin(GL_QUADS);
    for (int i = 0; i < n; ++i) {
        const Ship::BurstPoint& burst = ship.burstPoints[static_cast<size_t>(i)];
        const Vector3 p = ship.position + burst.position;
        Vector3 g = normalised(burst.direction);
        const Vector3 toP = p - eye;
        // w is the part of the eye-to-point vector that is perpendicular to the ray; its length q
        // is the eye's distance from the ray's line.
        Vector3 w = toP - g * dot(toP, g);
        const float q = length(w);
        if (q > 0.0f) w /= q;
        // Far from the line, the ray keeps its full length. Nearer, g is shortened in proportion
        // and bent away from w, and w is recomputed perpendicular to the new g, so the quad does
        // not go edge-on. Worked case: q = 5 gives g * (reach / 2) - w * 0.5.
        if (q >= 10.0f) {
            g = g * reach;
        } else {
            g = g * (reach * q / 10.0f) - w * ((10.0f - q) / 10.0f);
            const float gg = dot(g, g);
            w = gg > 0.0f ? toP - g * (dot(toP, g) / gg) : toP;
        }
        const Vector3 across = cross(g, w);
        if (length(across) <= 0.0f) continue;  // the eye on the ray itself
        // h lies across the ray and faces the eye; its length is the ship's y scale.
        const Vector3 h = normalised(across) * ship.scale.y;
        auto vertex = [&](float a, float c, float s, float tt) {
            const Vector3 v = p + h * a + g * c;
            glTexCoord2f(s, tt);
            glVertex3f(v.x, v.y, v.z);
        };
        // The quad spans from p - g/2 to p + g/2: half-width 1 at the base and 10 at the tip.
        // Texture t is 0 at the base and 1 at the tip.
        vertex(-1.0f, -0.5f, 0.0f, 0.0f);
        vertex(-10.0f, 0.5f, 0.0f, 1.0f);
        vertex(10.0f, 0.5f, 1.0f, 1.0f);
        vertex(1.0f, -0.5f, 1.0f, 0.0f);
    }
    glEnd();
    glPopAttrib();
    glUseProgram(static_cast<GLuint>(program));
}

}  // namespace

void drawExplosion(const Ship& ship, const SpaceScenery& scenery) {
    // Same guard as explosionFrameStep, so drawing stops when stepping does.
    if (ship.deathTimer <= 0 || ship.model == nullptr || ship.deathTimer >= explosionEnd(ship)) return;
    const bool station = ship.isStation();
    float frame[16];
    // Chunks and the core are drawn in model coordinates under this matrix. The rays are drawn
    // after the pop, in world coordinates.
    ship.modelMatrix(frame);
    glPushMatrix();
    glTranslatef(ship.position.x, ship.position.y, ship.position.z);
    glMultMatrixf(frame);
    if (station) drawStationExplosion(ship, scenery);
    else drawShipExplosion(ship, scenery);
    glPopMatrix();
    // drawRays reads ship.camera, so it is called only when that is set.
    if (station && ship.deathTimer < kRaysEnd && ship.camera != nullptr) drawRays(ship);
}
