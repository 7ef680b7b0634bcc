#include "support/GlFixture.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

#include <cstdlib>

namespace {

// Opened once and kept for the process: GL drivers keep per-display state
// that does not survive closing and reopening the display cleanly.
Display* testDisplay() {
    static Display* display = XOpenDisplay(nullptr);
    return display;
}

}  // namespace

struct GlTest::Context {
    Display* display = nullptr;
    GLXPbuffer pbuffer = 0;
    GLXContext context = nullptr;
};

void PrintTo(const Rgba& colour, std::ostream* out) {
    *out << "rgba(" << int{colour.r} << ", " << int{colour.g} << ", " << int{colour.b} << ", " << int{colour.a}
         << ")";
}

void GlTest::SetUp() {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) FAIL() << "no X display: run the GL tests under Xvfb";
    Display* display = testDisplay();
    if (!display) FAIL() << "cannot open X display " << name;

    const int attributes[] = {GLX_DRAWABLE_TYPE, GLX_PBUFFER_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT,
                              GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, GLX_ALPHA_SIZE, 8,
                              GLX_DEPTH_SIZE, 24, GLX_DOUBLEBUFFER, True, None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), attributes, &count);
    if (!configs || count == 0) {
        if (configs) XFree(configs);
        FAIL() << "no RGBA8 + depth pbuffer configuration on " << name;
    }
    const GLXFBConfig config = configs[0];
    XFree(configs);

    context_ = new Context;
    context_->display = display;
    const int pbufferAttributes[] = {GLX_PBUFFER_WIDTH, kWidth, GLX_PBUFFER_HEIGHT, kHeight,
                                     GLX_PRESERVED_CONTENTS, True, None};
    context_->pbuffer = glXCreatePbuffer(display, config, pbufferAttributes);
    // A legacy context: the driver's compatibility profile, fixed function included.
    context_->context = glXCreateNewContext(display, config, GLX_RGBA_TYPE, nullptr, True);
    if (!context_->pbuffer || !context_->context) FAIL() << "cannot create a GLX pbuffer and context";
    if (!glXMakeContextCurrent(display, context_->pbuffer, context_->pbuffer, context_->context)) {
        FAIL() << "cannot make the GLX context current";
    }
    glewExperimental = GL_TRUE;
    const GLenum glew = glewInit();
    if (glew != GLEW_OK) FAIL() << "glewInit: " << reinterpret_cast<const char*>(glewGetErrorString(glew));

    int doubleBuffered = 0;
    glXGetFBConfigAttrib(display, config, GLX_DOUBLEBUFFER, &doubleBuffered);
    glDrawBuffer(doubleBuffered ? GL_BACK : GL_FRONT);
    glReadBuffer(doubleBuffered ? GL_BACK : GL_FRONT);
    glViewport(0, 0, kWidth, kHeight);
    takeGlError();
}

void GlTest::TearDown() {
    if (!context_) return;
    Display* display = context_->display;
    glXMakeContextCurrent(display, None, None, nullptr);
    if (context_->context) glXDestroyContext(display, context_->context);
    if (context_->pbuffer) glXDestroyPbuffer(display, context_->pbuffer);
    XSync(display, False);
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
    for (int i = 0; i < 32 && glGetError() != GL_NO_ERROR; ++i) {
    }
    return first;
}
