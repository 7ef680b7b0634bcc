// The additive-blend guard: it adds the source over what is drawn, and puts
// back exactly the blending, blend function and depth mask it found.
#include <gtest/gtest.h>

#include "render/AdditiveBlend.h"
#include "support/GlFixture.h"

namespace {

// Snapshot of the GL state the guard must restore. The defaulted == compares every field,
// including all four blend factors.
struct BlendState {
    bool blending;
    GLint function[4];  // source and destination, colour then alpha
    bool depthMask;
    bool operator==(const BlendState&) const = default;
};

// Value-initialises the snapshot, then reads the blend enable, the four separate factors and the
// depth write mask back from the current context.
BlendState currentState() {
    BlendState s{};
    s.blending = glIsEnabled(GL_BLEND) == GL_TRUE;
    const GLenum names[4] = {GL_BLEND_SRC_RGB, GL_BLEND_DST_RGB, GL_BLEND_SRC_ALPHA, GL_BLEND_DST_ALPHA};
    for (int i = 0; i < 4; ++i) glGetIntegerv(names[i], &s.function[i]);
    GLboolean mask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    s.depthMask = mask == GL_TRUE;
    return s;
}

// Sets colour and alpha factors separately, so cases whose alpha factors differ from their colour
// factors can be set up exactly.
void setState(const BlendState& s) {
    if (s.blending) glEnable(GL_BLEND);
    else glDisable(GL_BLEND);
    glBlendFuncSeparate(static_cast<GLenum>(s.function[0]), static_cast<GLenum>(s.function[1]),
                        static_cast<GLenum>(s.function[2]), static_cast<GLenum>(s.function[3]));
    glDepthMask(s.depthMask ? GL_TRUE : GL_FALSE);
}

// Under the pixel-space projection this covers pixels 0 to 16 in both axes, so readPixel(8, 8)
// samples inside it.
void square(float r, float g, float b, float a) {
    glColor4f(r, g, b, a);
    glBegin(GL_QUADS);
    glVertex2f(0, 0);
    glVertex2f(16, 0);
    glVertex2f(16, 16);
    glVertex2f(0, 16);
    glEnd();
}

}  // namespace

TEST_F(GlTest, AdditiveBlendAddsAndPutsBackWhatItFound) {
    using Depth = AdditiveBlend::DepthWrites;
    // Each case starts from a different state. Depth::Off expects depth writes disabled inside the
    // guard, while Keep expects the mask left as it was.
    const struct {
        const char* name;
        BlendState before;
        Depth depth;
    } cases[] = {
        {"defaults", {false, {GL_ONE, GL_ZERO, GL_ONE, GL_ZERO}, true}, Depth::Off},
        {"blending already on", {true, {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}, true},
         Depth::Off},
        {"separate alpha factors", {true, {GL_SRC_COLOR, GL_ONE, GL_ZERO, GL_ONE_MINUS_SRC_ALPHA}, false}, Depth::Off},
        {"depth writes kept on", {false, {GL_DST_COLOR, GL_ZERO, GL_DST_COLOR, GL_ZERO}, true}, Depth::Keep},
        {"depth writes kept off", {true, {GL_ONE, GL_ONE, GL_ONE, GL_ONE}, false}, Depth::Keep},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clear(0.2f, 0.2f, 0.2f);
        orthoPixels();
        setState(c.before);
        {
            // The guard lives only in this block. Its destructor at the closing brace must put
            // back the state that setState installed.
            const AdditiveBlend additive(c.depth);
            const BlendState inside = currentState();
            EXPECT_TRUE(inside.blending);
            EXPECT_EQ(inside.function[0], GL_SRC_ALPHA);
            EXPECT_EQ(inside.function[1], GL_ONE);
            EXPECT_EQ(inside.function[2], GL_SRC_ALPHA);
            EXPECT_EQ(inside.function[3], GL_ONE);
            // Writes stay on only when the guard keeps depth and they were already on before.
            EXPECT_EQ(inside.depthMask, c.depth == Depth::Keep && c.before.depthMask);
            square(0.5f, 0.0f, 0.0f, 0.5f);  // half of 0.5 red onto 0.2 grey
        }
        const Rgba pixel = readPixel(8, 8);
        // With GL_SRC_ALPHA and GL_ONE, red is 0.5 × 0.5 + 0.2 = 0.45, which is about 115 of 255.
        // Green is 0 × 0.5 + 0.2 = 0.2, about 51.
        EXPECT_NEAR(pixel.r, 115, 2);
        EXPECT_NEAR(pixel.g, 51, 2);
        // After the guard's scope, every field must match the case's starting state exactly.
        EXPECT_TRUE(currentState() == c.before);
        EXPECT_EQ(takeGlError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}
