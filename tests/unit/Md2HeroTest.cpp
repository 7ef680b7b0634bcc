// The generated avatar in the game folder: it loads without complaint, its
// first animation is a walk that loops without a jump, it stands on the
// floor where the game draws it, faces forward with a hand to hold a weapon,
// and its skin is a real 256 x 256 JPEG that the texture coordinates fit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "render/ImageDecode.h"
#include "render/Md2Model.h"

#include "InGameFolder.h"

namespace {

// The game draws the avatar 2 units below the eye, scaled by 0.035, and the
// eye is 2.5 units above the feet: soles at -0.5 / 0.035 in model units.
constexpr float kSoleHeight = -0.5f / 0.035f;

float largestStep(const std::vector<Vector3>& a, const std::vector<Vector3>& b) {
    float largest = 0;
    for (size_t v = 0; v < a.size(); ++v) largest = std::max(largest, length(a[v] - b[v]));
    return largest;
}

class Md2Hero : public testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path path = kGame / "Models/hero.md2";
        if (!std::filesystem::exists(path)) GTEST_SKIP() << "no generated avatar in " << kGame;
        testing::internal::CaptureStderr();
        ASSERT_TRUE(model.load(path.string(), Md2Model::smoothed));
        ASSERT_EQ(testing::internal::GetCapturedStderr(), "") << "loads without complaint";
    }
    Md2Model model;
};

}  // namespace

TEST_F(Md2Hero, FirstAnimationIsAWalkThatLoops) {
    ASSERT_GE(model.animations().size(), 4u) << "walk, stand, run, death";
    const Md2Animation walk = model.animations()[0];
    ASSERT_GE(walk.frameCount, 6);
    for (int j = 0; j < walk.frameCount; ++j)
        EXPECT_EQ(model.data().frames[size_t(walk.firstFrame + j)].name.rfind("walk", 0), 0u) << j;
    for (size_t a = 1; a < model.animations().size(); ++a)
        EXPECT_EQ(model.data().frames[model.animations()[a].firstFrame].name.rfind("walk", 0), std::string::npos);

    // Keyframe poses, then the step from each to the next, the last wrapping.
    std::vector<std::vector<Vector3>> keys;
    for (int j = 0; j < walk.frameCount; ++j) {
        model.setTime(static_cast<float>(j) * Md2Model::kSecondsPerFrame);
        keys.push_back(model.positions());
    }
    float inner = 0;
    for (size_t j = 0; j + 1 < keys.size(); ++j) inner = std::max(inner, largestStep(keys[j], keys[j + 1]));
    EXPECT_GT(inner, 3.0f) << "the limbs move";
    EXPECT_LT(largestStep(keys.back(), keys.front()), 1.5f * inner) << "no jump where the cycle wraps";

    model.setTime(static_cast<float>(walk.frameCount) * Md2Model::kSecondsPerFrame);
    EXPECT_LT(largestStep(model.positions(), keys.front()), 0.01f) << "one cycle later the pose repeats";
}

TEST_F(Md2Hero, StandsOnTheFloorFacingForward) {
    const size_t walkFrames = model.animations()[0].frameCount;
    for (size_t j = 0; j < walkFrames; ++j) {
        model.setTime(static_cast<float>(j) * Md2Model::kSecondsPerFrame);
        float lowest = 1e9f, highest = -1e9f;
        for (const Vector3& p : model.positions()) {
            lowest = std::min(lowest, p.y);
            highest = std::max(highest, p.y);
        }
        EXPECT_NEAR(lowest, kSoleHeight, 0.5f) << "frame " << j << ": a sole on the floor";
        EXPECT_NEAR(highest - lowest, 78, 6) << "frame " << j << ": about 2.7 world units tall";
    }
    // The weapon hand is forward (+x) at about chest height.
    model.setTime(0);
    const Vector3 hand = model.triangleAnchor(model.findHandTriangle());
    EXPECT_GT(hand.x, 15);
    EXPECT_GT(hand.y, 25);
    EXPECT_LT(hand.y, 45);
}

// With every triangle wound so that its normal points out, the signed volume
// (sum of centroid . normal x area / 3) is the figure's volume, not negative.
TEST_F(Md2Hero, NormalsPointOutwards) {
    model.setTime(0);
    double volume = 0;
    const auto& positions = model.positions();
    for (size_t t = 0; t < model.data().triangles.size(); ++t) {
        const Md2Triangle& tri = model.data().triangles[t];
        const Vector3 &a = positions[tri.vertex[0]], &b = positions[tri.vertex[1]], &c = positions[tri.vertex[2]];
        const Vector3 centroid = (a + b + c) / 3.0f;
        const float area = length(cross(c - a, b - a)) / 2;
        volume += dot(centroid, model.triangleNormals()[t]) * area / 3;
    }
    EXPECT_GT(volume, 2000) << "a suited figure of this size holds several thousand cubic units";
}

TEST_F(Md2Hero, SkinIsAJpegThatTheCoordinatesFit) {
    const std::filesystem::path skin = kGame / "Models/texture.jpg";
    std::ifstream file(skin, std::ios::binary);
    unsigned char magic[3] = {};
    file.read(reinterpret_cast<char*>(magic), 3);
    EXPECT_TRUE(magic[0] == 0xff && magic[1] == 0xd8 && magic[2] == 0xff) << "JPEG start of image";

    PackedTexture texture;
    ASSERT_TRUE(decodeTextureFile(skin.string(), texture));
    EXPECT_EQ(texture.width, model.data().skinWidth);
    EXPECT_EQ(texture.height, model.data().skinHeight);
    for (const Md2TexCoord& tc : model.data().texCoords) {
        EXPECT_GE(tc.s, 0);
        EXPECT_LE(tc.s, model.data().skinWidth);
        EXPECT_GE(tc.t, 0);
        EXPECT_LE(tc.t, model.data().skinHeight);
    }
    // A painted atlas, not one flat colour: the pixels spread widely.
    int darkest = 255, brightest = 0;
    for (uint8_t v : texture.pixels) darkest = std::min<int>(darkest, v), brightest = std::max<int>(brightest, v);
    EXPECT_GT(brightest - darkest, 150);
}
