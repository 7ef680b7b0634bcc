// Loading a 512 x 512 PNG: the whole loadTexture (decode, pack, upload and,
// when mipmapped, the mipmap chain), and the decode and pack alone.
#include <benchmark/benchmark.h>

#include <GL/glew.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <unistd.h>

#include <wx/image.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "render/ImageDecode.h"
#include "render/Texture.h"

namespace {

constexpr int kSize = 512;

// A picture with detail, so the PNG is not trivially compressible; written
// once into the temporary folder and removed at exit.
struct PictureFile {
    std::string path;

    PictureFile() {
        prepareImageDecoding();
        wxImage image(kSize, kSize);
        image.SetAlpha();
        unsigned int seed = 1;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                seed = seed * 1103515245u + 12345u;
                const auto noise = static_cast<unsigned char>(seed >> 24);
                image.SetRGB(x, y, static_cast<unsigned char>(x / 2 + noise / 8), static_cast<unsigned char>(y / 2),
                             noise);
                image.SetAlpha(x, y, static_cast<unsigned char>(255 - noise / 4));
            }
        }
        path = (std::filesystem::temp_directory_path() / ("valkor-bench-" + std::to_string(::getpid()) + ".png"))
                   .string();
        image.SaveFile(wxString::FromUTF8(path.c_str()), wxBITMAP_TYPE_PNG);
    }
    ~PictureFile() {
        std::error_code error;
        std::filesystem::remove(path, error);
    }
};

const std::string& picturePath() {
    static const PictureFile file;
    return file.path;
}

// An off-screen GLX context on $DISPLAY, made once. The X library is already
// in the process (the window toolkit depends on it) but not linked here by
// name, so its one entry point is looked up.
bool glContextReady() {
    static const bool ready = [] {
        const char* name = std::getenv("DISPLAY");
        if (!name || !*name) return false;
        void* xlib = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
        if (!xlib) return false;
        auto openDisplay = reinterpret_cast<decltype(&XOpenDisplay)>(::dlsym(xlib, "XOpenDisplay"));
        Display* display = openDisplay ? openDisplay(nullptr) : nullptr;
        if (!display) return false;
        const int attributes[] = {GLX_DRAWABLE_TYPE, GLX_PBUFFER_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT,
                                  GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, GLX_ALPHA_SIZE, 8,
                                  GLX_DOUBLEBUFFER, True, None};
        int count = 0;
        GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), attributes, &count);
        if (!configs || count == 0) return false;
        const GLXFBConfig config = configs[0];
        std::free(configs);  // Xlib's XFree is free()
        const int size[] = {GLX_PBUFFER_WIDTH, 64, GLX_PBUFFER_HEIGHT, 64, None};
        const GLXPbuffer pbuffer = glXCreatePbuffer(display, config, size);
        const GLXContext context = glXCreateNewContext(display, config, GLX_RGBA_TYPE, nullptr, True);
        if (!pbuffer || !context || !glXMakeContextCurrent(display, pbuffer, pbuffer, context)) return false;
        glewExperimental = GL_TRUE;
        return glewInit() == GLEW_OK;
    }();
    return ready;
}

void LoadTexture512Png(benchmark::State& state) {
    if (!glContextReady()) {
        state.SkipWithError("no X display: run the benchmark under Xvfb");
        return;
    }
    const std::string& path = picturePath();
    const auto mode = static_cast<TextureMode>(state.range(0));
    for (auto _ : state) {
        TextureHandle texture = loadTexture(path, mode);
        if (!texture) {
            state.SkipWithError("the picture did not load");
            break;
        }
        glFinish();
        releaseTexture(texture);
    }
}

void DecodeAndPack512Png(benchmark::State& state) {
    const std::string& path = picturePath();
    for (auto _ : state) {
        PackedTexture packed;
        if (!decodeTextureFile(path, packed)) {
            state.SkipWithError("the picture did not decode");
            break;
        }
        benchmark::DoNotOptimize(packed.pixels.data());
    }
}

}  // namespace

// Argument: the texture mode (0 linear, 1 mipmapped).
BENCHMARK(LoadTexture512Png)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeAndPack512Png)->Unit(benchmark::kMillisecond);
