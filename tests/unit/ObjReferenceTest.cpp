// The OBJ reader against tinyobjloader: our own small files, one for each
// form modelling tools write (tests/data/obj), and every model the game
// ships. Both readers must give the same triangles, corner positions,
// texture coordinates, normals and materials. Where the game's rules differ
// on purpose, the test says so:
// - a corner without a texture coordinate gets (0, 0), one without a normal
//   the face's flat normal (tinyobjloader leaves them out);
// - the "-s" scale of a diffuse map is applied to the coordinates at load;
// - polygons are fanned here from tinyobjloader's untriangulated faces,
//   since the game fans them and tinyobjloader cuts quads differently;
// - several names on one "mtllib" line are all read (tinyobjloader takes
//   them as alternatives and reads the first it finds), so the corpus puts
//   each library on a line of its own and ObjReadTest covers the one-line form;
// - index 0 reads as 1 and "QNAN" coordinates as (1, 1) (tested below
//   on their own: tinyobjloader has no such rules).
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "render/ObjMesh.h"
#include "support/BuildPaths.h"

#ifdef VALKOR_HAVE_TINYOBJLOADER
#include <tiny_obj_loader.h>
#endif

namespace fs = std::filesystem;

namespace {

const fs::path kObjCorpus = fs::path(sourceTreeDir()) / "tests" / "data" / "obj";

// The material whose ranges draw face i; empty when none does.
std::string materialOfFace(const ObjMesh& mesh, int face) {
    for (const ObjMaterial& m : mesh.materials)
        for (const FaceRange& r : m.faceRanges)
            if (face >= r.start && face < r.end) return m.name;
    return {};
}

void expectNearVector(const Vector3& actual, float x, float y, float z, const char* what) {
    constexpr float kTolerance = 1e-5f;
    EXPECT_NEAR(actual.x, x, kTolerance) << what;
    EXPECT_NEAR(actual.y, y, kTolerance) << what;
    EXPECT_NEAR(actual.z, z, kTolerance) << what;
}

#ifdef VALKOR_HAVE_TINYOBJLOADER

struct TinyReading {
    tinyobj::attrib_t attrib;
    std::vector<tinyobj::shape_t> shapes;
    std::vector<tinyobj::material_t> materials;
};

bool loadReference(const fs::path& path, TinyReading& ref, std::string& message) {
    std::string warn;
    const std::string folder = path.parent_path().string() + "/";
    const bool ok = tinyobj::LoadObj(&ref.attrib, &ref.shapes, &ref.materials, &warn, &message,
                                     path.string().c_str(), folder.c_str(), /*triangulate=*/false);
    message += warn;
    return ok;
}

const tinyobj::material_t* referenceMaterial(const TinyReading& ref, const std::string& name) {
    for (const tinyobj::material_t& m : ref.materials)
        if (m.name == name) return &m;
    return nullptr;
}

// Compares the game's reading of path with tinyobjloader's; returns the
// number of triangles.
int compareWithReference(const fs::path& path) {
    SCOPED_TRACE(path.string());
    TinyReading ref;
    std::string message;
    if (!loadReference(path, ref, message)) {
        ADD_FAILURE() << "tinyobjloader refused the file: " << message;
        return 0;
    }
    ObjMesh mesh;
    if (!mesh.readObjFile(path.string())) {
        ADD_FAILURE() << "the game could not open the file";
        return 0;
    }
    const std::string folder = path.parent_path().string() + "/";
    const auto& a = ref.attrib;

    int face = 0;
    for (const tinyobj::shape_t& shape : ref.shapes) {
        size_t offset = 0;
        for (size_t f = 0; f < shape.mesh.num_face_vertices.size(); ++f) {
            const size_t corners = shape.mesh.num_face_vertices[f];
            const int materialId = shape.mesh.material_ids[f];
            const tinyobj::material_t* material = materialId >= 0 ? &ref.materials[size_t(materialId)] : nullptr;
            float scale[2] = {1.0f, 1.0f};
            if (material && !material->diffuse_texname.empty())
                for (int i = 0; i < 2; ++i) scale[i] = 1.0f / float(material->diffuse_texopt.scale[i]);
            for (size_t i = 1; i + 1 < corners; ++i, ++face) {
                SCOPED_TRACE("triangle " + std::to_string(face));
                if (face >= mesh.faceCount()) {
                    ADD_FAILURE() << "the game read fewer triangles";
                    return face;
                }
                const ObjFace& ours = mesh.faces[size_t(face)];
                EXPECT_EQ(materialOfFace(mesh, face), material ? material->name : std::string());
                const tinyobj::index_t fan[3] = {shape.mesh.indices[offset], shape.mesh.indices[offset + i],
                                                 shape.mesh.indices[offset + i + 1]};
                const Vector3& p0 = mesh.corner(ours, 0);
                const Vector3 flat = normalised(cross(mesh.corner(ours, 1) - p0, mesh.corner(ours, 2) - p0));
                for (int k = 0; k < 3; ++k) {
                    const size_t v = size_t(fan[k].vertex_index);
                    expectNearVector(mesh.corner(ours, k), a.vertices[3 * v], a.vertices[3 * v + 1], a.vertices[3 * v + 2],
                               "position");
                    const Vector3& t = mesh.textureCoords[size_t(ours.textureIndex[k] - 1)];
                    if (fan[k].texcoord_index >= 0) {
                        const size_t c = size_t(fan[k].texcoord_index);
                        expectNearVector(t, a.texcoords[2 * c] * scale[0], a.texcoords[2 * c + 1] * scale[1], 0,
                                   "texture coordinate");
                    } else {
                        expectNearVector(t, 0, 0, 0, "stand-in texture coordinate");
                    }
                    const Vector3& n = mesh.normals[size_t(ours.normalIndex[k] - 1)];
                    if (fan[k].normal_index >= 0) {
                        const size_t c = size_t(fan[k].normal_index);
                        expectNearVector(n, a.normals[3 * c], a.normals[3 * c + 1], a.normals[3 * c + 2], "normal");
                    } else {
                        expectNearVector(n, flat.x, flat.y, flat.z, "flat normal");
                    }
                }
            }
            offset += corners;
        }
    }
    EXPECT_EQ(mesh.faceCount(), face) << "the game read more triangles";

    // The materials the model uses, with their colours and diffuse map.
    for (const ObjMaterial& m : mesh.materials) {
        SCOPED_TRACE(m.name);
        const tinyobj::material_t* r = referenceMaterial(ref, m.name);
        if (!r) {
            ADD_FAILURE() << "a material tinyobjloader does not have";
            continue;
        }
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(m.ambient[i], std::min(float(r->ambient[i]), 1.5f), 1e-6f);
            EXPECT_NEAR(m.diffuse[i], float(r->diffuse[i]), 1e-6f);
            EXPECT_NEAR(m.specular[i], float(r->specular[i]), 1e-6f);
        }
        EXPECT_NEAR(m.shininess, float(r->shininess), 1e-4f);
        EXPECT_EQ(m.hasDiffuseTexture, !r->diffuse_texname.empty());
        if (!r->diffuse_texname.empty() && !m.screen) {
            EXPECT_EQ(m.diffuseTexturePath, folder + r->diffuse_texname);
        }
    }
    return face;
}

#endif

class ObjReference : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef VALKOR_HAVE_TINYOBJLOADER
        GTEST_SKIP() << "built without tinyobjloader";
#endif
    }
};

}  // namespace

TEST_F(ObjReference, OwnCorpusReadsAsTinyObjLoaderReadsIt) {
#ifdef VALKOR_HAVE_TINYOBJLOADER
    // The triangle counts are written down too, so the two readers cannot
    // agree on a wrong answer.
    const struct {
        const char* file;
        int triangles;
    } cases[] = {
        {"quads.obj", 12},   {"ngons.obj", 8},   {"vnormals.obj", 8}, {"negative.obj", 4},
        {"indented.obj", 3}, {"libraries.obj", 3}, {"options.obj", 5}, {"spaces.obj", 1},
        {"longline.obj", 38},
    };
    for (const auto& c : cases) EXPECT_EQ(compareWithReference(kObjCorpus / c.file), c.triangles) << c.file;
#endif
}

// Things tinyobjloader has no notion of: the game's own normal-map key with
// its options, and every library of the model read once.
TEST_F(ObjReference, OwnCorpusDetails) {
    ObjMesh options;
    ASSERT_TRUE(options.readObjFile((kObjCorpus / "options.obj").string()));
    const std::string folder = kObjCorpus.string() + "/";
    bool sawBumped = false;
    for (const ObjMaterial& m : options.materials) {
        if (m.name != "bumped") continue;
        sawBumped = true;
        EXPECT_TRUE(m.hasNormalMap);
        EXPECT_EQ(m.normalMapPath, folder + "plate_normal.png");
    }
    EXPECT_TRUE(sawBumped);

    ObjMesh libraries;
    ASSERT_TRUE(libraries.readObjFile((kObjCorpus / "libraries.obj").string()));
    EXPECT_EQ(libraries.materialLibraries, (std::vector<std::string>{"hull.mtl", "glass.mtl", "engine.mtl"}));
    // In the order of the libraries, each read once.
    ASSERT_EQ(libraries.materialCount(), 3);
    EXPECT_EQ(libraries.materials[0].name, "hull");
    EXPECT_EQ(libraries.materials[1].name, "glass");
    EXPECT_EQ(libraries.materials[2].name, "engine");
}

// The game's shipped models are all written in the reader's narrow form
// (triangles with every index in range); they read exactly as a general
// reader reads them, so widening the reader changed none of their faces.
TEST_F(ObjReference, ShippedModelsReadAsTinyObjLoaderReadsThem) {
#ifdef VALKOR_HAVE_TINYOBJLOADER
    const fs::path models = fs::path(builtGameDir()) / "Models";
    if (!fs::is_directory(models)) GTEST_SKIP() << "no models under " << models;
    int files = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(models)) {
        if (e.path().extension() != ".obj") continue;
        ++files;
        EXPECT_GT(compareWithReference(e.path()), 0) << e.path();
    }
    EXPECT_GT(files, 0);
#endif
}

// Where the game's rules part from the common reading on purpose: an index 0
// is the first entry (a general reader refuses it), and a coordinate written
// as QNAN stands for (1, 1).
TEST(ObjReadRules, IndexZeroAndQnanKeepTheGamesMeaning) {
    std::istringstream obj(
        "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0.5 0.5\nvt 1.#QNAN 0.25\nvn 0 0 1\n"
        "f 0/0/0 2/2/1 3/1/1\n");
    ObjMesh mesh;
    mesh.readObj(obj, "", nullptr);
    ASSERT_EQ(mesh.faceCount(), 1);
    const ObjFace& f = mesh.faces[0];
    EXPECT_EQ(f.positionIndex[0], 1);
    EXPECT_EQ(f.textureIndex[0], 1);
    EXPECT_EQ(f.normalIndex[0], 1);
    expectNearVector(mesh.textureCoords[1], 1, 1, 0, "QNAN coordinate");
}
