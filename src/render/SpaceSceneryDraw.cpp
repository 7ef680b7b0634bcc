/*
 * Draws the space backdrop and owns the GL objects behind it. setUp loads the sprites, loads a sky
 * set, compiles it into a display list and primes two occlusion queries. release, also run by the
 * destructor, frees them all. The sky is drawn under the camera's rotation only. The sun is probed
 * by query, one frame late, or by reading back one depth value. Glow and flare squares are turned
 * to face the camera.
 */
#include <GL/glew.h>
#include <GL/glu.h>

#include "config/ProcessSettings.h"
#include "render/AdditiveBlend.h"
#include "render/SpaceScenery.h"

namespace {

constexpr float kUnitDepth = 1.0f;  // depth of an empty pixel after a clear

void bindOrSkip(TextureHandle t) { glBindTexture(GL_TEXTURE_2D, *t); }

}  // namespace

SpaceScenery::~SpaceScenery() { release(); }

void SpaceScenery::setUp() {
    // Releasing first means a repeated setUp frees the previous textures, list and queries.
    release();
    glow_ = loadTexture(kSunGlowTexture, TextureMode::linear);
    halo_ = loadTexture(kHaloTexture, TextureMode::linear);
    hardGlow_ = loadTexture(kHardGlowTexture, TextureMode::linear);
    streaks_ = loadTexture(kStreaksTexture, TextureMode::linear);
    puff_ = loadTexture(kNebulaPuffTexture, TextureMode::mipmapped);
    dust_ = loadTexture(kSpaceDustTexture, TextureMode::mipmapped);
    for (size_t i = 0; i < fireballs_.size(); ++i) fireballs_[i] = loadTexture(kFireballTextures[i]);
    // setUp_ is set before the sky loads, because release returns early without it and would
    // otherwise leave the faces allocated.
    setUp_ = true;
    selectSkySet(0);
    if (processSettings.useOcclusionQuery) {
        // Each query is run once empty so that a first answer exists.
        for (OcclusionQuery* q : {&sunQuery_, &flareQuery_})
            if (q->create()) {
                // begin and end with nothing drawn between them leave the query pending with a
                // zero count.
                q->begin();
                q->end();
            }
    }
}

void SpaceScenery::release() {
    if (!setUp_) return;
    for (TextureHandle& f : faces_) releaseTexture(f);
    for (TextureHandle* t : {&glow_, &halo_, &hardGlow_, &streaks_, &puff_, &dust_, &fireballs_[0], &fireballs_[1]})
        releaseTexture(*t);
    if (skyList_ != 0) glDeleteLists(skyList_, 1);
    skyList_ = 0;
    sunQuery_.destroy();
    flareQuery_.destroy();
    sunVisible = false;
    setUp_ = false;
}

bool SpaceScenery::selectSkySet(int set) {
    // Face 0's path is empty exactly when the set index is out of range, so a bad set leaves the
    // current faces alone.
    if (skyFacePath(set, 0).empty()) return false;
    skySet_ = set;
    for (int face = 0; face < kSkyFaces; ++face) {
        releaseTexture(faces_[static_cast<size_t>(face)]);
        faces_[static_cast<size_t>(face)] = loadTexture(skyFacePath(set, face), TextureMode::nearest);
        // glTexParameteri acts on the bound texture, so these lines rely on loadTexture leaving
        // the new face bound.
        if (faces_[static_cast<size_t>(face)]) {
            // Nearest filtering of the edge texels: clamp so the seams show no wrap.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
    }
    // The list records texture names as they were when it was compiled, so it must be rebuilt
    // whenever the faces change.
    compileSkyList();
    return true;
}

void SpaceScenery::compileSkyList() {
    // The list name is made once and reused, and GL_COMPILE replaces its contents; if no name can
    // be had, the sky is simply not drawn.
    if (skyList_ == 0) skyList_ = glGenLists(1);
    if (skyList_ == 0) return;
    glNewList(skyList_, GL_COMPILE);
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
    for (int face = 0; face < kSkyFaces; ++face) {
        // A face whose picture is missing stays black rather than white.
        if (!faces_[static_cast<size_t>(face)]) continue;
        glBindTexture(GL_TEXTURE_2D, *faces_[static_cast<size_t>(face)]);
        glBegin(GL_QUADS);
        for (const SkyCorner& c : kSkyCube[static_cast<size_t>(face)]) {
            glTexCoord2f(c.s, c.t);
            glVertex3f(c.position.x, c.position.y, c.position.z);
        }
        glEnd();
    }
    glPopAttrib();
    glEndList();
}

void SpaceScenery::callSkyList() const {
    if (skyList_ == 0) return;
    // With depth test and depth writes off, the sky draws everywhere and blocks nothing drawn
    // after it.
    glPushAttrib(GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glCallList(skyList_);
    glPopAttrib();
}

void SpaceScenery::drawSky() {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // Dropping the translation keeps the 10-unit cube centred on the eye wherever the camera is.
    loadCameraRotation();
    callSkyList();
    glPopMatrix();
    // The sky wrote no depth; clearing here still gives whatever is drawn next an empty depth
    // buffer.
    glClear(GL_DEPTH_BUFFER_BIT);
}

TextureHandle SpaceScenery::texture(int which) const {
    switch (which) {
        case GlowTexture: return glow_;
        case StreaksTexture: return streaks_;
        case HardGlowTexture: return hardGlow_;
        case HaloTexture: return halo_;
        default: return {};
    }
}

void SpaceScenery::drawSunGlow(const Vector3& sunPosition) const {
    const AdditiveBlend additive(AdditiveBlend::DepthWrites::Keep);
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    for (const GlowSquare& g : kSunGlow) {
        const TextureHandle t = texture(g.texture);
        if (!t) continue;  // a missing picture would be a white square
        bindOrSkip(t);
        glColor4f(g.r, g.g, g.b, g.a);
        drawFacingSquare(sunPosition, g.halfSize);
    }
    glPopAttrib();
}

bool SpaceScenery::visibilityTest(OcclusionQuery& query, const Vector3& sunPosition, const Vector3& sunDirection) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    loadCameraRotation();
    bool visible = false;
    if (query.valid()) {
        // This answer comes from the probe issued on the previous call; if the driver has not
        // finished, readPrevious repeats the older count.
        visible = query.readPrevious() > 0;
        // The probe point lies 4500 units along the sun direction and is tested with depth on.
        // begin masks colour and depth writes, so the point leaves no trace. At the point size of
        // 4 set in fixedState, it covers about 4 × 4 pixels.
        const Vector3 p = sunDirection * kSunQueryDistance;
        glPushAttrib(GL_ENABLE_BIT);
        glDisable(GL_LIGHTING);
        glDisable(GL_TEXTURE_2D);
        glEnable(GL_DEPTH_TEST);
        query.begin();
        glBegin(GL_POINTS);
        glVertex3f(p.x, p.y, p.z);
        glEnd();
        query.end();
        glPopAttrib();
    } else {
        GLdouble model[16], projection[16];
        GLint viewport[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        GLdouble wx = 0, wy = 0, wz = 0;
        const bool projected = gluProject(sunPosition.x, sunPosition.y, sunPosition.z, model, projection, viewport,
                                          &wx, &wy, &wz) == GL_TRUE;
        // Behind the eye (wz > 1) or on or past the viewport's edge: no
        // depth to read, so hidden.
        if (projected && wz <= 1.0 && wx > viewport[0] && wy > viewport[1] && wx < viewport[0] + viewport[2] &&
            wy < viewport[1] + viewport[3]) {
            // Example: with viewport (0, 0, 800, 600), a sun projected to (400.7, 300.2) reads the
            // depth at pixel (400, 300).
            GLfloat depth = 0;
            glReadPixels(static_cast<GLint>(wx), static_cast<GLint>(wy), 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
            // Only an untouched pixel keeps the cleared depth of exactly 1.0, so any geometry in
            // front of the sun hides it.
            visible = depth == kUnitDepth;
        }
    }
    glPopMatrix();
    return visible;
}

bool SpaceScenery::testSunVisibility(bool useSun, const Vector3& sunPosition, const Vector3& sunDirection) {
    // The probe is issued even when useSun is false, so the query keeps running on every call.
    const bool seen = visibilityTest(sunQuery_, sunPosition, sunDirection);
    sunVisible = useSun && seen;
    return sunVisible;
}

void SpaceScenery::drawLensFlare(bool useSun, const Vector3& sunPosition, const Vector3& sunDirection) {
    if (!useSun) return;
    if (!visibilityTest(flareQuery_, sunPosition, sunDirection)) return;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    loadCameraRotation();
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    const Vector3 view{-m[2], -m[6], -m[10]};  // the eye's -z in world terms
    const std::array<Vector3, 13> at = flarePositions(sunPosition, view);
    const AdditiveBlend additive(AdditiveBlend::DepthWrites::Keep);
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT);
    glEnable(GL_COLOR_MATERIAL);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    // Remembers the SceneryTexture last bound, so a run of elements using the same picture binds
    // it once.
    int bound = -1;
    for (size_t i = 0; i < kLensFlare.size(); ++i) {
        const FlareElement& e = kLensFlare[i];
        const TextureHandle t = texture(e.texture);
        if (!t) continue;
        if (e.texture != bound) {
            glBindTexture(GL_TEXTURE_2D, *t);
            bound = e.texture;
        }
        glColor4f(e.r, e.g, e.b, kFlareAlpha);
        // Half-size is 0.2 × size, e.g. 0.34 for the element with size 1.7.
        drawFacingSquare(at[i], kFlareSizeScale * e.size);
    }
    glPopAttrib();
    glPopMatrix();
}

void loadCameraRotation() {
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    m[12] = m[13] = m[14] = 0;
    glLoadMatrixf(m);
}

void billboardMatrix(const Vector3& position, float out[16]) {
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) out[c * 4 + r] = m[r * 4 + c];
    out[3] = out[7] = out[11] = 0;
    out[12] = position.x;
    out[13] = position.y;
    out[14] = position.z;
    out[15] = 1;
}

void drawFacingSquare(const Vector3& position, float h) {
    float b[16];
    billboardMatrix(position, b);
    glPushMatrix();
    glMultMatrixf(b);
    glBegin(GL_QUADS);
    glNormal3f(0, 0, 1);
    glTexCoord2f(0, 0);
    glVertex3f(-h, -h, 0);
    glTexCoord2f(1, 0);
    glVertex3f(h, -h, 0);
    glTexCoord2f(1, 1);
    glVertex3f(h, h, 0);
    glTexCoord2f(0, 1);
    glVertex3f(-h, h, 0);
    glEnd();
    glPopMatrix();
}
