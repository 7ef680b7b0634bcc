// The MD2 model drawn into a real GL context and read back: skin pixels land
// the right way up, nothing is drawn without a model, and the generated
// avatar shows as a lit, skinned figure that moves with time.
#include <gtest/gtest.h>

#include <wx/image.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "render/ImageDecode.h"
#include "render/Md2File.h"
#include "render/Md2Model.h"
#include "render/Texture.h"
#include "support/GlFixture.h"
#include "support/TempFolder.h"
#include "support/BuildPaths.h"

namespace {

const std::filesystem::path kGame = builtGameDir();

// A square facing the viewer, corners at 32 and 224 pixels, its texture
// coordinates spanning the whole 16 x 16 skin.
Md2Data squareModel() {
    Md2Data data;
    data.skinWidth = data.skinHeight = 16;
    data.vertexCount = 4;
    data.texCoords = {{0, 0}, {0, 16}, {16, 16}, {16, 0}};  // top-left, bottom-left, bottom-right, top-right
    Md2Frame frame;
    frame.name = "flat1";
    frame.scale = {1, 1, 1};
    // Model (x, y) = file (x, z); file y = 0 keeps the square at depth 0.
    for (const auto& [x, y] : {std::pair{32, 224}, {32, 32}, {224, 32}, {224, 224}})
        frame.vertices.push_back({{uint8_t(x), 0, uint8_t(y)}, 0});
    data.frames = {frame};
    Md2Triangle a, b;
    const uint16_t first[3] = {0, 1, 2}, second[3] = {0, 2, 3};
    for (int c = 0; c < 3; ++c) {
        a.vertex[c] = a.texCoord[c] = first[c];
        b.vertex[c] = b.texCoord[c] = second[c];
    }
    data.triangles = {a, b};
    return data;
}

bool loadFromBytes(Md2Model& model, const Md2Data& data) {
    const std::vector<uint8_t> bytes = encodeMd2(data);
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    return model.load(in, "square.md2", Md2Model::smoothed);
}

bool isClear(const uint8_t* p) { return p[0] == 0 && p[1] == 0 && p[2] == 0; }

class Md2DrawTest : public GlTest {};

}  // namespace

// The top rows of the skin picture go on the corners whose t is 0.
TEST_F(Md2DrawTest, SkinIsMappedFromItsTopRow) {
    TempFolder folder;
    prepareImageDecoding();
    wxImage skin(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) skin.SetRGB(x, y, y < 8 ? 220 : 20, 40, y < 8 ? 20 : 220);
    ASSERT_TRUE(skin.SaveFile("skin.png", wxBITMAP_TYPE_PNG));

    Md2Model model;
    ASSERT_TRUE(loadFromBytes(model, squareModel()));
    orthoPixels();
    clear(0, 0, 0);
    TextureHandle texture = loadTexture("skin.png", TextureMode::nearest);
    ASSERT_TRUE(texture);
    glEnable(GL_TEXTURE_2D);
    glColor3f(1, 1, 1);
    model.draw();

    EXPECT_EQ(readPixel(128, 190), (Rgba{220, 40, 20, 255})) << "upper half from the picture's top rows";
    EXPECT_EQ(readPixel(128, 60), (Rgba{20, 40, 220, 255}));
    EXPECT_EQ(readPixel(16, 128), (Rgba{0, 0, 0, 255})) << "outside the square";

    // The texture matrix is put back and the matrix mode restored.
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    GLfloat matrix[16];
    glGetFloatv(GL_TEXTURE_MATRIX, matrix);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(matrix[i], (i % 5 == 0) ? 1.0f : 0.0f) << i;
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
    releaseTexture(texture);
}

TEST_F(Md2DrawTest, NothingIsDrawnWithoutAModel) {
    Md2Model model;
    orthoPixels();
    clear(0, 0, 0);
    glColor3f(1, 1, 1);
    model.draw();
    testing::internal::CaptureStderr();
    model.load("no/such/model.md2", Md2Model::smoothed);
    testing::internal::GetCapturedStderr();
    model.draw();
    const std::vector<uint8_t> pixels = readRegion(0, 0, kWidth, kHeight);
    for (size_t i = 0; i < pixels.size(); i += 4) ASSERT_TRUE(isClear(&pixels[i])) << "pixel " << i / 4;
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
}

// The generated avatar, seen from its right side and lit: a tall figure
// wearing its skin (white armour, orange trim, blue suit) whose legs move.
TEST_F(Md2DrawTest, GeneratedAvatarDrawsSkinnedAndAnimated) {
    const std::filesystem::path modelPath = kGame / "Models/hero.md2";
    const std::filesystem::path skinPath = kGame / "Models/texture.jpg";
    if (!std::filesystem::exists(modelPath) || !std::filesystem::exists(skinPath))
        GTEST_SKIP() << "no generated avatar in " << kGame;

    Md2Model model;
    ASSERT_TRUE(model.load(modelPath.string(), Md2Model::smoothed));
    TextureHandle skin = loadTexture(skinPath.string());
    ASSERT_TRUE(skin);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-45, 45, -20, 70, -100, 100);  // model units: the figure stands about 77 tall
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_NORMALIZE);
    const GLfloat ambient[] = {0.45f, 0.45f, 0.45f, 1}, diffuse[] = {0.7f, 0.7f, 0.7f, 1}, towards[] = {0.3f, 0.5f, 1, 0};
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_POSITION, towards);
    const GLfloat white[] = {1, 1, 1, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, white);

    const auto render = [&](float time) {
        clear(0, 0, 0);
        model.setTime(time);
        model.draw();
        return readRegion(0, 0, kWidth, kHeight);
    };
    const std::vector<uint8_t> first = render(0.0f);
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));

    int covered = 0, orange = 0, light = 0, blue = 0;
    int left = kWidth, right = -1, bottom = kHeight, top = -1;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const uint8_t* p = &first[size_t(y * kWidth + x) * 4];
            if (isClear(p)) continue;
            ++covered;
            left = std::min(left, x), right = std::max(right, x), bottom = std::min(bottom, y), top = std::max(top, y);
            const int r = p[0], g = p[1], b = p[2];
            if (r > 150 && r > g + 50 && g > b + 20) ++orange;
            if (r > 150 && g > 150 && b > 140 && std::abs(r - b) < 40) ++light;
            if (b > r + 15 && b > 50) ++blue;
        }
    EXPECT_GT(covered, kWidth * kHeight / 20) << "the figure covers a good part of the view";
    EXPECT_GT(top - bottom, kHeight / 2) << "about 77 of the 90 units in view";
    EXPECT_GT(top - bottom, right - left) << "taller than it is wide";
    EXPECT_GT(orange, 100);
    EXPECT_GT(light, 300);
    EXPECT_GT(blue, 300);

    const std::vector<uint8_t> stride = render(0.4f);
    size_t changed = 0;
    for (size_t i = 0; i < first.size(); i += 4) changed += isClear(&first[i]) != isClear(&stride[i]);
    EXPECT_GT(changed, 500u) << "two keyframes later the limbs are elsewhere";
    EXPECT_EQ(render(0.0f), first) << "the same time gives the same picture";
    releaseTexture(skin);
}
