// Loading a 512 x 512 PNG: the whole loadTexture (decode, pack, upload and,
// when mipmapped, the mipmap chain), and the decode and pack alone.
#include <benchmark/benchmark.h>

#include <GL/glew.h>



#include <unistd.h>

#include <wx/image.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "render/ImageDecode.h"
#include "render/Texture.h"
#include "OffscreenGl.h"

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

// An off-screen GL context on $DISPLAY, made once.
bool glContextReady() {
    static OffscreenGl gl;
    static const bool ready = [] {
        std::string error;
        return gl.create(64, 64, error);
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
