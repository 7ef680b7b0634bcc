/*
 * Sets up an off-screen GLX pbuffer with its own context on the X display, so tests can draw and
 * read back without a window. create takes the first framebuffer configuration matching the
 * attributes, builds a pbuffer and context from it, makes them current, runs glewInit and points
 * the draw and read buffers at the buffer that configuration has. destroy releases the context and
 * pbuffer; the destructor calls it too, and it does nothing until create has chosen a
 * configuration.
 */
#include "OffscreenGl.h"

#include <GL/glew.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <cstdlib>

namespace {

// Opened once and kept for the process: GL drivers keep per-display state
// that does not survive closing and reopening the display cleanly.
Display* sharedDisplay() {
    // A function-local static: XOpenDisplay runs only on the first call, and a failed open stays
    // null for every later call.
    static Display* display = XOpenDisplay(nullptr);
    return display;
}

}  // namespace

OffscreenGl::~OffscreenGl() { destroy(); }

bool OffscreenGl::create(int width, int height, std::string& error) {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) {
        error = "no X display: run the GL tests under Xvfb";
        return false;
    }
    Display* display = sharedDisplay();
    if (!display) {
        error = std::string("cannot open X display ") + name;
        return false;
    }
    // Single-buffered pbuffers die with BadMatch on Xvfb: ask for two buffers.
    const int attributes[] = {GLX_DRAWABLE_TYPE, GLX_PBUFFER_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT,
                              GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, GLX_ALPHA_SIZE, 8,
                              GLX_DEPTH_SIZE, 24, GLX_DOUBLEBUFFER, True, None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), attributes, &count);
    // The array is freed even when glXChooseFBConfig returned one with no entries.
    if (!configs || count == 0) {
        if (configs) XFree(configs);
        error = std::string("no RGBA8 + depth pbuffer configuration on ") + name;
        return false;
    }
    const GLXFBConfig config = configs[0];
    XFree(configs);

    // Stored before anything is created, so destroy can clean up a pbuffer or context made before
    // a later step fails.
    display_ = display;
    const int pbufferAttributes[] = {GLX_PBUFFER_WIDTH, width, GLX_PBUFFER_HEIGHT, height,
                                     GLX_PRESERVED_CONTENTS, True, None};
    pbuffer_ = glXCreatePbuffer(display, config, pbufferAttributes);
    context_ = glXCreateNewContext(display, config, GLX_RGBA_TYPE, nullptr, True);
    if (!pbuffer_ || !context_) {
        error = "cannot create a GLX pbuffer and context";
        return false;
    }
    if (!glXMakeContextCurrent(display, pbuffer_, pbuffer_, static_cast<GLXContext>(context_))) {
        error = "cannot make the GLX context current";
        return false;
    }
    // glewExperimental makes glewInit look up every entry point instead of only those the
    // extension string lists.
    glewExperimental = GL_TRUE;
    const GLenum glew = glewInit();
    if (glew != GLEW_OK) {
        error = std::string("glewInit: ") + reinterpret_cast<const char*>(glewGetErrorString(glew));
        return false;
    }
    int doubleBuffered = 0;
    glXGetFBConfigAttrib(display, config, GLX_DOUBLEBUFFER, &doubleBuffered);
    doubleBuffered_ = doubleBuffered != 0;
    // The draw and read buffers follow the chosen configuration (back with two buffers, front with
    // one), so drawing and reading pixels use the same buffer.
    glDrawBuffer(doubleBuffered_ ? GL_BACK : GL_FRONT);
    glReadBuffer(doubleBuffered_ ? GL_BACK : GL_FRONT);
    glViewport(0, 0, width, height);
    return true;
}

void OffscreenGl::destroy() {
    if (!display_) return;
    Display* display = static_cast<Display*>(display_);
    // The context is released from current before it and the pbuffer are destroyed; XSync then
    // waits until the server has processed the requests.
    glXMakeContextCurrent(display, None, None, nullptr);
    if (context_) glXDestroyContext(display, static_cast<GLXContext>(context_));
    if (pbuffer_) glXDestroyPbuffer(display, pbuffer_);
    XSync(display, False);
    display_ = nullptr;
    context_ = nullptr;
    pbuffer_ = 0;
}
