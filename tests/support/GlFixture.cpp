/*
 * Gives each test a fresh off-screen GL context, held in the private Context so the header needs
 * no OffscreenGl, plus helpers for a pixel projection, clearing, readback and draining errors.
 * SetUp creates the context at the chosen surface size, then resets the renderer's cached state
 * and drains stale errors; TearDown destroys the context.
 */
#include "support/GlFixture.h"

#include "OffscreenGl.h"
#include "render/Lighting.h"

struct GlTest::Context {
    OffscreenGl gl;
};

void PrintTo(const Rgba& colour, std::ostream* out) {
    *out << "rgba(" << int{colour.r} << ", " << int{colour.g} << ", " << int{colour.b} << ", " << int{colour.a}
         << ")";
}

void GlTest::SetUp() {
    context_ = new Context;
    std::string error;
    if (!context_->gl.create(surfaceWidth_, surfaceHeight_, error)) FAIL() << error;
    // Program and texture names of an earlier test's context mean nothing here.
    rendererState = RendererState{};
    // Drains errors left by context creation, so a test's first takeGlError reports only its own
    // calls.
    takeGlError();
}

void GlTest::TearDown() {
    delete context_;
    context_ = nullptr;
}

void GlTest::orthoPixels() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kWidth, 0, kHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void GlTest::clear(float r, float g, float b, float a) {
    glClearColor(r, g, b, a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

Rgba GlTest::readPixel(int x, int y) {
    const std::vector<uint8_t> bytes = readRegion(x, y, 1, 1);
    return Rgba{bytes[0], bytes[1], bytes[2], bytes[3]};
}

std::vector<uint8_t> GlTest::readRegion(int x, int y, int width, int height) {
    std::vector<uint8_t> bytes(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    return bytes;
}

GLenum GlTest::takeGlError() {
    const GLenum first = glGetError();
    // Drains at most 32 more errors, so a context that keeps reporting errors cannot loop forever.
    for (int i = 0; i < 32 && glGetError() != GL_NO_ERROR; ++i) {
    }
    return first;
}
