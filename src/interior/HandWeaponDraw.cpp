#include "interior/HandWeaponDraw.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

#include "interior/Body.h"
#include "render/FacingQuad.h"
#include "render/Lighting.h"
#include "render/ObjModel.h"
#include "render/TextureBind.h"

namespace {
namespace hwd {  // named: unity batches share one anonymous namespace

constexpr float kSpriteHalfSize = 0.3f;    // a plasma ball and its muzzle flash
constexpr float kBurstHalfSize = 1.0f;     // the burst where a projectile ends
constexpr float kBurstLift = 0.5f;         // towards the eye, out of the wall it hit
constexpr float kBurstTicks = 30.0f;       // explodeTimer at which a burst is gone
constexpr float kStreakGlowLevel = 0.8f;   // the glow round a streak, dimmer than its core
constexpr float kGlowUnit = 0.2f;          // glowSize counts fifths of a unit
constexpr float kWalkSwayScale = 10.0f, kRestSwayScale = 5.0f;
constexpr float kBeamLength = 20.0f;       // a room's length of light
constexpr float kBeamEndRadius = 2.5f;
constexpr float kBeamStartRadius = 0.01f;
constexpr int kBeamSides = 12;
constexpr float kBeamAlpha = 0.1f;

void vertex(const Vector3& p) { glVertex3f(p.x, p.y, p.z); }

// The shared state of additive effects: unlit, textured, depth-tested
// without writing depth, faces from both sides.
void beginGlowState() {
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_TEXTURE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

void grey(float level) { glColor4f(level, level, level, 1.0f); }

// A quad from tail to head, width across, its face turned to the eye as far
// as the line allows. u runs across, v from tail (0) to head (1).
void quadAlong(const Vector3& tail, const Vector3& head, float width, const Vector3& eye) {
    const Vector3 along = head - tail;
    const Vector3 side = normalised(cross(along, eye - (tail + head) * 0.5f)) * (width * 0.5f);
    glTexCoord2f(0, 0); vertex(tail - side);
    glTexCoord2f(1, 0); vertex(tail + side);
    glTexCoord2f(1, 1); vertex(head + side);
    glTexCoord2f(0, 1); vertex(head - side);
}

bool inFlight(const Projectile& p) { return p.active && !p.exploded; }

void drawSprites(const HandWeapon& weapon, const ViewAxes& view, const HandWeaponArt& art) {
    // The two layers cross-fade as the flicker swings.
    for (int layer = 0; layer < 2; ++layer) {
        bindTextureOrPlain(art.find(layer == 0 ? weapon.boltTexture : weapon.boltTexture2));
        glBegin(GL_QUADS);
        for (const Projectile& p : weapon.projectiles) {
            if (!inFlight(p)) continue;
            grey(layer == 0 ? p.flicker : 1.0f - p.flicker);
            facingQuadCorners(view, p.position, kSpriteHalfSize);
        }
        glEnd();
    }
    if (weapon.hasFlash && weapon.flashTimer > 0) {
        bindTextureOrPlain(art.find(weapon.flashTexture));
        grey(1.0f);
        glBegin(GL_QUADS);
        facingQuadCorners(view, weapon.flashPosition, kSpriteHalfSize);
        glEnd();
    }
}

// Each streak trails behind its head. Round it a dimmer flat glow in the
// burst's colours faces the eye: seen from behind, as the player sees his
// own shots, a streak is little more than a point and the glow carries it.
void drawStreaks(const HandWeapon& weapon, const ViewAxes& view, const HandWeaponArt& art) {
    const float width = weapon.streakSize.y, length = weapon.streakSize.z;
    const Vector3 across = view.right * (weapon.glowSize.x * kGlowUnit);
    const Vector3 up = view.up * (weapon.glowSize.z * kGlowUnit);
    bindTextureOrPlain(art.find(weapon.impactTexture));
    grey(kStreakGlowLevel);
    glBegin(GL_QUADS);
    for (const Projectile& p : weapon.projectiles) {
        if (!inFlight(p)) continue;
        glTexCoord2f(0, 0); vertex(p.position - across - up);
        glTexCoord2f(1, 0); vertex(p.position + across - up);
        glTexCoord2f(1, 1); vertex(p.position + across + up);
        glTexCoord2f(0, 1); vertex(p.position - across + up);
    }
    glEnd();
    bindTextureOrPlain(art.find(weapon.boltTexture));
    grey(1.0f);
    glBegin(GL_QUADS);
    for (const Projectile& p : weapon.projectiles) {
        const Vector3 dir = normalised(p.velocity);
        if (inFlight(p) && !(dir == Vector3{})) quadAlong(p.position - dir * length, p.position, width, view.eye);
    }
    glEnd();
}

// Where a projectile ended: a flash fading out over its 30 ticks, lifted
// towards the eye so the wall it struck does not cut it in half.
void drawBursts(const HandWeapon& weapon, const ViewAxes& view, const HandWeaponArt& art) {
    bindTextureOrPlain(art.find(weapon.impactTexture));
    glBegin(GL_QUADS);
    for (const Projectile& p : weapon.projectiles) {
        if (!p.active || !p.exploded) continue;
        const float fade = 1.0f - static_cast<float>(p.explodeTimer) / kBurstTicks;
        if (fade <= 0.0f) continue;
        const Vector3 toEye = view.eye - p.position;
        const float lift = std::min(kBurstLift, length(toEye) * 0.5f);
        grey(fade);
        facingQuadCorners(view, p.position + normalised(toEye) * lift, kBurstHalfSize);
    }
    glEnd();
}

// The muzzle in eye space (model units): the flash and the beam start there.
Vector3 muzzlePlace(const HandWeapon& weapon, const HandWeaponMotion& motion) {
    return handWeaponPlace(weapon, motion) + weapon.flashOffset;
}

void drawViewModel(const HandWeapon& weapon, const HandWeaponMotion& motion, ObjModel& model) {
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_NORMALIZE);  // the model is scaled down to eye size
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glColor4f(1, 1, 1, 1);
    const Vector3 at = handWeaponPlace(weapon, motion);
    glPushMatrix();
    glScalef(kViewModelScale, kViewModelScale, kViewModelScale);
    glTranslatef(at.x, at.y, at.z);
    glRotatef(weapon.viewRotation.z, 0, 0, 1);
    glRotatef(weapon.viewRotation.y, 0, 1, 0);
    if (weapon.mirrored) {
        glScalef(-1, 1, 1);
        glFrontFace(GL_CW);  // the mirror turns every face's winding round
    }
    useLightingProgram(true);
    model.draw();
    useLightingProgram(false);
    glFrontFace(GL_CCW);
    glPopMatrix();
}

void drawMuzzleFlash(const HandWeapon& weapon, const HandWeaponMotion& motion, const HandWeaponArt& art) {
    beginGlowState();
    glDisable(GL_DEPTH_TEST);  // over the muzzle it leaves
    glEnable(GL_TEXTURE_2D);
    bindTextureOrPlain(art.find(weapon.flashTexture));
    grey(1.0f);
    glBegin(GL_QUADS);
    facingQuadCorners(ViewAxes{}, muzzlePlace(weapon, motion) * kViewModelScale, weapon.flashSize);
    glEnd();
    glPopAttrib();
}

}  // namespace hwd
}  // namespace

TextureHandle HandWeaponArt::find(const std::string& path) const {
    if (path.empty()) return {};
    for (const auto& [name, texture] : textures)
        if (name == path) return texture;
    return {};
}

void prepareHandWeaponArt(HandWeaponArt& art, const HandWeapon& weapon) {
    for (const std::string* path : {&weapon.boltTexture, &weapon.boltTexture2, &weapon.impactTexture,
                                    &weapon.flashTexture, &weapon.beamTexture}) {
        if (path->empty()) continue;
        bool known = false;
        for (const auto& entry : art.textures) known = known || entry.first == *path;
        if (!known) art.textures.emplace_back(*path, loadTexture(*path));
    }
}

Vector3 handWeaponPlace(const HandWeapon& weapon, const HandWeaponMotion& motion) {
    Vector3 at = weapon.handOffset;
    if (motion.walking) {
        at.x += std::fabs(std::cos(weapon.bobAngle)) + motion.swayX * hwd::kWalkSwayScale;
        at.y += std::sin(weapon.bobAngle) + motion.swayY * hwd::kWalkSwayScale;
    } else {
        at.x += motion.swayX * hwd::kRestSwayScale;
        at.y += motion.swayY * hwd::kRestSwayScale;
    }
    // The weapon's own lowering for a switch and the body's recoil and
    // put-away move it in eye space, whichever way the model is turned.
    return at + weapon.viewOffset + motion.offset;
}

void drawHandWeapon(const HandWeapon& weapon, const HandWeaponMotion& motion, ObjModel* viewModel,
                    const HandWeaponArt& art) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();  // eye space: the weapon moves with the view
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_POLYGON_BIT |
                 GL_TEXTURE_BIT);
    if (viewModel != nullptr) hwd::drawViewModel(weapon, motion, *viewModel);
    if (weapon.hasFlash && weapon.flashTimer > 0) hwd::drawMuzzleFlash(weapon, motion, art);
    glPopAttrib();
    glPopMatrix();
}

void drawProjectiles(const HandWeapon& weapon, const Vector3& eye, const HandWeaponArt& art) {
    hwd::beginGlowState();
    glEnable(GL_TEXTURE_2D);
    ViewAxes view = currentViewAxes();
    view.eye = eye;
    if (weapon.spriteStyle == 1) hwd::drawSprites(weapon, view, art);
    else hwd::drawStreaks(weapon, view, art);
    hwd::drawBursts(weapon, view, art);
    glPopAttrib();
}

void drawFlashlightBeam(const HandWeapon& weapon, const HandWeaponMotion& motion, const HandWeaponArt& art) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    hwd::beginGlowState();
    glEnable(GL_TEXTURE_2D);
    bindTextureOrPlain(art.find(weapon.beamTexture));
    glColor4f(1.0f, 1.0f, 0.85f, hwd::kBeamAlpha);
    // A widening cone straight ahead; u runs along it, so the light fades
    // out with the texture's gradient.
    const Vector3 start = hwd::muzzlePlace(weapon, motion) * kViewModelScale;
    const Vector3 end = start + Vector3{0.0f, 0.0f, -hwd::kBeamLength};
    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i <= hwd::kBeamSides; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / hwd::kBeamSides;
        const Vector3 round{std::cos(a), std::sin(a), 0.0f};
        const float v = static_cast<float>(i) / hwd::kBeamSides;
        glTexCoord2f(0.0f, v);
        hwd::vertex(start + round * hwd::kBeamStartRadius);
        glTexCoord2f(1.0f, v);
        hwd::vertex(end + round * hwd::kBeamEndRadius);
    }
    glEnd();
    glPopAttrib();
    glPopMatrix();
}
