// The OBJ/MTL writer: merging, material order, and a load-write-load round
// trip through real files.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "render/ObjMesh.h"
#include "render/ObjWrite.h"
#include "support/TempFolder.h"

namespace {

// Only the name and the diffuse red are set, so each written Kd line shows which material it came
// from; everything else keeps ObjMaterial's defaults.
ObjMaterial namedMaterial(const std::string& name, float red) {
    ObjMaterial m;
    m.name = name;
    m.diffuse[0] = red;
    return m;
}

// Each corner's texture coordinate copies its x and y, and every corner gets the same normal (0,
// 0, 1), which is why the first test expects a single vn line.
ExportTriangle triangle(Vector3 a, Vector3 b, Vector3 c, int material) {
    ExportTriangle t;
    t.positions[0] = a;
    t.positions[1] = b;
    t.positions[2] = c;
    for (int k = 0; k < 3; ++k) {
        t.textureCoords[k] = {t.positions[k].x, t.positions[k].y, 0};
        t.normals[k] = {0, 0, 1};
    }
    t.material = material;
    return t;
}

// rfind(prefix, 0) == 0 is a prefix test, so "v " counts position lines but not "vn " or "vt "
// lines.
int countLines(const std::string& text, const std::string& prefix) {
    std::istringstream in(text);
    int n = 0;
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) ++n;
    return n;
}

// The triangles of a mesh as the writer takes them, each with the material
// whose range holds it.
std::vector<ExportTriangle> trianglesOf(const ObjMesh& mesh) {
    // Triangles come out grouped by material index, then by range, not in file order; the OBJ
    // indices are 1-based, hence the - 1.
    std::vector<ExportTriangle> out;
    for (int mi = 0; mi < mesh.materialCount(); ++mi) {
        for (const FaceRange& r : mesh.materials[static_cast<size_t>(mi)].faceRanges) {
            for (int fi = r.start; fi < r.end; ++fi) {
                const ObjFace& f = mesh.faces[static_cast<size_t>(fi)];
                ExportTriangle t;
                for (int k = 0; k < 3; ++k) {
                    t.positions[k] = mesh.positions[static_cast<size_t>(f.positionIndex[k] - 1)];
                    t.textureCoords[k] = mesh.textureCoords[static_cast<size_t>(f.textureIndex[k] - 1)];
                    t.normals[k] = mesh.normals[static_cast<size_t>(f.normalIndex[k] - 1)];
                }
                t.material = mi;
                out.push_back(t);
            }
        }
    }
    return out;
}

// Binary mode keeps the bytes as written, so the byte-for-byte comparison at the end sees no
// newline translation.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void expectSameVector(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

}  // namespace

// Positions after merging: 1 = (0,0,0), 2 = (1,0,0), 3 = (0,1,0), 4 = (1,1,0), numbered as first
// met in input order; the triangle with material 7 and its positions are dropped, and "unused",
// which draws nothing, gets no newmtl.
TEST(ObjWriteTest, MergesNearbyEntriesAndGroupsByMaterial) {
    const std::vector<ObjMaterial> materials = {namedMaterial("unused", 0), namedMaterial("hull", 0.5f),
                                                namedMaterial("glass", 1)};
    const std::vector<ExportTriangle> triangles = {
        triangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 2),
        triangle({0.005f, 0, 0}, {1, 1, 0}, {0, 1, 0}, 1),  // first corner merges with (0, 0, 0)
        triangle({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, 2),
        triangle({5, 5, 5}, {6, 5, 5}, {5, 6, 5}, 7),  // no such material: left out
    };
    const ObjFileTexts texts = formatObjModel("docking_station1", triangles, materials);
    EXPECT_EQ(texts.obj.rfind("mtllib docking_station1.mtl\n", 0), 0u);
    EXPECT_EQ(countLines(texts.obj, "v "), 4);
    EXPECT_EQ(countLines(texts.obj, "vn "), 1);
    // The merged corner keeps the first value seen, (0,0,0), not 0.005.
    EXPECT_NE(texts.obj.find("v 0.000000 0.000000 0.000000\n"), std::string::npos);
    // hull's triangle first, then both glass ones in their own order.
    const std::string faces = texts.obj.substr(texts.obj.find("usemtl"));
    // Groups follow material index order (hull is 1, glass 2) while triangles inside a group keep
    // their input order; texture indices match position indices here because each coordinate was
    // copied from its position.
    EXPECT_EQ(faces,
              "usemtl hull\nf 1/1/1 4/4/1 3/3/1\n"
              "usemtl glass\nf 1/1/1 2/2/1 3/3/1\nf 1/1/1 2/2/1 4/4/1\n");
    EXPECT_EQ(countLines(texts.mtl, "newmtl "), 2);
    EXPECT_LT(texts.mtl.find("newmtl hull"), texts.mtl.find("newmtl glass"));
    EXPECT_NE(texts.mtl.find("Kd 0.500000 0.000000 0.000000\n"), std::string::npos);
}

// Tips 5 at (0,0,2) and 6 at (0.004,0,2) lie within the merge distance, so the written model
// should hold five positions; the MTL text comes from the loader lambda instead of a file.
TEST(ObjWriteTest, LoadWriteLoadKeepsTheModel) {
    TempFolder folder;
    std::istringstream source(
        "mtllib src.mtl\n"
        "v -1 -1 0\nv 1 -1 0\nv 1 1 0\nv -1 1 0\nv 0 0 2\nv 0.004 0 2\n"
        "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nvt 0.5 0.5\n"
        "vn 0 0 -1\nvn 0 0.6 0.8\n"
        "usemtl paint\nf 1/1/1 2/2/1 3/3/1\nf 1/1/1 3/3/1 4/4/1\n"
        "usemtl glass\nf 1/1/2 2/2/2 5/5/2\nf 2/2/2 3/3/2 6/5/2\n");
    ObjMesh original;
    original.readObj(source, "Models/", [](const std::string&) -> std::unique_ptr<std::istream> {
        return std::make_unique<std::istringstream>(
            "newmtl paint\nKa 0.1 0.2 0.3\nKd 0.7 0.6 0.5\nKs 0.9 0.9 0.9\nNs 40\nmap_Kd C:\\art\\paint.png\n"
            "newmtl glass\nKd 0.2 0.3 0.9\n");
    });
    ASSERT_EQ(original.faceCount(), 4);
    // The files land at the relative path read back below, the folder "Models/" with the name and
    // suffix joined as "docking_station1".
    ASSERT_TRUE(writeObjModel("docking_station", "1", trianglesOf(original), original.materials));

    ObjMesh copy;
    ASSERT_TRUE(copy.readObjFile("Models/docking_station1.obj"));
    ASSERT_EQ(copy.faceCount(), original.faceCount());
    EXPECT_EQ(copy.positionCount(), 5);  // the two tips 0.004 apart became one
    ASSERT_EQ(copy.materialCount(), 2);
    for (int mi = 0; mi < 2; ++mi) {
        const ObjMaterial& a = original.materials[static_cast<size_t>(mi)];
        const ObjMaterial& b = copy.materials[static_cast<size_t>(mi)];
        EXPECT_EQ(a.name, b.name);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(a.ambient[i], b.ambient[i]);
            EXPECT_FLOAT_EQ(a.diffuse[i], b.diffuse[i]);
            EXPECT_FLOAT_EQ(a.specular[i], b.specular[i]);
        }
        EXPECT_FLOAT_EQ(a.shininess, b.shininess);
        // An equal range count means each material's faces stayed as grouped as before.
        EXPECT_EQ(a.faceRanges.size(), b.faceRanges.size());
    }
    // The Windows-style map_Kd path comes back as the bare file name under the model's folder.
    EXPECT_EQ(copy.materials[0].diffuseTexturePath, "Models/paint.png");
    EXPECT_FALSE(copy.materials[1].hasDiffuseTexture);

    // trianglesOf orders both meshes by material then range, so index i names the same triangle in
    // each.
    const std::vector<ExportTriangle> before = trianglesOf(original);
    const std::vector<ExportTriangle> after = trianglesOf(copy);
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(before[i].material, after[i].material);
        for (int k = 0; k < 3; ++k) {
            // Merged corners move by less than the merge distance.
            EXPECT_LT(length(before[i].positions[k] - after[i].positions[k]), 0.01f);
            expectSameVector(before[i].textureCoords[k], after[i].textureCoords[k]);
            expectSameVector(before[i].normals[k], after[i].normals[k]);
        }
    }

    // Writing the copy again reproduces the files byte for byte.
    std::ostringstream obj, mtl;
    // The copy is already merged, so writing it again must not move anything.
    writeObjModel(obj, mtl, "docking_station1", after, copy.materials);
    EXPECT_EQ(obj.str(), readText("Models/docking_station1.obj"));
    EXPECT_EQ(mtl.str(), readText("Models/docking_station1.mtl"));
}

TEST(ObjWriteTest, MergingMatchesAScanOfTheList) {
    // Points along a line 0.006 apart: each merges with the lowest entry
    // closer than 0.01, exactly as walking the list in order would.
    std::vector<ExportTriangle> triangles;
    for (int i = 0; i < 30; ++i) {
        const float x = 0.006f * static_cast<float>(i);
        triangles.push_back(triangle({x, 0, 0}, {x, 100, 0}, {x, 0, 100}, 0));
    }
    const ObjFileTexts texts = formatObjModel("m", triangles, {namedMaterial("a", 1)});
    std::vector<float> expected;
    for (int i = 0; i < 30; ++i) {
        const float x = 0.006f * static_cast<float>(i);
        bool merged = false;
        // A point is compared only with entries already kept: 0.006 joins 0, 0.012 is 0.012 from 0
        // and is kept, 0.018 joins 0.012, so the kept x values are 0, 0.012, 0.024, and so on, 15
        // of them.
        for (float e : expected) merged = merged || std::fabs(e - x) < 0.01f;
        if (!merged) expected.push_back(x);
    }
    // Each of the three corner rows merges the same way.
    EXPECT_EQ(countLines(texts.obj, "v "), 3 * static_cast<int>(expected.size()));
}
