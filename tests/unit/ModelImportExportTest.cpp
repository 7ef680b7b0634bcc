// Models brought into an interior and the hangar cut out of a carrier, on
// real files in a temporary game folder: what is copied into Models/, what
// is refused and left uncopied, and which faces the export writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "editor/DockingExport.h"
#include "editor/ModelImport.h"
#include "game/GameWorld.h"
#include "interior/ShipInterior.h"
#include "render/ObjMesh.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

void putImportFile(const fs::path& path, const std::string& text) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string importFileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file under the working folder whose name is `name`.
int filesNamedUnderHere(const std::string& name) {
    int count = 0;
    for (const auto& entry : fs::recursive_directory_iterator("."))
        if (entry.path().filename() == name) ++count;
    return count;
}

// A cube of six quads with normals and no texture coordinates, as a
// modelling tool writes a model without a texture map.
constexpr const char* kQuadCrateObj =
    "mtllib crate.mtl\n"
    "v -1 -1 -1\nv 1 -1 -1\nv 1 1 -1\nv -1 1 -1\nv -1 -1 1\nv 1 -1 1\nv 1 1 1\nv -1 1 1\n"
    "vn 0 0 -1\nvn 0 0 1\nvn -1 0 0\nvn 1 0 0\nvn 0 -1 0\nvn 0 1 0\n"
    "usemtl wood\n"
    "f 1//1 4//1 3//1 2//1\nf 5//2 6//2 7//2 8//2\nf 1//3 5//3 8//3 4//3\n"
    "f 2//4 3//4 7//4 6//4\nf 1//5 2//5 6//5 5//5\nf 4//6 8//6 7//6 3//6\n";

class ModelImportTest : public ::testing::Test {
protected:
    TempFolder folder;  // the game folder: Models/ is made here
    ShipInterior interior;
};

TEST_F(ModelImportTest, AQuadModelBecomesAPlatformWithItsMaterialAndTexture) {
    putImportFile("incoming/crate.obj", kQuadCrateObj);
    putImportFile("incoming/crate.mtl", "newmtl wood\nKd 1 1 1\nmap_Kd -s 2 2 1 crate skin.png\n");
    putImportFile("incoming/crate skin.png", "picture bytes");

    const ModelImport first = importModel(interior, "incoming/crate.obj");
    EXPECT_TRUE(first.newModel);
    EXPECT_TRUE(first.placed);
    EXPECT_EQ(first.message, "");
    ASSERT_EQ(interior.platforms.size(), 1u);
    ASSERT_NE(interior.platforms[0]->model, nullptr);
    EXPECT_EQ(interior.platforms[0]->model->faceCount(), 12) << "six quads, two triangles each";
    EXPECT_EQ(interior.modelNames[0], "Models/crate.obj");
    EXPECT_EQ(importFileText("Models/crate.obj"), kQuadCrateObj);
    EXPECT_EQ(importFileText("Models/crate skin.png"), "picture bytes");
    EXPECT_TRUE(fs::exists("Models/crate.mtl"));

    // The same model again is placed again, not loaded into a new slot.
    const ModelImport second = importModel(interior, "incoming/crate.obj");
    EXPECT_FALSE(second.newModel);
    EXPECT_TRUE(second.placed);
    EXPECT_EQ(interior.modelCount, 1);
    EXPECT_EQ(interior.platforms.size(), 2u);
}

// A model or texture of the same name already in Models/ with other bytes
// (one the shipped levels use) is never replaced: the import is refused
// whole and says why.
TEST_F(ModelImportTest, AnotherModelOfTheSameNameIsNeverReplaced) {
    putImportFile("Models/crate.obj", "the kit's own crate");
    putImportFile("incoming/crate.obj", kQuadCrateObj);
    putImportFile("incoming/crate.mtl", "newmtl wood\nKd 1 1 1\n");

    const ModelImport refused = importModel(interior, "incoming/crate.obj");
    EXPECT_FALSE(refused.placed);
    EXPECT_EQ(refused.message, "A different Models/crate.obj is already there; rename the model to import it");
    EXPECT_EQ(importFileText("Models/crate.obj"), "the kit's own crate");
    EXPECT_FALSE(fs::exists("Models/crate.mtl"));
    EXPECT_TRUE(interior.platforms.empty());
}

// A material file is someone else's text: names that climb out of the
// model's folder or start at the root are refused, and nothing is copied.
TEST_F(ModelImportTest, MaterialNamesOutsideTheFolderRefuseTheWholeImport) {
    putImportFile("secret.png", "not for copying");
    for (const std::string name : {"../secret.png", "sub/../../secret.png", "/etc/hostname", "C:\\secret.png"}) {
        SCOPED_TRACE(name);
        putImportFile("incoming/crate.obj", kQuadCrateObj);
        putImportFile("incoming/crate.mtl", "newmtl wood\nmap_Kd " + name + "\n");
        const ModelImport result = importModel(interior, "incoming/crate.obj");
        EXPECT_FALSE(result.newModel);
        EXPECT_FALSE(result.placed);
        EXPECT_NE(result.message.find(name), std::string::npos) << result.message;
        EXPECT_FALSE(fs::exists("Models")) << "nothing copied, not even the model";
        EXPECT_EQ(filesNamedUnderHere("secret.png"), 1);
        EXPECT_TRUE(interior.platforms.empty());
    }
    // A material library named outside the folder is refused the same way.
    putImportFile("incoming/crate.obj", std::string("mtllib ../elsewhere.mtl\n") + kQuadCrateObj);
    fs::remove("incoming/crate.mtl");
    EXPECT_NE(importModel(interior, "incoming/crate.obj").message.find("../elsewhere.mtl"), std::string::npos);
    EXPECT_FALSE(fs::exists("Models"));
}

TEST_F(ModelImportTest, AModelWithNoUsableTriangleIsRefusedWithItsMessage) {
    putImportFile("incoming/flat.obj", "v 0 0 0\nv 1 0 0\nv 2 0 0\nf 1 2 3\n");  // three points on a line
    putImportFile("incoming/empty.obj", "v 0 0 0\n");
    for (const char* path : {"incoming/flat.obj", "incoming/empty.obj"}) {
        const ModelImport result = importModel(interior, path);
        EXPECT_FALSE(result.newModel);
        EXPECT_EQ(result.message, std::string("The model ") + path + " has no usable triangle");
    }
    EXPECT_FALSE(fs::exists("Models"));
    EXPECT_EQ(interior.modelCount, 0);
}

// The game's command works on the interior only, and says what happened.
TEST_F(ModelImportTest, TheGameImportsOnlyWhileAnInteriorIsEdited) {
    putImportFile("incoming/crate.obj", kQuadCrateObj);
    int32_t mode = Playing;
    GameWorld world;
    world.appMode = &mode;
    world.editorActive = true;
    world.player.activity = Piloting;
    EXPECT_FALSE(world.editorImportModel("incoming/crate.obj"));
    ASSERT_EQ(world.messages.count(), 1);
    EXPECT_FALSE(fs::exists("Models"));

    world.player.activity = OnFoot;
    EXPECT_TRUE(world.editorImportModel("incoming/crate.obj"));
    EXPECT_EQ(world.interior.platforms.size(), 1u);
    EXPECT_EQ(world.messages.count(), 1) << "a plain success says nothing";
}

// A carrier whose one berth is the cube of half-size 1 at the origin.
class DockingExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        putImportFile("Ships/carrier.ship", "shipModel: Models/hull.obj\ndockingStation: 0 0 0\t1 1 1\nmaxHull: 100\n");
        putImportFile("Models/hull.mtl", "newmtl grey\nKd 0.5 0.5 0.5\nmap_Kd Textures/hull.png\n");
        putImportFile("Models/hull.obj",
                  "mtllib hull.mtl\n"
                  "v 0.5 0 0\nv 5 0 0\nv 5 5 0\n"           // 1-3: one corner inside
                  "v 9 9 9\nv 10 9 9\nv 10 10 9\n"          // 4-6: far outside
                  "v 0.2 0.2 0.2\nv 0.2 0.9 0.2\nv 0.9 0.2 0.2\n"  // 7-9: inside
                  "v 0.205 0.2 0.2\nv 0.9 0.9 0.5\nv 0.2 0.9 0.6\n"  // 10: 0.005 from 7
                  "vt 0 0\nvt 1 0\nvt 1 1\n"
                  "vn 0 0 1\n"
                  "usemtl grey\n"
                  "f 1/1/1 2/2/1 3/3/1\nf 4/1/1 5/2/1 6/3/1\nf 7/1/1 8/2/1 9/3/1\nf 10/1/1 11/2/1 12/3/1\n");
    }
    ObjMesh written() {
        ObjMesh mesh;
        EXPECT_TRUE(mesh.readObjFile("Models/docking_station1.obj"));
        return mesh;
    }
    TempFolder folder;
    ShipInterior interior;
};

TEST_F(DockingExportTest, FacesTouchingABerthAreWrittenWholeAndCloseCornersMerge) {
    const DockingExport result = exportDockingGeometry(interior, "Ships/carrier.ship");
    EXPECT_TRUE(result.written);
    EXPECT_EQ(result.faces, 3);
    ASSERT_EQ(interior.dockingAreas.size(), 1u);

    const ObjMesh mesh = written();
    ASSERT_EQ(mesh.faceCount(), 3);
    // The face with one corner in the berth keeps its two outside corners.
    EXPECT_EQ(mesh.corner(mesh.faces[0], 1), (Vector3{5, 0, 0}));
    EXPECT_EQ(mesh.corner(mesh.faces[0], 2), (Vector3{5, 5, 0}));
    // 3 + 3 + 3 corners, of which (0.2, 0.2, 0.2) and (0.205, 0.2, 0.2) are one.
    EXPECT_EQ(mesh.positionCount(), 8);
    EXPECT_EQ(mesh.faces[2].positionIndex[0], mesh.faces[1].positionIndex[0]);
    ASSERT_EQ(mesh.materialCount(), 1);
    EXPECT_EQ(mesh.materials[0].name, "grey");
    EXPECT_NE(importFileText("Models/docking_station1.mtl").find("map_Kd hull.png"), std::string::npos);
    for (const auto& entry : fs::directory_iterator("Models"))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(DockingExportTest, RunningTwiceAddsTheBerthsTwiceAndWritesTheSameFaces) {
    exportDockingGeometry(interior, "Ships/carrier.ship");
    const std::string first = importFileText("Models/docking_station1.obj");
    exportDockingGeometry(interior, "Ships/carrier.ship");
    EXPECT_EQ(interior.dockingAreas.size(), 2u);
    EXPECT_EQ(importFileText("Models/docking_station1.obj"), first);
}

// A ship file with no model still adds its berths and writes empty files.
TEST_F(DockingExportTest, AShipWithoutAModelWritesNoFaces) {
    putImportFile("Ships/bare.ship", "dockingStation: 0 0 0 1 1 1\n");
    const DockingExport result = exportDockingGeometry(interior, "Ships/bare.ship");
    EXPECT_TRUE(result.written);
    EXPECT_EQ(result.faces, 0);
    EXPECT_EQ(interior.dockingAreas.size(), 1u);
    EXPECT_EQ(written().faceCount(), 0);
}

}  // namespace
