#pragma once
// A real OpenGL context for tests: an off-screen GLX pbuffer on the X display
// named by $DISPLAY (Xvfb in the test script), RGBA8 with a depth buffer, a
// compatibility context so fixed-function drawing works, GLEW initialised.
// Each test gets a fresh context, so GL state never leaks between tests.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};
void PrintTo(const Rgba& colour, std::ostream* out);

class GlTest : public ::testing::Test {
public:
    static constexpr int kWidth = 256;  // pixels of the drawing surface, unless a test sets its own
    static constexpr int kHeight = 256;

protected:
    // A test that needs a window of another size sets it before SetUp runs.
    void setSurfaceSize(int width, int height) {
        surfaceWidth_ = width;
        surfaceHeight_ = height;
    }

    // Fails the test (and skips its body) when there is no display or no context.
    void SetUp() override;
    void TearDown() override;

    // Projection of the viewport in pixels, origin bottom-left, z in -1..1;
    // modelview identity. Pixel (x, y) has its centre at (x + 0.5, y + 0.5).
    void orthoPixels();
    void clear(float r, float g, float b, float a = 1.0f);
    // Waits for drawing to finish and reads back; rows bottom-up.
    Rgba readPixel(int x, int y);
    std::vector<uint8_t> readRegion(int x, int y, int width, int height);  // RGBA bytes
    // The first pending GL error (GL_NO_ERROR when none), clearing them all.
    GLenum takeGlError();

private:
    struct Context;
    Context* context_ = nullptr;
    int surfaceWidth_ = kWidth, surfaceHeight_ = kHeight;
};
