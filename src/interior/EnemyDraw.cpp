#include "interior/EnemyDraw.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

#include "interior/Enemy.h"
#include "interior/EnemyUpdate.h"
#include "interior/HandWeaponDraw.h"
#include "render/DepthQueryPass.h"
#include "render/FacingQuad.h"
#include "render/MaterialDraw.h"
#include "render/ObjModel.h"
#include "render/OcclusionQuery.h"

namespace {

constexpr const char* kFlashTextures[2] = {"Textures/explosion1.png", "Textures/explosion3.png"};
constexpr const char* kBubbleTexture = "Textures/ether.bmp";

constexpr float kFlameSpin = 2.0f;     // degrees per frame, the two flames turning opposite ways
constexpr float kFlamePulse = 0.1f;    // of the flame's length
constexpr float kFlamePulseRate = 0.3f;
constexpr float kInnerFlame = 0.8f;    // the second flame's size against the first

constexpr int kFadeFrom = 50;          // death tick from which debris and flash fade out
constexpr float kFlashFlicker = 0.125f;

constexpr int kBubbleTicks = 30;       // the bubble shows this long after a hit
constexpr float kBubbleScroll = 0.005f;  // texture units per tick
constexpr float kBubbleLightHit = 0.05f;  // light 7's quadratic attenuation at the hit
constexpr float kBubbleLightGone = 40.0f;  // and once the bubble has dimmed

GLint currentProgram() {
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    return program;
}

void loadOnce(TextureHandle& handle, const char* path) {
    if (!handle || !glIsTexture(*handle)) handle = loadTexture(path);
}

void bindOrPlain(const TextureHandle& texture) { glBindTexture(GL_TEXTURE_2D, texture ? *texture : 0); }

// Two flames per exhaust spinning against each other, their length pulsing
// by itself: an enemy's engines do not follow its thrust.
void drawExhausts(const Enemy& enemy) {
    if (enemy.exhaustModel == nullptr || enemy.exhausts.empty()) return;
    const GLint program = currentProgram();
    glUseProgram(0);
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_COLOR, GL_ONE);
    glDepthMask(GL_FALSE);
    glColor3f(0.6f, 0.6f, 0.8f);
    const float k = static_cast<float>(enemy.exhaustTicks);
    const float spin = kFlameSpin * k;
    const float pulse = 1.0f + kFlamePulse * std::sin(kFlamePulseRate * k);
    for (const auto& exhaust : enemy.exhausts) {
        const Vector3& r = exhaust->rotation;
        const Vector3 size{exhaust->scale.x, exhaust->scale.y, exhaust->scale.z * pulse};
        glPushMatrix();
        glTranslatef(exhaust->offset.x, exhaust->offset.y, exhaust->offset.z);
        glRotatef(r.z, 0, 0, 1);
        glRotatef(r.y, 0, 1, 0);
        glRotatef(r.x, 1, 0, 0);
        glPushMatrix();
        glRotatef(spin, 0, 0, 1);
        glScalef(size.x, size.y, size.z);
        enemy.exhaustModel->draw();
        glPopMatrix();
        glRotatef(-spin, 0, 0, 1);
        glScalef(kInnerFlame * size.x, kInnerFlame * size.y, kInnerFlame * size.z);
        enemy.exhaustModel->draw();
        glPopMatrix();
    }
    glPopAttrib();
    glUseProgram(static_cast<GLuint>(program));
    glColor4f(1, 1, 1, 1);
}

// The eight debris chunks where the frame step has carried them, each
// turned about its own centre.
static_assert(Enemy::kChunks == kDebrisChunks, "an enemy's debris is its model's chunks");

void drawChunks(const Enemy& enemy) { enemy.model->drawFlyingChunks(enemy.chunkOffsets, enemy.chunkAngles, true); }

// Two camera-facing squares around the enemy flickering between the two
// explosion pictures, unlit and over everything.
void drawDeathFlash(const Enemy& enemy, const EnemyArt& art, float t, float fade) {
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_CURRENT_BIT | GL_TEXTURE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glEnable(GL_TEXTURE_2D);
    const float flicker = std::fabs(std::sin(kFlashFlicker * t));
    const ViewAxes view = currentViewAxes();
    const struct {
        const TextureHandle& texture;
        float alpha;
    } layers[2] = {{art.flash1, flicker * fade}, {art.flash2, (1.0f - flicker) * fade}};
    for (const auto& layer : layers) {
        bindOrPlain(layer.texture);
        glColor4f(1.0f, 1.0f, 1.0f, std::clamp(layer.alpha, 0.0f, 1.0f));
        glBegin(GL_QUADS);
        facingQuadCorners(view, {}, enemy.deathFlashSize);
        glEnd();
    }
    glPopAttrib();
}

// Inside the enemy's transform. The debris keeps its own colours as it
// fades: the blend takes the fade as a constant alpha.
void drawDeath(const Enemy& enemy, const EnemyArt& art) {
    const int t = enemy.deathTicks;
    const float fade = t > kFadeFrom ? static_cast<float>(kEnemyDeathShown - t) / kFadeFrom : 1.0f;
    const GLint program = currentProgram();
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_LIGHTING);
    if (t > kFadeFrom) {
        glUseProgram(0);
        glEnable(GL_BLEND);
        glBlendColor(0.0f, 0.0f, 0.0f, std::clamp(fade, 0.0f, 1.0f));
        glBlendFunc(GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA);
        glDepthMask(GL_FALSE);
    }
    drawChunks(enemy);
    glPopAttrib();
    glUseProgram(0);
    drawDeathFlash(enemy, art, static_cast<float>(t), fade);
    glUseProgram(static_cast<GLuint>(program));
}

// Every material of the bubble with the bubble's own texture bound: the
// sphere's material carries no picture of its own.
void drawBubbleFaces(const ObjModel& bubble) {
    for (const ObjMaterial& m : bubble.materials) {
        setMaterialColours(m);
        drawMaterialFaces(bubble, m, false);
    }
}

bool shownAtAll(const Enemy& enemy) { return enemy.model != nullptr && enemy.deathTicks < kEnemyDeathShown; }

}  // namespace

void prepareEnemyArt(EnemyArt& art) {
    loadOnce(art.flash1, kFlashTextures[0]);
    loadOnce(art.flash2, kFlashTextures[1]);
    loadOnce(art.bubble, kBubbleTexture);
}

void applyEnemyTransform(const Enemy& enemy) {
    const Vector3 x = -enemy.side, &y = enemy.up, &z = enemy.forward;
    const GLfloat m[16] = {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, 0, 0, 0, 1};
    glTranslatef(enemy.position.x, enemy.position.y, enemy.position.z);
    glMultMatrixf(m);
}

void drawEnemy(Enemy& enemy, const EnemyArt& art, bool counting) {
    // Past its death nothing is drawn or measured.
    if (!shownAtAll(enemy)) return;
    if (!shownThisFrame(enemy.query, enemy.visibleSamples, counting)) return;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    applyEnemyTransform(enemy);
    if (enemy.alive()) {
        enemy.model->draw();
        drawExhausts(enemy);
    } else {
        drawDeath(enemy, art);
    }
    glPopMatrix();
}

void renewEnemyQuery(Enemy& enemy) {
    if (!shownAtAll(enemy) || !enemy.query.valid()) return;
    enemy.query.begin();
    glPushMatrix();
    applyEnemyTransform(enemy);
    if (enemy.visibleSamples <= 0) drawStandInBox({}, enemy.boundsMin, enemy.boundsMax);
    else if (enemy.alive()) enemy.model->draw();
    else drawChunks(enemy);
    glPopMatrix();
    enemy.query.end();
}

void drawEnemyProjectiles(const Enemy& enemy, const Vector3& eye, const HandWeaponArt& art) {
    for (const HandWeapon& weapon : enemy.weapons) drawProjectiles(weapon, eye, art);
}

void drawShieldBubble(const Enemy& enemy, const EnemyArt& art) {
    if (enemy.shield < 1 || enemy.ticksSinceHit > kBubbleTicks || enemy.shieldBubble == nullptr) return;
    const float t = std::min(1.0f, static_cast<float>(enemy.ticksSinceHit) / kBubbleTicks);
    const float scroll = kBubbleScroll * static_cast<float>(enemy.bubbleTicks);
    glPushAttrib(GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_TEXTURE_BIT | GL_POLYGON_BIT | GL_CURRENT_BIT);
    glEnable(GL_LIGHTING);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_TEXTURE_2D);
    bindOrPlain(art.bubble);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    applyEnemyTransform(enemy);
    // The light sits inside the bubble: bright at the hit, dim 30 ticks on.
    const GLfloat origin[4] = {0, 0, 0, 1};
    glLightfv(GL_LIGHT7, GL_POSITION, origin);
    glLightf(GL_LIGHT7, GL_QUADRATIC_ATTENUATION, kBubbleLightGone * t + kBubbleLightHit * (1.0f - t));
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glTranslatef(scroll, scroll, 0.0f);
    glMatrixMode(GL_MODELVIEW);
    drawBubbleFaces(*enemy.shieldBubble);
    // Turned inside out: its inner side, facing the light.
    glScalef(-1.0f, -1.0f, -1.0f);
    drawBubbleFaces(*enemy.shieldBubble);
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
}
