// The generated models in the game folder: every OBJ file reads under the
// game's rules (triangles with position, texture and normal indices in
// range, short lines), every material it uses is defined once and
// unambiguously (the reader matches names by containment), every texture
// its material file names is there, and each model has the size its kind
// needs; and the game's own reader takes each one whole. Skips when the
// game folder holds no models.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "render/ObjMesh.h"
#include "support/BuildPaths.h"

namespace {

const std::filesystem::path kModels = std::filesystem::path(builtGameDir()) / "Models";

struct Point {
    float x = 0, y = 0, z = 0;
};

struct ObjFile {
    std::vector<Point> positions;
    size_t coords = 0, normals = 0;
    std::vector<std::array<int, 3>> faces;  // position indices, 1-based
    std::set<std::string> used;
    std::string library;
    std::vector<std::string> problems;
};

ObjFile readObj(const std::filesystem::path& path) {
    ObjFile obj;
    std::ifstream in(path);
    std::string line;
    int number = 0;
    struct Corner {
        long p, t, n;
    };
    std::vector<std::array<Corner, 3>> corners;
    while (std::getline(in, line)) {
        ++number;
        const std::string where = path.filename().string() + ":" + std::to_string(number);
        if (line.size() > 250) obj.problems.push_back(where + " line too long for the reader");
        std::istringstream s(line);
        std::string word;
        s >> word;
        if (word == "v") {
            Point p;
            if (!(s >> p.x >> p.y >> p.z) || !std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
                obj.problems.push_back(where + " bad position");
            obj.positions.push_back(p);
        } else if (word == "vt") {
            ++obj.coords;
        } else if (word == "vn") {
            ++obj.normals;
        } else if (word == "f") {
            if (line.find("//") != std::string::npos) obj.problems.push_back(where + " face without texture index");
            std::array<Corner, 3> f{};
            std::string c;
            int n = 0;
            while (s >> c) {
                if (n < 3 && std::sscanf(c.c_str(), "%ld/%ld/%ld", &f[size_t(n)].p, &f[size_t(n)].t, &f[size_t(n)].n) != 3)
                    obj.problems.push_back(where + " corner not position/texture/normal");
                ++n;
            }
            if (n != 3) obj.problems.push_back(where + " face is not a triangle");
            corners.push_back(f);
        } else if (word == "usemtl") {
            std::string name;
            s >> name;
            obj.used.insert(name);
        } else if (word == "mtllib") {
            s >> obj.library;
        }
    }
    for (size_t i = 0; i < corners.size(); ++i) {
        std::array<int, 3> face{};
        for (size_t k = 0; k < 3; ++k) {
            const Corner& c = corners[i][k];
            if (c.p < 1 || size_t(c.p) > obj.positions.size() || c.t < 1 || size_t(c.t) > obj.coords || c.n < 1 ||
                size_t(c.n) > obj.normals)
                obj.problems.push_back(path.filename().string() + " face " + std::to_string(i) + " index out of range");
            face[k] = int(c.p);
        }
        obj.faces.push_back(face);
    }
    return obj;
}

struct MtlFile {
    std::vector<std::string> names;
    std::map<std::string, std::vector<std::string>> keys;  // material -> its key lines
    std::vector<std::string> textures;
};

MtlFile readMtl(const std::filesystem::path& path) {
    MtlFile mtl;
    std::ifstream in(path);
    std::string line, current;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::string word;
        s >> word;
        if (word == "newmtl") {
            s >> current;
            mtl.names.push_back(current);
            continue;
        }
        if (word.empty()) continue;
        mtl.keys[current].push_back(line);
        if (word == "map_Kd" || word == "map_Kn") {
            std::string name;
            s >> name;
            if (name == "-s") {
                float a, b;
                s >> a >> b >> name;
            }
            mtl.textures.push_back(name);
        }
    }
    return mtl;
}

std::vector<std::filesystem::path> modelFiles() {
    std::vector<std::filesystem::path> out;
    if (!std::filesystem::is_directory(kModels)) return out;
    for (const auto& e : std::filesystem::directory_iterator(kModels))
        if (e.path().extension() == ".obj") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

struct Box {
    Point lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    float extent() const { return std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z}); }
};

Box bounds(const ObjFile& obj) {
    Box b;
    for (const Point& p : obj.positions) {
        b.lo = {std::min(b.lo.x, p.x), std::min(b.lo.y, p.y), std::min(b.lo.z, p.z)};
        b.hi = {std::max(b.hi.x, p.x), std::max(b.hi.y, p.y), std::max(b.hi.z, p.z)};
    }
    return b;
}

class ModelContent : public ::testing::Test {
protected:
    void SetUp() override {
        files_ = modelFiles();
        if (files_.empty()) GTEST_SKIP() << "no models under " << kModels;
    }
    std::vector<std::filesystem::path> files_;
};

TEST_F(ModelContent, EveryModelReadsWithDefinedMaterialsAndTextures) {
    for (const auto& path : files_) {
        SCOPED_TRACE(path.filename().string());
        const ObjFile obj = readObj(path);
        for (const std::string& p : obj.problems) ADD_FAILURE() << p;
        EXPECT_FALSE(obj.faces.empty());
        ASSERT_FALSE(obj.library.empty());
        const std::filesystem::path mtlPath = path.parent_path() / obj.library;
        ASSERT_TRUE(std::filesystem::exists(mtlPath));
        const MtlFile mtl = readMtl(mtlPath);
        for (const std::string& used : obj.used)
            EXPECT_EQ(std::count(mtl.names.begin(), mtl.names.end(), used), 1) << "material " << used;
        // The reader takes the first material whose name contains the
        // requested one, so no name may lie inside another.
        for (const std::string& a : mtl.names)
            for (const std::string& b : mtl.names)
                if (&a != &b) {
                    EXPECT_EQ(b.find(a), std::string::npos) << a << " inside " << b;
                }
        for (const std::string& t : mtl.textures)
            EXPECT_TRUE(std::filesystem::exists(path.parent_path() / t)) << "texture " << t;
    }
}

TEST_F(ModelContent, ModelsHaveTheSizeOfTheirKind) {
    // Largest extent of the bounding box, in world units.
    const std::map<std::string, std::pair<float, float>> sizes = {
        {"Aphex", {8, 20}},          {"Eris", {8, 20}},           {"ErisPirate", {8, 20}},
        {"pirateFighter", {8, 20}},  {"alien", {8, 25}},          {"alien2", {25, 60}},
        {"missile", {1, 5}},         {"turret", {4, 12}},         {"Valkor-1", {400, 700}},
        {"valkorMap", {40, 100}},    {"spacestation", {300, 1000}}, {"spaceStationMP", {300, 1000}},
        {"icarus", {400, 1000}},     {"arena_new", {500, 2000}},  {"aliensat", {8, 40}},
        {"satellite", {10, 60}},     {"asteroid", {30, 150}},     {"asteroid2", {60, 200}},
        {"asteroidcol", {100, 300}}, {"icecrys1", {10, 60}},      {"icecrys2", {20, 90}},
        {"unitSphere", {1.99f, 2.01f}}, {"marker_disk", {1.99f, 2.01f}}, {"exhaust", {1.9f, 2.1f}},
        {"FireBall", {10, 20}},      {"planet", {60, 100}},       {"planetRing", {150, 250}},
        {"door", {9.9f, 10.1f}},     {"wall", {9.9f, 10.1f}},     {"floorTile", {9.9f, 10.1f}},
        {"laserpistol", {10, 30}},   {"plasmagun", {10, 30}},     {"chaingun", {10, 30}},
        {"cockpit", {4, 8}},         {"terminal", {1.5f, 3}},     {"sentry", {3, 4.5f}},
    };
    std::set<std::string> seen;
    for (const auto& path : files_) {
        const std::string name = path.stem().string();
        const Box box = bounds(readObj(path));
        const float e = box.extent();
        EXPECT_GT(e, 0.0f) << name;
        EXPECT_LT(e, 5000.0f) << name;
        const auto it = sizes.find(name);
        if (it == sizes.end()) continue;
        seen.insert(name);
        EXPECT_GE(e, it->second.first) << name;
        EXPECT_LE(e, it->second.second) << name;
    }
    // The models the built-in ships, scenery and markers name are all there.
    for (const auto& [name, range] : sizes) EXPECT_TRUE(seen.count(name)) << "missing model " << name;
}

// Shapes that show the picture their caller binds must not bring a texture
// or a blending mode of their own.
TEST_F(ModelContent, CallerTexturedShapesHaveNoPictureOfTheirOwn) {
    for (const char* name : {"unitSphere", "FireBall", "marker_disk", "planet", "planetRing"}) {
        const MtlFile mtl = readMtl(kModels / (std::string(name) + ".mtl"));
        EXPECT_FALSE(mtl.names.empty()) << name;
        EXPECT_TRUE(mtl.textures.empty()) << name;
        for (const auto& [material, lines] : mtl.keys)
            for (const std::string& l : lines) EXPECT_EQ(l.find("use_blend"), std::string::npos) << name;
    }
    const MtlFile flame = readMtl(kModels / "exhaust.mtl");
    for (const auto& [material, lines] : flame.keys)
        for (const std::string& l : lines) EXPECT_EQ(l.find("use_blend"), std::string::npos);
}

// A fighter placed at a launch berth of the carrier sits 5.5 below the
// berth centre and settles 2 above the deck it finds straight below: the
// carrier's deck must lie 7.5 under the berth centres given to ship files.
TEST_F(ModelContent, CarrierDeckLiesUnderItsLaunchBerths) {
    const ObjFile carrier = readObj(kModels / "Valkor-1.obj");
    ASSERT_FALSE(carrier.faces.empty());
    for (const Point berth : {Point{13, -18.5f, 200}, Point{-13, -18.5f, 200}, Point{13, -18.5f, 120}}) {
        // Highest face point below the berth along the vertical line.
        float best = -1e30f;
        for (const auto& f : carrier.faces) {
            const Point& a = carrier.positions[size_t(f[0] - 1)];
            const Point& b = carrier.positions[size_t(f[1] - 1)];
            const Point& c = carrier.positions[size_t(f[2] - 1)];
            const float d = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
            if (std::fabs(d) < 1e-9f) continue;
            const float u = ((berth.x - a.x) * (c.z - a.z) - (c.x - a.x) * (berth.z - a.z)) / d;
            const float v = ((b.x - a.x) * (berth.z - a.z) - (berth.x - a.x) * (b.z - a.z)) / d;
            if (u < 0 || v < 0 || u + v > 1) continue;
            const float y = a.y + u * (b.y - a.y) + v * (c.y - a.y);
            if (y < berth.y) best = std::max(best, y);
        }
        EXPECT_NEAR(best, berth.y - 7.5f, 0.01f) << "berth at x " << berth.x << " z " << berth.z;
    }
}


// The game's reader takes every model whole: all faces, each drawn by
// exactly one material, and no material left without a definition.
TEST_F(ModelContent, GameReaderTakesEveryModelWhole) {
    for (const auto& path : files_) {
        SCOPED_TRACE(path.filename().string());
        const ObjFile own = readObj(path);
        ObjMesh mesh;
        ASSERT_TRUE(mesh.readObjFile(path.string()));
        EXPECT_EQ(size_t(mesh.faceCount()), own.faces.size());
        EXPECT_EQ(size_t(mesh.materialCount()), own.used.size());
        std::vector<int> owners(size_t(mesh.faceCount()), 0);
        for (const ObjMaterial& m : mesh.materials)
            for (const FaceRange& r : m.faceRanges)
                for (int f = std::max(r.start, 0); f < std::min(r.end, mesh.faceCount()); ++f) ++owners[size_t(f)];
        EXPECT_EQ(std::count(owners.begin(), owners.end(), 1), mesh.faceCount());
    }
}

// The docking probe of the game: straight down 100 units from a fighter in
// a berth of each station, it must find a deck.
TEST_F(ModelContent, DockingProbesFindDecksInStationBays) {
    const struct {
        const char* model;
        Vector3 berth;
        float deck;
    } bays[] = {{"Valkor-1", {13, -18.5f, 160}, -26},   {"spacestation", {90, -1.5f, 0}, -9},
                {"spacestation", {-90, -1.5f, 0}, -9},  {"spaceStationMP", {140, -1.5f, 0}, -9},
                {"icarus", {60, -13.5f, 0}, -21}};
    for (const auto& bay : bays) {
        SCOPED_TRACE(bay.model);
        ObjMesh mesh;
        ASSERT_TRUE(mesh.readObjFile((kModels / (std::string(bay.model) + ".obj")).string()));
        mesh.computePlanes();
        ASSERT_TRUE(mesh.nearestHit(bay.berth, {0, -100, 0}));
        EXPECT_NEAR(mesh.hitPosition.y, bay.deck, 0.01f);
        EXPECT_GT(mesh.hitNormal.y, 0.99f);
    }
}

}  // namespace
