#pragma once
// An off-screen OpenGL context on the X display named by $DISPLAY: a GLX
// pbuffer, RGBA8 with depth, a legacy (compatibility) context so fixed-function
// drawing works, GLEW initialised. Used by the GL tests and the benchmarks.
#include <string>

class OffscreenGl {
public:
    OffscreenGl() = default;
    ~OffscreenGl();
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    // Makes the context current; on failure `error` says why.
    bool create(int width, int height, std::string& error);
    void destroy();
    bool doubleBuffered() const { return doubleBuffered_; }

private:
    void* display_ = nullptr;   // Display*
    unsigned long pbuffer_ = 0; // GLXPbuffer
    void* context_ = nullptr;   // GLXContext
    bool doubleBuffered_ = false;
};
