/*
 * Renders the interior's panel screen, either the shop page or a log page, and copies it into the
 * panel's texture. preparePanelDrawState loads the texture, the font and the glow, and creates an
 * off-screen framebuffer when the driver has one. panelNeedsDrawing decides whether a redraw is
 * due. renderPanel draws into the framebuffer, or into the window's back buffer when there is
 * none, then copies the centre into the texture and records the panelVersion and panelTicks it
 * drew.
 */
#include "interior/PanelDraw.h"

#include <GL/glew.h>

#include <algorithm>

#include "interior/ShipInterior.h"
#include "interior/ShopPanelDraw.h"
#include "render/Lighting.h"

namespace {

constexpr const char* kPanelTexture = "Textures/cloudWhite.png";
constexpr const char* kPanelFont = "Textures/whiterabbit";
constexpr const char* kGlowTexture = "Textures/BigGlow3.bmp";
// Line spacing is in font units before scaling: 1.75 × 12 = 21 pixels per line.
constexpr float kLogTextScale = 12.0f;
constexpr float kLogLineStep = 1.75f;

// Framebuffer objects are core from OpenGL 3.0, or available through the ARB extension.
bool framebuffersSupported() { return GLEW_VERSION_3_0 || GLEW_ARB_framebuffer_object; }

void makeFramebuffer(PanelDrawState& state) {
    GLuint framebuffer = 0, colour = 0;
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &colour);
    GLint previous = 0;
    // The caller's framebuffer binding is restored after the completeness check.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kPanelSize, kPanelSize);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    // An incomplete target is deleted and state.framebuffer stays 0, so renderPanel falls back to
    // the back buffer and preparePanelDrawState tries again on its next call.
    if (!complete) {
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(1, &colour);
        return;
    }
    state.framebuffer = framebuffer;
    state.colourBuffer = colour;
}

// The log page, laid out in a w x h target.
void drawLogPage(const ShipInterior& interior, const BitmapFont& font, int w, int h) {
    // The first line starts 236 pixels left of the target's centre and 246 above it.
    glTranslatef(w / 2.0f - 236.0f, h / 2.0f + 246.0f, 0.0f);
    glColor3f(0.7f, 0.95f, 1.0f);
    glScalef(kLogTextScale, kLogTextScale, 1.0f);
    // Clamped so the index stays within the stored log pages.
    const int page = std::clamp(interior.panelPage, 0, ShipInterior::kLogPages - 1);
    beginText(font);
    const auto& lines = interior.log[static_cast<size_t>(page)];
    // Each line moves down by kLogLineStep in scaled units.
    for (size_t i = 0; i < lines.size(); ++i) drawText(lines[i], 0.0f, -kLogLineStep * static_cast<float>(i), 0.0f);
    endText();
}

// The middle 512 x 512 of the target into the texture. A back buffer
// smaller than that gives what it has, centred, and the rest of the texture
// keeps what it showed.
void copyIntoTexture(const PanelDrawState& state, int w, int h) {
    glBindTexture(GL_TEXTURE_2D, *state.texture);
    // A target at least kPanelSize in both directions is copied by glCopyTexImage2D, which
    // redefines level 0 as RGB of that size.
    if (w >= kPanelSize && h >= kPanelSize) {
        glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, w / 2 - kPanelSize / 2, h / 2 - kPanelSize / 2, kPanelSize,
                         kPanelSize, 0);
    } else {
        GLint tw = 0, th = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &tw);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &th);
        // The texture is reallocated only when its size differs, since the texture loaded from
        // file may have another size.
        if (tw != kPanelSize || th != kPanelSize)
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, kPanelSize, kPanelSize, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
        // With kPanelSize 512 and a 400-high window, 400 rows are copied into texture rows 56 to
        // 455.
        const int cw = std::min(w, kPanelSize), ch = std::min(h, kPanelSize);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, (kPanelSize - cw) / 2, (kPanelSize - ch) / 2, w / 2 - cw / 2,
                            h / 2 - ch / 2, cw, ch);
    }
    // One level only: a mipmapped filter would leave the copy unused.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

}  // namespace

void preparePanelDrawState(PanelDrawState& state) {
    // A handle that no longer names a texture is loaded again.
    if (!state.texture || !glIsTexture(*state.texture)) state.texture = loadTexture(kPanelTexture, TextureMode::linear);
    if (!state.font.loaded()) loadFont(state.font, kPanelFont);
    if (!state.glow || !glIsTexture(*state.glow)) state.glow = loadTexture(kGlowTexture, TextureMode::linear);
    // The framebuffer is created only once; it stays 0 when unsupported or when creation failed.
    if (state.framebuffer == 0 && framebuffersSupported()) makeFramebuffer(state);
}

bool panelNeedsDrawing(const ShipInterior& interior, const PanelDrawState& state) {
    // terminalCommand bumps panelVersion on every key, so any key forces a redraw.
    if (!state.drawn || state.drawnVersion != interior.panelVersion) return true;
    // Only the first panel's visibleSamples decides whether the panel is in sight.
    const bool inSight = !interior.panels.empty() && interior.panels.front()->visibleSamples > 0;
    // A shop panel in sight redraws each tick, because interiorTick changes panelTicks on every
    // tick; a log panel waits for a version change.
    return interior.logFlag == 1 && inSight && state.drawnTicks != interior.panelTicks;
}

void renderPanel(const ShipInterior& interior, PanelDrawState& state, int windowWidth, int windowHeight,
                 const CharacterRoster* roster) {
    // Without a texture nothing is drawn and drawn is not set, so the panel is asked for again.
    if (!state.texture) return;
    const bool offscreen = state.framebuffer != 0;
    // The back-buffer path draws at window size, and copyIntoTexture then takes its centre.
    const int w = offscreen ? kPanelSize : windowWidth, h = offscreen ? kPanelSize : windowHeight;
    if (w <= 0 || h <= 0) return;
    GLint previousFramebuffer = 0;
    if (offscreen) {
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, state.framebuffer);
    }
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    useLightingProgram(false);
    glViewport(0, 0, w, h);
    // The texture matrix is reset so that the caller's texture transform does not skew the glyphs.
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, w, 0, h, -3000, 3000);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.1f, 0.3f, 0.4f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The shop page receives texture 0 when no glow is loaded.
    if (interior.logFlag == 1) drawShopPage(interior, roster, state.font, state.glow ? *state.glow : 0, w, h);
    else drawLogPage(interior, state.font, w, h);
    copyIntoTexture(state, w, h);
    if (!offscreen) {
        // The back buffer is the frame's: it starts again empty.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glPopAttrib();
    if (offscreen) glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
    // Recording the version and ticks lets panelNeedsDrawing skip identical redraws.
    state.drawn = true;
    state.drawnVersion = interior.panelVersion;
    state.drawnTicks = interior.panelTicks;
}
