// Every model the asset generator wrote into the game folder, drawn with the
// GLSL lighting program and with fixed-function lighting: each shows up on
// both paths, and the two paths do not give the same picture.
#include <gtest/gtest.h>

#include <GL/glew.h>
#include <GL/glu.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "config/ProcessSettings.h"
#include "render/Lighting.h"
#include "render/ObjModel.h"
#include "support/GlFixture.h"
#include "support/TempFolder.h"
#include "support/BuildPaths.h"

namespace {

constexpr int W = GlTest::kWidth, H = GlTest::kHeight;

// Gathers the .obj files in the built game folder's Models directory, sorted by path so failures
// come in the same order on every run; with the error_code overload a missing folder gives an
// empty list, which the test turns into a skip rather than a throw.
std::vector<std::filesystem::path> generatedModels() {
    std::vector<std::filesystem::path> out;
    const std::filesystem::path folder = std::filesystem::path(builtGameDir()) / "Models";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".obj") out.push_back(entry.path());
    std::sort(out.begin(), out.end());
    return out;
}

// Counts pixels with any of red, green or blue above 12, stepping 4 bytes per RGBA pixel and
// ignoring alpha, so near-black background does not count as model.
int litPixels(const std::vector<uint8_t>& rgba) {
    int n = 0;
    for (size_t i = 0; i < rgba.size(); i += 4)
        if (rgba[i] > 12 || rgba[i + 1] > 12 || rgba[i + 2] > 12) ++n;
    return n;
}

// Counts pixels where any colour channel differs by more than 3, e.g. (100, 50, 0) against (104,
// 50, 0) counts once; the break keeps a pixel from counting twice, and b must be at least as long
// as a.
int differingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(int{a[i + c]} - int{b[i + c]}) > 3) {
                ++n;
                break;
            }
    return n;
}

class GeneratedModelsTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // When the base fixture failed there is no context worth preparing, so the settings are
        // not saved and nothing is copied.
        if (HasFatalFailure()) return;
        saved_ = processSettings;
        const std::filesystem::path programs = std::filesystem::path(sourceTreeDir()) / "data" / "Programs";
        // The lighting program's sources are copied into a Programs folder relative to the working
        // directory.
        std::filesystem::create_directories("Programs");
        for (const auto& entry : std::filesystem::directory_iterator(programs))
            std::filesystem::copy_file(entry.path(), "Programs" / entry.path().filename());
    }
    void TearDown() override {
        processSettings = saved_;
        GlTest::TearDown();
    }

    // The model turned a little and scaled into a unit box 4 units ahead,
    // under a narrow spotlight from the camera, whose hard cone edge falls
    // inside faces (lit per pixel by the program, per corner without it),
    // and a dim light from the upper right; both kept low so bright
    // materials do not saturate to the same white.
    std::vector<uint8_t> draw(ObjModel& model, bool shader) {
        // The flag is set before each draw, so the two pictures of one model differ only by it.
        processSettings.useShader = shader ? 1 : 0;
        glViewport(0, 0, W, H);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(45.0, 1.0, 0.5, 100.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // Eye has w = 1, a positional spot at the camera; sun has w = 0, a direction from the
        // upper right; both are taken under the identity modelview, so in eye space.
        const GLfloat eye[4] = {0, 0, 0, 1}, forward[3] = {0, 0, -1}, sun[4] = {1, 1, 1, 0};
        const GLfloat spot[4] = {0.7f, 0.7f, 0.7f, 1}, dim[4] = {0.25f, 0.25f, 0.3f, 1}, faint[4] = {0.05f, 0.05f, 0.05f, 1};
        glLightfv(GL_LIGHT0, GL_POSITION, eye);
        glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, forward);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, spot);
        glLightfv(GL_LIGHT0, GL_AMBIENT, faint);
        // At 4 units a 12-degree cone reaches about 4 × tan 12° ≈ 0.85 from the axis, inside the
        // model's 1.25 half-width.
        glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, 12.0f);
        glLightf(GL_LIGHT0, GL_SPOT_EXPONENT, 2.0f);
        glLightfv(GL_LIGHT1, GL_POSITION, sun);
        glLightfv(GL_LIGHT1, GL_DIFFUSE, dim);
        glLightfv(GL_LIGHT1, GL_AMBIENT, faint);
        setLightSwitch(0, true);
        setLightSwitch(1, true);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

        const Vector3 centre = (model.boundsMin + model.boundsMax) / 2.0f;
        const Vector3 extent = model.boundsMax - model.boundsMin;
        // The largest extent becomes 2.5 units: extent (10, 4, 2) gives size 10 and scale 0.25.
        const float size = maxFloat(extent.x, maxFloat(extent.y, extent.z));
        glTranslatef(0, 0, -4);
        glRotatef(20, 1, 0, 0);
        glRotatef(35, 0, 1, 0);
        glScalef(2.5f / size, 2.5f / size, 2.5f / size);
        glTranslatef(-centre.x, -centre.y, -centre.z);
        // The program is bound only around the model's draw and unbound again before the pixels
        // are read.
        useLightingProgram(true);
        model.draw();
        useLightingProgram(false);
        return readRegion(0, 0, W, H);
    }

    ProcessSettings saved_;
    TempFolder folder_;
};

}  // namespace

TEST_F(GeneratedModelsTest, EachModelShowsOnBothLightingPaths) {
    const std::vector<std::filesystem::path> models = generatedModels();
    if (models.empty()) GTEST_SKIP() << "no generated models under " << builtGameDir() << "/Models yet";
    // Both flags are on before initRenderer so the renderer builds the program; each draw then
    // sets useShader itself.
    processSettings.useShader = processSettings.useNormalMapping = 1;
    initRenderer();
    ASSERT_TRUE(shaderActive()) << "the lighting program must build for this test";
    for (const std::filesystem::path& path : models) {
        SCOPED_TRACE(path.filename().string());
        ObjModel model;
        model.loadAndCompile(path.string());
        ASSERT_GT(model.faceCount(), 0);
        model.computePlanes();
        const float size = length(model.boundsMax - model.boundsMin);
        // A zero diagonal would leave draw dividing 2.5 by a zero size.
        ASSERT_GT(size, 0.0f);
        const std::vector<uint8_t> shaded = draw(model, true);
        const std::vector<uint8_t> fixed = draw(model, false);
        EXPECT_EQ(takeGlError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_GT(litPixels(shaded), 100);
        EXPECT_GT(litPixels(fixed), 100);
        // Over 10 differing pixels shows the program really ran instead of falling back to the
        // fixed path.
        EXPECT_GT(differingPixels(shaded, fixed), 10);
    }
}
