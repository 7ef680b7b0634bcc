// Loading OBJ files with the game's reader and, for comparison, with
// tinyobjloader, from the same files in one run: a large grid written as
// the game's own tools write (500 x 500 quads as 500,000 "v/vt/vn"
// triangles), and a model as modelling tools write it (a torus of 200 x 200
// quads with "v//vn" corners, smoothing groups and an object name).
#include <benchmark/benchmark.h>

#include <cmath>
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

// 501 x 501 vertices and 500,000 triangles.
constexpr int kGrid = 500;  // quads per side: 2 x 500 x 500 triangles
// 200 x 200 = 40,000 vertices and as many quads, counted as 80,000 triangles once split.
constexpr int kRing = 200;  // the torus: quads around and across its tube

// Written once per run into the temporary folder, removed at exit.
class LargeObj {
public:
    // The folder name carries the process id so runs at the same time do not share files. Each
    // grid point writes one v, vt and vn line, so one index serves all three in a face.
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
                // x and y span -50..50, and z follows the saddle (fx - 0.5)(fy - 0.5) x 8.
                std::fprintf(out, "v %f %f %f\n", fx * 100.0f - 50.0f, fy * 100.0f - 50.0f, (fx - 0.5f) * (fy - 0.5f) * 8.0f);
                std::fprintf(out, "vt %f %f\n", fx, fy);
                // The saddle's normal (-dz/dx, -dz/dy, 1), unnormalised: dz/dx = 8 (fy - 0.5) /
                // 100 = 0.08 (fy - 0.5), since x grows 100 units as fx goes from 0 to 1.
                std::fprintf(out, "vn %f %f %f\n", -(fy - 0.5f) * 0.08f, -(fx - 0.5f) * 0.08f, 1.0f);
            }
        std::fprintf(out, "usemtl hull\n");
        // 1-based, with rows of kGrid + 1 vertices, so at(0, 1) is 502.
        const auto at = [](int x, int y) { return y * (kGrid + 1) + x + 1; };
        for (int y = 0; y < kGrid; ++y)
            for (int x = 0; x < kGrid; ++x) {
                // Each quad a, b, c, d is split along its diagonal from a to c.
                const int a = at(x, y), b = at(x + 1, y), c = at(x + 1, y + 1), d = at(x, y + 1);
                std::fprintf(out, "f %d/%d/%d %d/%d/%d %d/%d/%d\n", a, a, a, b, b, b, c, c, c);
                std::fprintf(out, "f %d/%d/%d %d/%d/%d %d/%d/%d\n", a, a, a, c, c, c, d, d, d);
            }
        std::fclose(out);
        writeTorus();
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    ~LargeObj() {
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }
    const std::string& path() const { return path_; }
    const std::string& torusPath() const { return torusPath_; }
    // The trailing slash lets tinyobjloader use it as the base folder for the material file.
    std::string folder() const { return folder_.string() + "/"; }

private:
    // As an exporter writes a smooth model: every position with its own
    // normal, quads, and no texture coordinates.
    void writeTorus() {
        torusPath_ = (folder_ / "torus.obj").string();
        std::ofstream(folder_ / "torus.mtl") << "# exported\nnewmtl Material.001\nNs 250.000000\n"
                                                "Ka 1.000000 1.000000 1.000000\nKd 0.800000 0.800000 0.800000\n"
                                                "Ks 0.500000 0.500000 0.500000\nNi 1.450000\nd 1.000000\nillum 2\n";
        std::FILE* out = std::fopen(torusPath_.c_str(), "wb");
        std::fprintf(out, "# exported by a modelling tool\nmtllib torus.mtl\no Torus\n");
        constexpr float kTwoPi = 6.2831853f, kMajor = 10.0f, kMinor = 3.0f;
        for (int i = 0; i < kRing; ++i)
            for (int j = 0; j < kRing; ++j) {
                // The tube circles the y axis: r runs from 7 to 13 as v goes around the tube.
                const float u = kTwoPi * static_cast<float>(i) / kRing, v = kTwoPi * static_cast<float>(j) / kRing;
                const float r = kMajor + kMinor * std::cos(v);
                std::fprintf(out, "v %.6f %.6f %.6f\n", r * std::cos(u), kMinor * std::sin(v), r * std::sin(u));
            }
        for (int i = 0; i < kRing; ++i)
            for (int j = 0; j < kRing; ++j) {
                const float u = kTwoPi * static_cast<float>(i) / kRing, v = kTwoPi * static_cast<float>(j) / kRing;
                // Unit normals written in the same order as the positions, so a corner's vn index
                // equals its v index.
                std::fprintf(out, "vn %.4f %.4f %.4f\n", std::cos(v) * std::cos(u), std::sin(v), std::cos(v) * std::sin(u));
            }
        std::fprintf(out, "usemtl Material.001\ns 1\n");
        // Wrapping i and j closes the torus, so at(200, 5) equals at(0, 5), which is 6.
        const auto at = [](int i, int j) { return (i % kRing) * kRing + (j % kRing) + 1; };
        for (int i = 0; i < kRing; ++i)
            for (int j = 0; j < kRing; ++j) {
                const int a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
                // Quads with "v//vn" corners; a reader must split each into two triangles to reach
                // the expected count.
                std::fprintf(out, "f %d//%d %d//%d %d//%d %d//%d\n", a, a, b, b, c, c, d, d);
            }
        std::fclose(out);
    }

    std::filesystem::path folder_;
    std::string path_;
    std::string torusPath_;
};



// A function-local static, so the files are written on the first call only, once per process, and
// removed at exit by the destructor.
const LargeObj& largeObj() {
    static const LargeObj file;
    return file;
}

int64_t fileBytes(const std::string& path) { return static_cast<int64_t>(std::filesystem::file_size(path)); }

// Which file a benchmark reads (its argument: 0 the grid, 1 the torus), and
// the triangles it holds.
struct BenchFile {
    std::string path;
    int triangles;
};

// Argument 0 picks the grid; any other value picks the torus.
BenchFile benchFile(const benchmark::State& state) {
    const LargeObj& file = largeObj();
    return state.range(0) == 0 ? BenchFile{file.path(), 2 * kGrid * kGrid}
                               : BenchFile{file.torusPath(), 2 * kRing * kRing};
}

void ObjLoadOurs(benchmark::State& state) {
    const BenchFile file = benchFile(state);
    for (auto _ : state) {
        ObjMesh mesh;
        mesh.readObjFile(file.path);
        benchmark::DoNotOptimize(mesh.faces.data());
        // The check runs inside the timed loop and requires the torus's quads to come back as two
        // triangles each.
        if (mesh.faceCount() != file.triangles) state.SkipWithError("wrong face count");
    }
    state.SetBytesProcessed(state.iterations() * fileBytes(file.path));
    state.counters["triangles"] = file.triangles;
}

#ifdef VALKOR_HAVE_TINYOBJLOADER
void ObjLoadTinyObjLoader(benchmark::State& state) {
    const BenchFile file = benchFile(state);
    for (auto _ : state) {
        tinyobj::attrib_t attrib;
        std::vector<tinyobj::shape_t> shapes;
        std::vector<tinyobj::material_t> materials;
        std::string warn, err;
        // The last argument asks tinyobjloader to triangulate, so its face count can match the
        // game reader's.
        const bool ok = tinyobj::LoadObj(&attrib, &shapes, &materials, &warn, &err, file.path.c_str(),
                                         largeObj().folder().c_str(), true);
        benchmark::DoNotOptimize(attrib.vertices.data());
        // Only the first shape is checked, as each file holds one shape: the grid has no object
        // name and the torus has only "o Torus".
        if (!ok || shapes.empty() || shapes[0].mesh.num_face_vertices.size() != static_cast<size_t>(file.triangles))
            state.SkipWithError("tinyobjloader did not read the file");
    }
    // Bytes per second come from the file's size times the iterations.
    state.SetBytesProcessed(state.iterations() * fileBytes(file.path));
    state.counters["triangles"] = file.triangles;
}
// Names the argument, so runs show as torus:0 for the grid and torus:1 for the torus.
BENCHMARK(ObjLoadTinyObjLoader)->Unit(benchmark::kMillisecond)->ArgName("torus")->Arg(0)->Arg(1);
#endif

}  // namespace

BENCHMARK(ObjLoadOurs)->Unit(benchmark::kMillisecond)->ArgName("torus")->Arg(0)->Arg(1);
