// Other players' avatars drawn from the generated figure into a real GL
// context and read back: each stands where its body is, and the weapon it
// carries shows at its hand.
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <filesystem>

#include "interior/AvatarDraw.h"
#include "support/BuildPaths.h"
#include "support/GlFixture.h"
#include "world/ModelCache.h"

namespace {
class AvatarDrawTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(builtGameDir());
        prepareAvatarArt(art);
        // Interior units: the figure stands about 2.7 tall with its body's
        // position 2 above its feet.
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-4, 4, -3, 5, -20, 20);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
    }
    void TearDown() override {
        if (!previous_.empty()) std::filesystem::current_path(previous_);
        GlTest::TearDown();
    }

    // Covered pixels per column band: left, middle, right thirds.
    std::array<int, 3> coverage(std::span<const AvatarPose> poses) {
        clear(0, 0, 0);
        drawAvatars(art, poses);
        const std::vector<uint8_t> pixels = readRegion(0, 0, kWidth, kHeight);
        std::array<int, 3> bands{};
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const uint8_t* p = &pixels[size_t(y * kWidth + x) * 4];
                if (p[0] | p[1] | p[2]) ++bands[size_t(x * 3 / kWidth)];
            }
        return bands;
    }

    AvatarArt art;
    std::filesystem::path previous_;
};
}  // namespace

TEST_F(AvatarDrawTest, EachAvatarStandsAtItsBodyWithItsWeapon) {
    ASSERT_TRUE(art.model && art.model->loaded()) << "the generated Models/hero.md2";
    ASSERT_TRUE(art.skin);
    EXPECT_EQ(coverage({}), (std::array<int, 3>{0, 0, 0})) << "no avatars, nothing drawn";

    // Two walkers, left and right, seen from the side.
    const AvatarPose left{{-2.5f, 0, 0}, 1.57f, 0.0f, nullptr};
    const AvatarPose right{{2.5f, 0, 0}, 1.57f, 0.4f, nullptr};
    const AvatarPose both[] = {left, right};
    const auto bands = coverage(both);
    EXPECT_GT(bands[0], 200);
    EXPECT_EQ(bands[1], 0) << "nobody stands in the middle";
    EXPECT_GT(bands[2], 200);
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));

    // The chain gun in the hand adds to the figure.
    ModelCache models;
    models.graphics = true;
    AvatarPose armed = left;
    armed.weapon = models.get("Models/chaingun.obj");
    ASSERT_NE(armed.weapon, nullptr);
    const auto unarmed = coverage(std::span(&left, 1));
    const auto carrying = coverage(std::span(&armed, 1));
    EXPECT_GT(carrying[0] + carrying[1], unarmed[0] + unarmed[1] + 20);
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
}
