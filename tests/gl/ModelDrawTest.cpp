// Models drawn through their display lists with the GLSL lighting program
// and with fixed-function lighting, the fallback when the program cannot be
// built, texture animation, debris chunks and occlusion queries, all read
// back from a real GL context.
#include <gtest/gtest.h>

#include <GL/glew.h>
#include <GL/glu.h>
#include <wx/image.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "config/ProcessSettings.h"
#include "render/ImageDecode.h"
#include "render/Lighting.h"
#include "render/ObjModel.h"
#include "render/OcclusionQuery.h"
#include "support/GlFixture.h"
#include "support/TempFolder.h"
#include "support/BuildPaths.h"
#include "../unit/ShipFixture.h"

namespace {

constexpr float kPi = 3.14159265f;

// A coarse UV sphere of radius 1, so per-vertex and per-pixel lighting differ.
std::string sphereObj(const std::string& library, const std::string& material) {
    constexpr int kSlices = 12, kStacks = 8;
    std::ostringstream obj;
    obj << "mtllib " << library << "\n";
    for (int i = 0; i <= kStacks; ++i) {
        const float phi = kPi * static_cast<float>(i) / kStacks;
        for (int j = 0; j <= kSlices; ++j) {
            const float theta = 2.0f * kPi * static_cast<float>(j) / kSlices;
            const float x = std::sin(phi) * std::cos(theta), y = std::cos(phi), z = std::sin(phi) * std::sin(theta);
            obj << "v " << x << ' ' << y << ' ' << z << "\nvn " << x << ' ' << y << ' ' << z << "\nvt "
                << static_cast<float>(j) / kSlices * 2.0f << ' ' << static_cast<float>(i) / kStacks << "\n";
        }
    }
    obj << "usemtl " << material << "\n";
    const auto at = [](int i, int j) { return i * (kSlices + 1) + j + 1; };
    const auto corner = [](int n) { return std::to_string(n) + "/" + std::to_string(n) + "/" + std::to_string(n); };
    for (int i = 0; i < kStacks; ++i)
        for (int j = 0; j < kSlices; ++j) {
            obj << "f " << corner(at(i, j)) << ' ' << corner(at(i, j + 1)) << ' ' << corner(at(i + 1, j + 1)) << "\n";
            obj << "f " << corner(at(i, j)) << ' ' << corner(at(i + 1, j + 1)) << ' ' << corner(at(i + 1, j)) << "\n";
        }
    return obj.str();
}

int litPixels(const std::vector<uint8_t>& rgba) {
    int n = 0;
    for (size_t i = 0; i < rgba.size(); i += 4)
        if (rgba[i] > 12 || rgba[i + 1] > 12 || rgba[i + 2] > 12) ++n;
    return n;
}

int differingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int tolerance = 8) {
    int n = 0;
    for (size_t i = 0; i < a.size(); i += 4) {
        for (size_t c = 0; c < 3; ++c) {
            if (std::abs(int{a[i + c]} - int{b[i + c]}) > tolerance) {
                ++n;
                break;
            }
        }
    }
    return n;
}

class ModelDrawTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (HasFatalFailure()) return;
        saved_ = processSettings;
        processSettings.useShader = processSettings.useNormalMapping = processSettings.useOcclusionQuery = 1;
        const std::filesystem::path programs = std::filesystem::path(sourceTreeDir()) / "data" / "Programs";
        std::filesystem::create_directories("Programs");
        for (const auto& entry : std::filesystem::directory_iterator(programs))
            std::filesystem::copy_file(entry.path(), "Programs" / entry.path().filename());
        writeText("Models/ball.mtl", "newmtl paint\nKa 0.3 0.3 0.3\nKd 0.7 0.35 0.15\nKs 0.2 0.2 0.2\nNs 24\n");
        writeText("Models/ball.obj", sphereObj("ball.mtl", "paint"));
    }
    void TearDown() override {
        processSettings = saved_;
        GlTest::TearDown();
    }

    // Camera at the origin looking down -z; the spotlight on the camera and
    // a dim light from the upper right, as the game's frame lighting does.
    void setUpScene() {
        glViewport(0, 0, kWidth, kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(45.0, 1.0, 0.5, 100.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        const GLfloat eye[4] = {0, 0, 0, 1};
        const GLfloat forward[3] = {0, 0, -1};
        glLightfv(GL_LIGHT0, GL_POSITION, eye);
        glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, forward);
        glLightf(GL_LIGHT0, GL_QUADRATIC_ATTENUATION, 0.0005f);
        const GLfloat sun[4] = {1, 1, 1, 0};
        const GLfloat dim[4] = {0.3f, 0.3f, 0.4f, 1};
        glLightfv(GL_LIGHT1, GL_POSITION, sun);
        glLightfv(GL_LIGHT1, GL_DIFFUSE, dim);
        setLightSwitch(0, true);
        setLightSwitch(1, true);
    }

    // One frame of the model at (0, 0, -4), read back.
    std::vector<uint8_t> drawFrame(ObjModel& model, bool shader) {
        processSettings.useShader = shader ? 1 : 0;
        clear(0, 0, 0);
        glPushMatrix();
        glTranslatef(0, 0, -4);
        useLightingProgram(true);
        model.draw();
        useLightingProgram(false);
        glPopMatrix();
        return readRegion(0, 0, kWidth, kHeight);
    }

    ProcessSettings saved_;
    TempFolder folder_;
};

}  // namespace

TEST_F(ModelDrawTest, RendererStateAfterSetUp) {
    initRenderer();
    EXPECT_NE(rendererState.lightingProgram, 0u) << "the shipped shaders build on this driver";
    EXPECT_TRUE(rendererState.programHasNormalMapping);
    EXPECT_EQ(rendererState.tangent1Location, kTangent1Location);
    EXPECT_EQ(rendererState.tangent2Location, kTangent2Location);
    EXPECT_TRUE(shaderActive());
    GLint value = 0;
    glGetIntegerv(GL_FOG_MODE, &value);
    EXPECT_EQ(value, GL_EXP2);
    GLfloat f = 0;
    glGetFloatv(GL_FOG_DENSITY, &f);
    EXPECT_FLOAT_EQ(f, 0.0002f);
    glGetIntegerv(GL_ALPHA_TEST_FUNC, &value);
    EXPECT_EQ(value, GL_GREATER);
    glGetFloatv(GL_ALPHA_TEST_REF, &f);
    EXPECT_NEAR(f, 0.1f, 1e-6f);
    glGetLightfv(GL_LIGHT0, GL_SPOT_CUTOFF, &f);
    EXPECT_FLOAT_EQ(f, 80.0f);
    glGetLightfv(GL_LIGHT7, GL_QUADRATIC_ATTENUATION, &f);
    EXPECT_FLOAT_EQ(f, 0.0005f);
    GLfloat colour[4];
    glGetLightfv(GL_LIGHT7, GL_AMBIENT, colour);
    EXPECT_FLOAT_EQ(colour[0], 5.0f);
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, colour);
    EXPECT_FLOAT_EQ(colour[1], 0.01f);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT1));
    EXPECT_FALSE(glIsEnabled(GL_LIGHT2));
    EXPECT_EQ(takeGlError(), static_cast<GLenum>(GL_NO_ERROR));

    // The program without normal mapping builds too.
    processSettings.useNormalMapping = 0;
    initRenderer();
    EXPECT_NE(rendererState.lightingProgram, 0u);
    EXPECT_FALSE(normalMappingActive());
    EXPECT_EQ(takeGlError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ModelDrawTest, ShaderAndFixedFunctionPathsBothLightTheModel) {
    for (const int normalMapping : {1, 0}) {
        SCOPED_TRACE(normalMapping ? "normal mapping" : "no normal mapping");
        processSettings.useShader = 1;
        processSettings.useNormalMapping = normalMapping;
        initRenderer();
        ASSERT_TRUE(shaderActive());
        ObjModel model;
        model.loadAndCompile("Models/ball.obj");
        ASSERT_EQ(model.faceCount(), 12 * 8 * 2);
        setUpScene();

        const std::vector<uint8_t> shaded = drawFrame(model, true);
        EXPECT_EQ(takeGlError(), static_cast<GLenum>(GL_NO_ERROR));
        const std::vector<uint8_t> fixed = drawFrame(model, false);
        EXPECT_EQ(takeGlError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_GT(litPixels(shaded), 5000);
        EXPECT_GT(litPixels(fixed), 5000);
        // Per-pixel spotlight against per-vertex lighting of a coarse mesh.
        EXPECT_GT(differingPixels(shaded, fixed), 500);
        // The middle of the ball faces the spotlight in both: warm and bright.
        const size_t middle = (static_cast<size_t>(kHeight / 2) * kWidth + kWidth / 2) * 4;
        EXPECT_GT(shaded[middle], shaded[middle + 2]);
        EXPECT_GT(fixed[middle], fixed[middle + 2]);
        // Drawing the shader path again after the switch back gives the first image.
        EXPECT_EQ(differingPixels(drawFrame(model, true), shaded, 1), 0);
    }
}

TEST_F(ModelDrawTest, ProgramThatCannotBeBuiltFallsBackToFixedFunction) {
    struct Case {
        const char* what;
        const char* file;      // replaced, or removed when text is null
        const char* text;
    };
    const Case cases[] = {
        {"fragment shader does not compile", kLightingFragmentShader, "#version 120\nvoid main() { gl_FragColor = oops; }\n"},
        {"vertex shader file missing", kLightingVertexShader, nullptr},
        {"program does not link", kLightingVertexShader,
         "#version 120\nvoid main() { gl_Position = ftransform(); }\nvoid main2() {}\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string original = readShaderFile(c.file);
        if (c.text) writeText(c.file, c.text);
        else std::filesystem::remove(c.file);
        processSettings.useShader = processSettings.useNormalMapping = 1;

        testing::internal::CaptureStderr();
        initRenderer();
        const std::string report = testing::internal::GetCapturedStderr();
        writeText(c.file, original);

        EXPECT_EQ(rendererState.lightingProgram, 0u);
        EXPECT_FALSE(shaderActive());
        EXPECT_EQ(processSettings.useShader, 0);
        size_t reports = 0;
        for (size_t at = report.find("lighting shader"); at != std::string::npos; at = report.find("lighting shader", at + 1))
            ++reports;
        EXPECT_EQ(reports, 1u) << report;
        EXPECT_NE(report.find("fixed-function"), std::string::npos) << report;

        ObjModel model;
        model.loadAndCompile("Models/ball.obj");
        setUpScene();
        // Even with the switch turned back on, nothing draws with a broken program.
        processSettings.useShader = 1;
        clear(0, 0, 0);
        glPushMatrix();
        glTranslatef(0, 0, -4);
        useLightingProgram(true);
        model.draw();
        glPopMatrix();
        EXPECT_GT(litPixels(readRegion(0, 0, kWidth, kHeight)), 5000);
        EXPECT_EQ(takeGlError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

// A checkered texture scrolled half a tile a frame: successive frames show
// the colours swapped, and the texture matrix is left as it was found.
TEST_F(ModelDrawTest, AnimatedMaterialScrollsOncePerFrameStep) {
    prepareImageDecoding();
    // Quadrants: red top-left and bottom-right, blue elsewhere.
    wxImage checker(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool red = (x < 32) == (y < 32);
            checker.SetRGB(x, y, red ? 255 : 0, 0, red ? 0 : 255);
        }
    ASSERT_TRUE(checker.SaveFile("Models/checker.png", wxBITMAP_TYPE_PNG));
    writeText("Models/quad.obj",
              "mtllib quad.mtl\nv -1 -1 0\nv 1 -1 0\nv 1 1 0\nv -1 1 0\nvt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nvn 0 0 1\n"
              "usemtl belt\nf 1/1/1 2/2/1 3/3/1\nf 1/1/1 3/3/1 4/4/1\n");
    writeText("Models/quad.mtl", "newmtl belt\nKa 1 1 1\nKd 1 1 1\nmap_Kd checker.png\ntextureTranslate_S: 0.5\n");

    processSettings.useShader = 0;
    initRenderer();
    ObjModel model;
    model.loadAndCompile("Models/quad.obj");
    ASSERT_TRUE(model.hasAnimatedTextures);
    ASSERT_TRUE(model.materials[0].hasDiffuseTexture);
    glDisable(GL_LIGHTING);
    orthoPixels();
    glScalef(kWidth / 2.0f, kHeight / 2.0f, 1);
    glTranslatef(1, 1, 0);

    std::vector<Rgba> corners;
    for (int frame = 0; frame < 3; ++frame) {
        // As the game paints: the frame step, then the drawing. A second
        // drawing in the same frame shows the same offset.
        model.stepAnimations();
        clear(0, 0, 0);
        model.draw();
        model.draw();
        corners.push_back(readPixel(kWidth / 8, kHeight / 8));
    }
    EXPECT_EQ(takeGlError(), static_cast<GLenum>(GL_NO_ERROR));
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    GLint depth = 0;
    glGetIntegerv(GL_TEXTURE_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1);
    // Half a turn along s each frame: the first frame step already moved
    // the picture's bottom-left quadrant (blue) aside for the red one.
    EXPECT_GT(corners[0].r, 200);
    EXPECT_LT(corners[0].b, 50);
    EXPECT_GT(corners[1].b, 200);
    EXPECT_GT(corners[2].r, 200);
}

// The eight chunk lists together draw exactly what the whole model draws.
TEST_F(ModelDrawTest, DebrisChunksCoverTheModel) {
    processSettings.useShader = 0;
    initRenderer();
    ObjModel model;
    model.loadAndCompile("Models/ball.obj");
    model.prepareCollision();
    ASSERT_TRUE(model.chunksBuilt);
    setUpScene();
    const std::vector<uint8_t> whole = drawFrame(model, false);
    clear(0, 0, 0);
    glPushMatrix();
    glTranslatef(0, 0, -4);
    for (int cell = 0; cell < kDebrisChunks; ++cell) model.drawChunk(cell);
    glPopMatrix();
    const std::vector<uint8_t> chunks = readRegion(0, 0, kWidth, kHeight);
    EXPECT_EQ(takeGlError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_GT(litPixels(chunks), 5000);
    EXPECT_LT(differingPixels(whole, chunks), 50);
    // Recompiling and releasing leave no stale lists behind.
    const GLuint list = model.displayList;
    model.compileModel();
    EXPECT_TRUE(model.displayList == list || !glIsList(list));
    const std::array<uint32_t, kDebrisChunks> chunkLists = model.chunkLists;
    const GLuint current = model.displayList;
    model.release();
    EXPECT_EQ(model.displayList, 0u);
    EXPECT_FALSE(glIsList(current));
    for (uint32_t name : chunkLists) EXPECT_FALSE(glIsList(name));
}

TEST_F(ModelDrawTest, MissingModelDrawsNothing) {
    initRenderer();
    ObjModel model;
    model.loadAndCompile("Models/none.obj");
    EXPECT_EQ(model.faceCount(), 0);
    EXPECT_NE(model.displayList, 0u);
    setUpScene();
    EXPECT_EQ(litPixels(drawFrame(model, true)), 0);
    const GLuint list = model.displayList;
    model.release();
    EXPECT_FALSE(glIsList(list));
    EXPECT_EQ(takeGlError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A point behind a quad passes no samples; one beside it does. The answer
// is read a frame later.
TEST_F(ModelDrawTest, OcclusionQueryCountsHiddenPoints) {
    initRenderer();
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    orthoPixels();
    clear(0, 0, 0);
    glColor3f(1, 1, 1);
    glBegin(GL_QUADS);  // nearer than the points (z towards the viewer)
    glVertex3f(64, 64, 0.5f);
    glVertex3f(192, 64, 0.5f);
    glVertex3f(192, 192, 0.5f);
    glVertex3f(64, 192, 0.5f);
    glEnd();

    OcclusionQuery hidden, visible;
    ASSERT_TRUE(hidden.create());
    ASSERT_TRUE(visible.create());
    EXPECT_EQ(hidden.readPrevious(), 0u);
    for (auto [query, x] : {std::pair{&hidden, 128.5f}, std::pair{&visible, 32.5f}}) {
        query->begin();
        glBegin(GL_POINTS);
        glVertex3f(x, 128.5f, -0.5f);
        glEnd();
        query->end();
    }
    // The stand-in points wrote nothing.
    EXPECT_EQ(readPixel(32, 128), (Rgba{0, 0, 0, 255}));
    glFinish();
    EXPECT_EQ(hidden.readPrevious(), 0u);
    EXPECT_TRUE(hidden.answered());
    EXPECT_GT(visible.readPrevious(), 0u);
    EXPECT_EQ(takeGlError(), static_cast<GLenum>(GL_NO_ERROR));
}
