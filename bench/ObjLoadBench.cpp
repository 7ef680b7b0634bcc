// Loading a large OBJ (a 500 x 500 grid of quads, 500,000 triangles with
// positions, texture coordinates and normals) with the game's reader and,
// for comparison, with tinyobjloader, from the same file in one run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "render/ObjMesh.h"

#ifdef VALKOR_HAVE_TINYOBJLOADER
#define TINYOBJLOADER_IMPLEMENTATION
#include <tiny_obj_loader.h>
#endif

namespace {

constexpr int kGrid = 500;  // quads per side: 2 x 500 x 500 triangles

// Written once per run into the temporary folder, removed at exit.
class LargeObj {
public:
    LargeObj() {
        folder_ = std::filesystem::temp_directory_path() / ("valkor-bench-obj-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        path_ = (folder_ / "grid.obj").string();
        std::ofstream(folder_ / "grid.mtl") << "newmtl hull\nKa 0.2 0.2 0.2\nKd 0.8 0.8 0.8\nKs 0.5 0.5 0.5\nNs 20\n";
        std::FILE* out = std::fopen(path_.c_str(), "wb");
        std::fprintf(out, "# generated for the loading benchmark\nmtllib grid.mtl\n");
        for (int y = 0; y <= kGrid; ++y)
            for (int x = 0; x <= kGrid; ++x) {
                const float fx = static_cast<float>(x) / kGrid, fy = static_cast<float>(y) / kGrid;
                std::fprintf(out, "v %f %f %f\n", fx * 100.0f - 50.0f, fy * 100.0f - 50.0f, (fx - 0.5f) * (fy - 0.5f) * 8.0f);
                std::fprintf(out, "vt %f %f\n", fx, fy);
                std::fprintf(out, "vn %f %f %f\n", -(fy - 0.5f) * 0.08f, -(fx - 0.5f) * 0.08f, 1.0f);
            }
        std::fprintf(out, "usemtl hull\n");
        const auto at = [](int x, int y) { return y * (kGrid + 1) + x + 1; };
        for (int y = 0; y < kGrid; ++y)
            for (int x = 0; x < kGrid; ++x) {
                const int a = at(x, y), b = at(x + 1, y), c = at(x + 1, y + 1), d = at(x, y + 1);
                std::fprintf(out, "f %d/%d/%d %d/%d/%d %d/%d/%d\n", a, a, a, b, b, b, c, c, c);
                std::fprintf(out, "f %d/%d/%d %d/%d/%d %d/%d/%d\n", a, a, a, c, c, c, d, d, d);
            }
        std::fclose(out);
    }
    ~LargeObj() {
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }
    const std::string& path() const { return path_; }
    std::string folder() const { return folder_.string() + "/"; }
    int64_t bytes() const { return static_cast<int64_t>(std::filesystem::file_size(path_)); }

private:
    std::filesystem::path folder_;
    std::string path_;
};

const LargeObj& largeObj() {
    static const LargeObj file;
    return file;
}

void ObjLoadOurs(benchmark::State& state) {
    const LargeObj& file = largeObj();
    for (auto _ : state) {
        ObjMesh mesh;
        mesh.readObjFile(file.path());
        benchmark::DoNotOptimize(mesh.faces.data());
        if (mesh.faceCount() != 2 * kGrid * kGrid) state.SkipWithError("wrong face count");
    }
    state.SetBytesProcessed(state.iterations() * file.bytes());
    state.counters["triangles"] = 2.0 * kGrid * kGrid;
}

#ifdef VALKOR_HAVE_TINYOBJLOADER
void ObjLoadTinyObjLoader(benchmark::State& state) {
    const LargeObj& file = largeObj();
    for (auto _ : state) {
        tinyobj::attrib_t attrib;
        std::vector<tinyobj::shape_t> shapes;
        std::vector<tinyobj::material_t> materials;
        std::string warn, err;
        const bool ok = tinyobj::LoadObj(&attrib, &shapes, &materials, &warn, &err, file.path().c_str(),
                                         file.folder().c_str(), true);
        benchmark::DoNotOptimize(attrib.vertices.data());
        if (!ok || shapes.empty() || shapes[0].mesh.num_face_vertices.size() != 2u * kGrid * kGrid)
            state.SkipWithError("tinyobjloader did not read the file");
    }
    state.SetBytesProcessed(state.iterations() * file.bytes());
    state.counters["triangles"] = 2.0 * kGrid * kGrid;
}
BENCHMARK(ObjLoadTinyObjLoader)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK(ObjLoadOurs)->Unit(benchmark::kMillisecond);
