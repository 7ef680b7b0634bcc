// Segment queries against a 10,000-triangle model, as weapon bolts test
// ships every tick: a mix of segments that cross the model, pass close to
// it and stay far away.
#include <benchmark/benchmark.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "render/CollisionMesh.h"
#include "render/ObjMesh.h"

namespace {

// The vertex grid has one more row and column than the quads: 51 x 101 = 5151 vertices.
constexpr int kSlices = 100, kStacks = 50;  // 2 x 100 x 50 = 10,000 triangles
constexpr float kPi = 3.14159265f;

// Builds an ellipsoid with semi-axes 20, 8 and 12 along x, y and z as OBJ text, and reads it
// through the game's own OBJ reader; computePlanes runs before the mesh is returned and queried.
ObjMesh sphereModel() {
    std::ostringstream obj;
    obj << "vt 0 0\n";
    for (int i = 0; i <= kStacks; ++i)
        for (int j = 0; j <= kSlices; ++j) {
            // phi runs from pole to pole (0 to pi) and theta once around (0 to 2 pi); the column j
            // = kSlices lands on the same points as j = 0.
            const float phi = kPi * static_cast<float>(i) / kStacks, theta = 2 * kPi * static_cast<float>(j) / kSlices;
            const float x = std::sin(phi) * std::cos(theta) * 20, y = std::cos(phi) * 8, z = std::sin(phi) * std::sin(theta) * 12;
            // The normal is the position itself, not scaled to unit length, and shares the
            // vertex's index.
            obj << "v " << x << ' ' << y << ' ' << z << "\nvn " << x << ' ' << y << ' ' << z << "\n";
        }
    obj << "usemtl hull\n";
    // OBJ indices start at 1 and each row holds kSlices + 1 vertices, so at(1, 0) is 102.
    const auto at = [](int i, int j) { return std::to_string(i * (kSlices + 1) + j + 1); };
    // Every corner uses the file's single texture coordinate, index 1.
    const auto corner = [&](int i, int j) { return at(i, j) + "/1/" + at(i, j); };
    for (int i = 0; i < kStacks; ++i)
        for (int j = 0; j < kSlices; ++j) {
            obj << "f " << corner(i, j) << ' ' << corner(i, j + 1) << ' ' << corner(i + 1, j + 1) << "\n";
            obj << "f " << corner(i, j) << ' ' << corner(i + 1, j + 1) << ' ' << corner(i + 1, j) << "\n";
        }
    ObjMesh mesh;
    std::istringstream in(obj.str());
    mesh.readObj(in, "", nullptr);
    mesh.computePlanes();
    return mesh;
}

// The segment ends at start + displacement.
struct Segment {
    Vector3 start, displacement;
};

// Bolt-length segments (3 units) aimed at random points of a box 1.5 times
// the model's size, in random directions: most miss, some cross the hull.
std::vector<Segment> segments(int count) {
    std::vector<Segment> out;
    // A fixed-seed linear congruential generator, so every run queries the same segments.
    unsigned state = 12345;
    const auto unit = [&] {
        state = state * 1103515245u + 12345u;
        // Takes 16 bits of the state and maps 0..65535 onto -1..1, e.g. 0 gives -1 and 65535 gives
        // 1.
        return static_cast<float>((state >> 8) & 0xFFFF) / 65535.0f * 2.0f - 1.0f;
    };
    for (int i = 0; i < count; ++i) {
        // Half-sizes 30, 12, 18 are 1.5 times the semi-axes 20, 8, 12.
        const Vector3 target{unit() * 30, unit() * 12, unit() * 18};
        Vector3 direction = normalised(Vector3{unit(), unit(), unit()});
        // Starting 1.5 units back along the direction puts the target at the middle of the 3-unit
        // segment.
        out.push_back({target - direction * 1.5f, direction * 3.0f});
    }
    return out;
}

void SegmentFirstHit(benchmark::State& state) {
    const ObjMesh mesh = sphereModel();
    const std::vector<Segment> queries = segments(1024);
    size_t i = 0;
    int64_t hits = 0;
    for (auto _ : state) {
        // Masking with 1023 cycles through the queries, which holds only while their count is
        // exactly 1024.
        const Segment& s = queries[i++ & 1023];
        const auto hit = mesh.findFirstHit(s.start, s.displacement);
        // hitRate is the share of queries that found any hit.
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void SegmentNearestHit(benchmark::State& state) {
    const ObjMesh mesh = sphereModel();
    const std::vector<Segment> queries = segments(1024);
    size_t i = 0;
    for (auto _ : state) {
        const Segment& s = queries[i++ & 1023];
        benchmark::DoNotOptimize(mesh.findNearestHit(s.start, s.displacement));
    }
    state.SetItemsProcessed(state.iterations());
}

// Every query near enough to the model to pass its bounding box.
void SegmentNearestHitThroughModel(benchmark::State& state) {
    const ObjMesh mesh = sphereModel();
    std::vector<Segment> queries;
    // Only queries starting inside the model's bounding box are kept, which is why more are drawn
    // here than elsewhere.
    for (const Segment& s : segments(4096))
        if (std::fabs(s.start.x) < 20 && std::fabs(s.start.y) < 8 && std::fabs(s.start.z) < 12) queries.push_back(s);
    size_t i = 0;
    for (auto _ : state) {
        // Modulo here, since the kept count need not be a power of two.
        const Segment& s = queries[i++ % queries.size()];
        benchmark::DoNotOptimize(mesh.findNearestHit(s.start, s.displacement));
    }
    state.SetItemsProcessed(state.iterations());
}

void BuildCollisionMesh(benchmark::State& state) {
    const ObjMesh mesh = sphereModel();
    // Each iteration builds a new collision mesh from the same model and arguments.
    for (auto _ : state) benchmark::DoNotOptimize(buildCollisionMesh(mesh, {1, 2, 1}, {10, 20, 30}));
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(SegmentFirstHit);
BENCHMARK(SegmentNearestHit);
BENCHMARK(SegmentNearestHitThroughModel);
BENCHMARK(BuildCollisionMesh)->Unit(benchmark::kMicrosecond);
