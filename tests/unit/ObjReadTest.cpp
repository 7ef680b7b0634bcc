// Reading OBJ models and their MTL libraries from text, including damaged
// and unusual files.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "render/ObjMesh.h"
#include "support/TempFolder.h"

namespace {

struct ReadResult {
    ObjMesh mesh;
    std::vector<std::string> opened;  // material libraries asked for
};

// Reads obj from memory; "Models/" is its folder and libraries come from libs.
ReadResult read(const std::string& obj, const std::map<std::string, std::string>& libs = {}) {
    ReadResult result;
    std::istringstream in(obj);
    result.mesh.readObj(in, "Models/", [&](const std::string& path) -> std::unique_ptr<std::istream> {
        result.opened.push_back(path);
        const auto found = libs.find(path);
        if (found == libs.end()) return nullptr;
        return std::make_unique<std::istringstream>(found->second);
    });
    return result;
}

ObjMesh readWithMtl(const std::string& obj, const std::string& mtl) {
    return read("mtllib m.mtl\n" + obj, {{"Models/m.mtl", mtl}}).mesh;
}

const std::string kTriangle =
    "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 0 1\nvn 0 0 1\n"
    "usemtl hull\nf 1/1/1 2/2/1 3/3/1\n";
const std::string kHullMtl = "newmtl hull\nKd 0.5 0.5 0.5\n";

void expectVector(const Vector3& v, float x, float y, float z) {
    EXPECT_FLOAT_EQ(v.x, x);
    EXPECT_FLOAT_EQ(v.y, y);
    EXPECT_FLOAT_EQ(v.z, z);
}

const ObjMaterial* material(const ObjMesh& mesh, const std::string& name) {
    for (const ObjMaterial& m : mesh.materials)
        if (m.name == name) return &m;
    return nullptr;
}

}  // namespace

TEST(ObjReadTest, ReadsGeometryMaterialsAndRanges) {
    const ObjMesh mesh = readWithMtl(
        "# comment\no ship\ng hull\ns 1\n"
        "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\n"
        "vt 0 0\nvt 1 0\nvt 0 1\nvt 1 1\nvn 0 0 1\n"
        "usemtl hull\nf 1/1/1 2/2/1 3/3/1\nusemtl glass\nf 2/2/1 4/4/1 3/3/1\nf 1/1/1 2/2/1 4/4/1\n"
        "usemtl hull\nf 1/1/1 4/4/1 3/3/1\n",
        "newmtl unused\nmap_Kd never.png\nnewmtl glass\nKa 0.1 0.2 0.3\nKd 0.4 0.5 0.6\nKs 1 1 1\nNs 32\n"
        "newmtl hull\nKd 1 0 0\n");
    ASSERT_EQ(mesh.positionCount(), 4);
    EXPECT_EQ(mesh.textureCoords.size(), 4u);
    EXPECT_EQ(mesh.normals.size(), 1u);
    ASSERT_EQ(mesh.faceCount(), 4);
    EXPECT_EQ(mesh.materialLibraries, std::vector<std::string>{"m.mtl"});
    // Unused materials are not kept; the rest in MTL order.
    ASSERT_EQ(mesh.materialCount(), 2);
    EXPECT_EQ(mesh.materials[0].name, "glass");
    EXPECT_EQ(mesh.materials[1].name, "hull");
    const ObjMaterial& glass = mesh.materials[0];
    EXPECT_FLOAT_EQ(glass.ambient[2], 0.3f);
    EXPECT_FLOAT_EQ(glass.diffuse[1], 0.5f);
    EXPECT_FLOAT_EQ(glass.specular[0], 1.0f);
    EXPECT_FLOAT_EQ(glass.shininess, 32.0f);
    EXPECT_FLOAT_EQ(glass.ambient[3], 1.0f);
    ASSERT_EQ(glass.faceRanges.size(), 1u);
    EXPECT_EQ(glass.faceRanges[0].start, 1);
    EXPECT_EQ(glass.faceRanges[0].end, 3);
    const ObjMaterial& hull = mesh.materials[1];
    ASSERT_EQ(hull.faceRanges.size(), 2u);
    EXPECT_EQ(hull.faceRanges[0].start, 0);
    EXPECT_EQ(hull.faceRanges[0].end, 1);
    EXPECT_EQ(hull.faceRanges[1].start, 3);
    EXPECT_EQ(hull.faceRanges[1].end, 4);
    const ObjFace& f = mesh.faces[1];
    EXPECT_EQ(f.positionIndex[0], 2);
    EXPECT_EQ(f.textureIndex[1], 4);
    EXPECT_EQ(f.normalIndex[2], 1);
    expectVector(f.tangent1, 1, 0, 0);
    expectVector(f.tangent2, 0, 1, 0);
}

// The face-line rules: every corner form, negative indices counting back
// from the entries so far, indices clamped into the arrays, stand-ins for
// what a corner leaves out (the shared (0, 0) coordinate, here number 3, and
// the face's flat normal, also number 3), and a damaged line keeps what
// parsed. Only the first triangle of the line is checked here.
TEST(ObjReadTest, FaceLineRules) {
    const std::string geometry = "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nvt 0 0\nvt 1 1\nvn 0 0 1\nvn 1 0 0\n";
    struct Case {
        const char* line;
        int faces;
        int expected[9];  // position/texture/normal per corner, after clamping
    };
    const Case cases[] = {
        {"f 1//1 2//2 3//1", 1, {1, 3, 1, 2, 3, 2, 3, 3, 1}},
        {"f 1/2 2/1 3/2", 1, {1, 2, 3, 2, 1, 3, 3, 2, 3}},
        {"f 1 2 3", 1, {1, 3, 3, 2, 3, 3, 3, 3, 3}},
        {"f 1/1/1 2/2/1 3/1//", 1, {1, 1, 1, 2, 2, 1, 3, 1, 1}},
        {"f 1/1/1 2/2/2 3/1/1 4/2/2", 2, {1, 1, 1, 2, 2, 2, 3, 1, 1}},
        {"f -4/-2/-2 -3/-1/-1 -2/-2/-1", 1, {1, 1, 1, 2, 2, 2, 3, 1, 2}},
        // Index 0, a count back past the first entry and past the end.
        {"f 0/0/0 -1/-2/-3 9/9/9", 1, {1, 1, 1, 4, 1, 1, 4, 2, 2}},
        {"f 4/2/2 2147483648/1/1 3/1/1", 1, {4, 2, 2, 1, 1, 1, 1, 1, 1}},
        {"f 2/2/2 3/", 1, {2, 2, 2, 3, 1, 1, 1, 1, 1}},
        {"f", 1, {1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"f\t2/1/2\t3/2/1 \t4/1/2\r", 1, {2, 1, 2, 3, 2, 1, 4, 1, 2}},
        {"   f 2/1/2 3/2/1 4/1/2", 1, {2, 1, 2, 3, 2, 1, 4, 1, 2}},
        {"fx 1/1/1 2/2/2 3/1/1", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const ObjMesh mesh = read(geometry + "usemtl a\n" + c.line + "\n").mesh;
        ASSERT_EQ(mesh.faceCount(), c.faces);
        if (c.faces == 0) continue;
        const ObjFace& f = mesh.faces[0];
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(f.positionIndex[k], c.expected[k * 3]) << "corner " << k;
            EXPECT_EQ(f.textureIndex[k], c.expected[k * 3 + 1]) << "corner " << k;
            EXPECT_EQ(f.normalIndex[k], c.expected[k * 3 + 2]) << "corner " << k;
        }
    }
}

TEST(ObjReadTest, NumbersThatAreNotFiniteAreRejected) {
    const ObjMesh mesh = read(
                             "v 1 inf 3\nv nan 2 1e39\nv -1.5e-50 +2 -.5\nv 1 2\n"
                             "vt 0.25 QNAN\nvt 1.#QNAN 0.5\nvt nan 0.5\nvt 0.5 -inf\nvt 0.25 0.75 0.5\n"
                             "vn 0 0 1\nusemtl a\nf 1/1/1 2/2/1 3/3/1\n")
                             .mesh;
    ASSERT_EQ(mesh.positionCount(), 4);
    expectVector(mesh.positions[0], 1, 0, 3);
    expectVector(mesh.positions[1], 0, 2, 0);
    expectVector(mesh.positions[2], 0, 2, -0.5f);
    expectVector(mesh.positions[3], 1, 2, 0);
    ASSERT_EQ(mesh.textureCoords.size(), 5u);
    for (int i = 0; i < 4; ++i) expectVector(mesh.textureCoords[static_cast<size_t>(i)], 1, 1, 0);
    expectVector(mesh.textureCoords[4], 0.25f, 0.75f, 0);
}

// Files without "vt" or "vn" lines, without "usemtl", or with faces but no
// positions still load without reading outside any array.
TEST(ObjReadTest, MissingSectionsGetStandIns) {
    {
        SCOPED_TRACE("no vt, no vn, no usemtl");
        const ObjMesh mesh = read("v 0 0 0\nv 2 0 0\nv 0 2 0\nf 1/1/1 2/1/1 3/1/1\nf 3/1/1 2/1/1 1/1/1\n").mesh;
        ASSERT_EQ(mesh.faceCount(), 2);
        ASSERT_EQ(mesh.textureCoords.size(), 1u);
        ASSERT_EQ(mesh.normals.size(), 2u);  // one flat normal per face
        expectVector(mesh.normals[0], 0, 0, 1);
        expectVector(mesh.normals[1], 0, 0, -1);
        EXPECT_EQ(mesh.faces[1].normalIndex[0], 2);
        ASSERT_EQ(mesh.materialCount(), 1);  // a default so the faces show
        ASSERT_EQ(mesh.materials[0].faceRanges.size(), 1u);
        EXPECT_EQ(mesh.materials[0].faceRanges[0].end, 2);
    }
    {
        SCOPED_TRACE("faces but no positions");
        const ObjMesh mesh = read("vt 0 0\nvn 0 0 1\nusemtl a\nf 1/1/1 2/1/1 3/1/1\n").mesh;
        EXPECT_EQ(mesh.faceCount(), 0);
    }
    {
        SCOPED_TRACE("empty");
        const ReadResult r = read("");
        EXPECT_EQ(r.mesh.faceCount(), 0);
        EXPECT_EQ(r.mesh.materialCount(), 0);
        EXPECT_TRUE(r.opened.empty());
    }
}

TEST(ObjReadTest, DamagedAndOverlongLinesNeverBreakTheRead) {
    std::string junk;
    for (int i = 0; i < 2000; ++i) junk += static_cast<char>((i * 7919) % 256);
    // A line longer than any fixed buffer is one line: the vertex written
    // far along a comment is still part of the comment.
    const std::string longLine = "#" + std::string(253, 'x') + "v 5 6 7";
    const ObjMesh mesh = read("v 0 0 0\n" + junk + "\n" + longLine + "\nv\nvt\nvn\nusemtl\nmtllib\n" + kTriangle).mesh;
    ASSERT_GE(mesh.positionCount(), 5);
    bool found = false;
    for (const Vector3& p : mesh.positions) found = found || (p.x == 5 && p.y == 6 && p.z == 7);
    EXPECT_FALSE(found);
    for (const ObjFace& f : mesh.faces)
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(f.positionIndex[k], 1);
            EXPECT_LE(f.positionIndex[k], mesh.positionCount());
            EXPECT_LE(f.textureIndex[k], static_cast<int>(mesh.textureCoords.size()));
            EXPECT_LE(f.normalIndex[k], static_cast<int>(mesh.normals.size()));
        }
}

// Names keep the format's length however long the line: a material is
// known by its first 254 characters, in the OBJ and in the MTL alike.
TEST(ObjReadTest, OverlongMaterialNamesAreCutToTheFormatsLength) {
    const std::string name = "hull" + std::string(300, 'n');
    const std::string obj = "mtllib long.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl " + name + "\nf 1 2 3\n";
    const ReadResult r = read(obj, {{"Models/long.mtl", "newmtl " + name + "\nKd 0.5 0.5 0.5\n"}});
    ASSERT_EQ(r.mesh.materialCount(), 1);
    EXPECT_EQ(r.mesh.materials[0].name, name.substr(0, 254));
    ASSERT_EQ(r.mesh.materials[0].faceRanges.size(), 1u);
    EXPECT_EQ(r.mesh.materials[0].faceRanges[0].end, 1);
}

// Thousands of material switches and faces: every face keeps a valid range.
TEST(ObjReadTest, ManyMaterialSwitches) {
    std::string obj = "mtllib m.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvn 0 0 1\n";
    constexpr int kFaces = 20000;
    for (int i = 0; i < kFaces; ++i) obj += (i % 2 ? "usemtl b\n" : "usemtl a\n") + std::string("f 1/1/1 2/1/1 3/1/1\n");
    const ObjMesh mesh = read(obj, {{"Models/m.mtl", "newmtl a\nnewmtl b\n"}}).mesh;
    ASSERT_EQ(mesh.faceCount(), kFaces);
    ASSERT_EQ(mesh.materialCount(), 2);
    EXPECT_EQ(mesh.materials[0].faceRanges.size(), static_cast<size_t>(kFaces / 2));
    int covered = 0;
    for (const ObjMaterial& m : mesh.materials)
        for (const FaceRange& r : m.faceRanges) covered += r.end - r.start;
    EXPECT_EQ(covered, kFaces);
}

TEST(ObjReadTest, UsemtlPicksFirstMaterialContainingTheNameAndUnknownNamesExtend) {
    const std::string geometry = "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvn 0 0 1\n";
    const std::string face = "f 1/1/1 2/1/1 3/1/1\n";
    const ObjMesh mesh = readWithMtl(geometry + "usemtl hull\n" + face + "usemtl missing\n" + face + face +
                                         "usemtl metal\n" + face,
                                     "newmtl darkhull\nnewmtl hull\nnewmtl gunmetal\n");
    ASSERT_EQ(mesh.materialCount(), 3);
    // "hull" selects "darkhull", the first name that contains it.
    ASSERT_EQ(mesh.materials[0].faceRanges.size(), 1u);
    EXPECT_EQ(mesh.materials[0].faceRanges[0].start, 0);
    EXPECT_EQ(mesh.materials[0].faceRanges[0].end, 3);  // stretched over the unknown block
    EXPECT_TRUE(mesh.materials[1].faceRanges.empty());
    ASSERT_EQ(mesh.materials[2].faceRanges.size(), 1u);
    EXPECT_EQ(mesh.materials[2].faceRanges[0].start, 3);
}

TEST(ObjReadTest, ProgramMaterialKeys) {
    const ObjMesh mesh = readWithMtl(
        kTriangle + "usemtl screenA\nusemtl screenB\nusemtl glow\nusemtl chrome\nusemtl late\n",
        "textureTranslate_S: 0.5\ntextureTranslateDelay: 3\n"
        "newmtl hull\nKa 2 0.5 3\nmap_Kd -s 2 4 tex\\hull.png\nmap_Kn hull_n.png\n"
        "newmtl screenA\nmap_Kd panelScreen2.png\n"
        "newmtl screenB\nmap_Kd panelScreen.png\n"
        "newmtl glow\nuse_blend: 1 0.4\ntextureTranslate_T: -0.25\ntextureRotate: 2\nuse_alpha\n"
        "newmtl chrome\nuse_sphereMap\nmap_Kd env.png\nuse_blend: 2 0.4\n"
        "newmtl late\nmap_Kd late.png\nuse_sphereMap\n");
    ASSERT_EQ(mesh.materialCount(), 6);
    EXPECT_EQ(mesh.animationDelay, 3);
    EXPECT_TRUE(mesh.hasSpecialMaterials);
    EXPECT_TRUE(mesh.hasAnimatedTextures);
    EXPECT_TRUE(mesh.alphaTested);

    const ObjMaterial& hull = *material(mesh, "hull");
    EXPECT_FLOAT_EQ(hull.ambient[0], 1.5f);
    EXPECT_FLOAT_EQ(hull.ambient[1], 0.5f);
    EXPECT_FLOAT_EQ(hull.ambient[2], 1.5f);
    EXPECT_FLOAT_EQ(hull.textureScale[0], 0.5f);
    EXPECT_FLOAT_EQ(hull.textureScale[1], 0.25f);
    EXPECT_TRUE(hull.hasDiffuseTexture);
    EXPECT_EQ(hull.diffuseTexturePath, "Models/tex/hull.png");
    EXPECT_EQ(hull.diffuseTextureMode, TextureMode::mipmapped);
    EXPECT_TRUE(hull.hasNormalMap);
    EXPECT_EQ(hull.normalMapPath, "Models/hull_n.png");
    EXPECT_FALSE(hull.animated);  // the animation key came before any material

    const ObjMaterial& a = *material(mesh, "screenA");
    EXPECT_TRUE(a.screen);
    EXPECT_EQ(a.screenNumber, 2);
    EXPECT_EQ(material(mesh, "screenB")->screenNumber, 4);

    const ObjMaterial& glow = *material(mesh, "glow");
    EXPECT_EQ(glow.blendMode, 1);
    EXPECT_FLOAT_EQ(glow.ambient[3], 0.4f);
    EXPECT_FLOAT_EQ(glow.diffuse[3], 0.4f);
    EXPECT_TRUE(glow.animated);
    EXPECT_FLOAT_EQ(glow.translateSpeed[1], -0.25f);
    EXPECT_FLOAT_EQ(glow.rotationSpeed, 2.0f);

    const ObjMaterial& chrome = *material(mesh, "chrome");
    EXPECT_EQ(chrome.blendMode, 2);
    EXPECT_FLOAT_EQ(chrome.diffuse[3], 1.0f);  // mode 2 leaves the alphas
    EXPECT_FLOAT_EQ(chrome.blendAlpha, 0.4f);
    EXPECT_TRUE(chrome.sphereMapped);
    EXPECT_EQ(chrome.diffuseTextureMode, TextureMode::sphereMap);
    // Sphere mapping named after the map does not change how it loads.
    EXPECT_EQ(material(mesh, "late")->diffuseTextureMode, TextureMode::mipmapped);
}

TEST(ObjReadTest, TextureScaleAppliesOncePerSharedCoordinate) {
    std::string obj = "mtllib m.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nvt 1 1\nvt 2 2\nvn 0 0 1\nusemtl scaled\n";
    for (int i = 0; i < 10; ++i) obj += "f 1/1/1 2/1/1 3/2/1\n";
    const ObjMesh mesh =
        read(obj, {{"Models/m.mtl", "newmtl scaled\nmap_Kd -s 2 4 hull.png\n"}}).mesh;
    ASSERT_EQ(mesh.textureCoords.size(), 2u);
    expectVector(mesh.textureCoords[0], 0.5f, 0.25f, 0);
    expectVector(mesh.textureCoords[1], 1.0f, 0.5f, 0);
}

TEST(ObjReadTest, BadScaleAndEmptyTextureNamesAreIgnored) {
    const ObjMesh mesh = readWithMtl(kTriangle + "usemtl sky\nusemtl blank\nusemtl dash\n",
                                     "newmtl hull\nmap_Kd -s 0 2 a.png\n"
                                     "newmtl sky\nmap_Kd -s nan 2 b.png\n"
                                     "newmtl blank\nmap_Kd\nmap_Kn\n"
                                     "newmtl dash\nmap_Kd my-sky.png\n");
    const ObjMaterial& hull = *material(mesh, "hull");
    EXPECT_FLOAT_EQ(hull.textureScale[0], 1.0f);
    EXPECT_TRUE(hull.hasDiffuseTexture);
    EXPECT_FALSE(material(mesh, "sky")->hasDiffuseTexture);
    EXPECT_FALSE(material(mesh, "blank")->hasDiffuseTexture);
    EXPECT_FALSE(material(mesh, "blank")->hasNormalMap);
    EXPECT_EQ(material(mesh, "dash")->diffuseTexturePath, "Models/my-sky.png");
}

// What modelling tools write around the names: several libraries on one
// line or several lines (each read once), a library name with an escaped
// space, material names with spaces, and indented keys in both files.
TEST(ObjReadTest, LibrariesNamesWithSpacesAndIndentedKeys) {
    const ReadResult result = read(
        "mtllib a.mtl b\\ c.mtl\n  mtllib d.mtl a.mtl\n" + kTriangle.substr(0, kTriangle.find("usemtl")) +
            "\t usemtl hull plate\nf 1/1/1 2/2/1 3/3/1\n  usemtl glass\n  f 3/3/1 2/2/1 1/1/1\n",
        {{"Models/a.mtl", "newmtl hull plate\nKd 1 0 0\n"},
         {"Models/b c.mtl", "  newmtl glass\n   Kd 0 0 1\n\tuse_blend: 1 0.25\n  map_Kd -s 2 2 my glass.png  \n"},
         {"Models/d.mtl", "newmtl unused\n"}});
    const ObjMesh& mesh = result.mesh;
    EXPECT_EQ(result.opened, (std::vector<std::string>{"Models/a.mtl", "Models/b c.mtl", "Models/d.mtl"}));
    EXPECT_EQ(mesh.materialLibraries, (std::vector<std::string>{"a.mtl", "b c.mtl", "d.mtl", "a.mtl"}));
    ASSERT_EQ(mesh.materialCount(), 2);
    const ObjMaterial& hull = mesh.materials[0];
    EXPECT_EQ(hull.name, "hull plate");
    EXPECT_FLOAT_EQ(hull.diffuse[0], 1.0f);
    ASSERT_EQ(hull.faceRanges.size(), 1u);
    EXPECT_EQ(hull.faceRanges[0].start, 0);
    EXPECT_EQ(hull.faceRanges[0].end, 1);
    const ObjMaterial& glass = mesh.materials[1];
    EXPECT_FLOAT_EQ(glass.diffuse[2], 1.0f);
    EXPECT_EQ(glass.blendMode, 1);
    EXPECT_FLOAT_EQ(glass.diffuse[3], 0.25f);
    EXPECT_EQ(glass.diffuseTexturePath, "Models/my glass.png");
    EXPECT_FLOAT_EQ(glass.textureScale[1], 0.5f);
    ASSERT_EQ(glass.faceRanges.size(), 1u);
    EXPECT_EQ(glass.faceRanges[0].start, 1);
}

// Options before a texture file name are skipped, "-s" with one, two or
// three numbers kept; an option that lacks its number leaves no file.
TEST(ObjReadTest, TextureMapOptions) {
    struct Case {
        const char* line;
        const char* path;  // empty: no texture
        float scale[2];
    };
    const Case cases[] = {
        {"map_Kd -s 2 4 1 hull.png", "Models/hull.png", {0.5f, 0.25f}},
        {"map_Kd -s 2 hull.png", "Models/hull.png", {0.5f, 1.0f}},
        {"map_Kd -o 0.1 0.2 -bm 2 -clamp on -blendu off -imfchan r -type sphere hull.png", "Models/hull.png", {1, 1}},
        {"map_Kd -clamp 7.png", "Models/7.png", {1, 1}},
        {"map_Kd 2 hull.png", "Models/2 hull.png", {1, 1}},
        {"map_Kd -x hull.png", "Models/-x hull.png", {1, 1}},
        {"map_Kd -bm hull.png", "", {1, 1}},
        {"map_Kd -s 2 4 panelScreen2.png", "Models/panelScreen2.png", {0.5f, 0.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const ObjMesh mesh = readWithMtl(kTriangle, std::string("newmtl hull\n") + c.line + "\nmap_Kn -bm 0.5 n.png\n");
        const ObjMaterial& m = *material(mesh, "hull");
        EXPECT_EQ(m.hasDiffuseTexture, *c.path != 0);
        if (*c.path) {
            EXPECT_EQ(m.diffuseTexturePath, c.path);
        }
        EXPECT_FLOAT_EQ(m.textureScale[0], c.scale[0]);
        EXPECT_FLOAT_EQ(m.textureScale[1], c.scale[1]);
        EXPECT_EQ(m.normalMapPath, "Models/n.png");
    }
}

TEST(ObjReadTest, TangentsFollowTheTextureMapping) {
    // s runs along +x and t along +y on a face in the z = 0 plane.
    const std::string geometry =
        "mtllib m.mtl\nv 0 0 0\nv 2 0 0\nv 0 2 0\nvt 0 0\nvt 1 0\nvt 0 1\nvt 0.5 0.5\nvn 0 0 1\nusemtl hull\n"
        "f 1/1/1 2/2/1 3/3/1\nf 1/4/1 2/4/1 3/4/1\n";
    ObjMesh mesh = read(geometry, {{"Models/m.mtl", "newmtl hull\nmap_Kn n.png\n"}}).mesh;
    mesh.computeTangents();
    expectVector(mesh.faces[0].tangent1, 1, 0, 0);
    expectVector(mesh.faces[0].tangent2, 0, 1, 0);
    // A mapping with no extent keeps the defaults rather than NaNs.
    expectVector(mesh.faces[1].tangent1, 1, 0, 0);
    expectVector(mesh.faces[1].tangent2, 0, 1, 0);

    // Mirrored t: the second tangent flips with it.
    ObjMesh mirrored = read("mtllib m.mtl\nv 0 0 0\nv 2 0 0\nv 0 2 0\nvt 0 1\nvt 1 1\nvt 0 0\nvn 0 0 1\n"
                            "usemtl hull\nf 1/1/1 2/2/1 3/3/1\n",
                            {{"Models/m.mtl", "newmtl hull\nmap_Kn n.png\n"}})
                           .mesh;
    mirrored.computeTangents();
    expectVector(mirrored.faces[0].tangent2, 0, -1, 0);

    // Without any normal map nothing is computed.
    ObjMesh plain = readWithMtl("v 0 0 0\nv 0 2 0\nv 0 0 2\nvt 0 0\nvt 1 0\nvt 0 1\nvn 1 0 0\nusemtl hull\n"
                                "f 1/1/1 2/2/1 3/3/1\n",
                                kHullMtl);
    plain.computeTangents();
    expectVector(plain.faces[0].tangent1, 1, 0, 0);
}

TEST(ObjReadTest, AnimationKeysOutsideAMaterialStillMarkTheModel) {
    const ObjMesh mesh = readWithMtl(kTriangle, "textureRotate: 5\ntextureTranslateDelay: -4\nnewmtl hull\n");
    EXPECT_TRUE(mesh.hasAnimatedTextures);
    EXPECT_TRUE(mesh.hasSpecialMaterials);
    EXPECT_FALSE(mesh.materials[0].animated);
    EXPECT_EQ(mesh.animationDelay, 0);  // a negative delay steps every frame, like 0
}

// Files on disk: the MTL beside the OBJ, named with a backslash, with CRLF lines.
TEST(ObjReadTest, ReadsFilesFromDisk) {
    TempFolder folder;
    std::filesystem::create_directories("Models/sub");
    std::ofstream("Models/ship.obj") << "mtllib sub\\ship.mtl\r\nv 0 0 0\r\nv 1 0 0\r\nv 0 1 0\r\nvt 0 0\r\nvn 0 0 1\r\n"
                                        "usemtl hull\r\nf 1/1/1 2/1/1 3/1/1\r\n";
    std::ofstream("Models/sub/ship.mtl") << "newmtl hull\r\nKd 0.25 0.5 1\r\nmap_Kd hull.png\r\n";
    ObjMesh mesh;
    ASSERT_TRUE(mesh.readObjFile("Models/ship.obj"));
    ASSERT_EQ(mesh.materialCount(), 1);
    EXPECT_FLOAT_EQ(mesh.materials[0].diffuse[2], 1.0f);
    EXPECT_EQ(mesh.materials[0].diffuseTexturePath, "Models/hull.png");
    EXPECT_EQ(mesh.faceCount(), 1);
    EXPECT_FALSE(mesh.readObjFile("Models/none.obj"));
    EXPECT_EQ(mesh.faceCount(), 0);
}

// A model that would load invisible (no faces, or only faces without area)
// is named on standard error, once; a sound one is not.
TEST(ObjReadTest, ModelWithoutUsableTriangleIsReported) {
    TempFolder folder;
    std::ofstream("flat.obj") << "v 0 0 0\nv 1 0 0\nv 2 0 0\nf 1 2 3\nf 1 1 2\nf 2 3 9\n";
    std::ofstream("empty.obj") << "# nothing\nv 0 0 0\n";
    std::ofstream("good.obj") << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 1 2\nf 1 2 3\n";
    for (const char* path : {"flat.obj", "empty.obj", "good.obj"}) {
        SCOPED_TRACE(path);
        ObjMesh mesh;
        testing::internal::CaptureStderr();
        ASSERT_TRUE(mesh.readObjFile(path));
        const std::string said = testing::internal::GetCapturedStderr();
        if (std::string(path) == "good.obj") {
            EXPECT_EQ(said, "");
            EXPECT_EQ(mesh.faceCount(), 2);  // the degenerate face is kept
        } else {
            EXPECT_EQ(said, "[WARNING] \"" + std::string(path) + "\" has no usable triangle\n");
        }
    }
}
