/*
 * Prepares a GameWorld for GL tests on top of GlTest. SetUp links the play mode, sizes the
 * viewport and loads the title and text fonts from the built game folder. TearDown releases both
 * fonts before GlTest's own teardown.
 */
#include "support/WorldGlFixture.h"

#include <filesystem>

#include "render/BitmapFont.h"
#include "support/BuildPaths.h"

std::string WorldGlTest::gameFile(const std::string& relativePath) {
    return std::string(builtGameDir()) + "/" + relativePath;
}

void WorldGlTest::SetUp() {
    GlTest::SetUp();
    if (HasFatalFailure()) return;
    if (!std::filesystem::exists(gameFile("Textures/Promethian.glf"))) GTEST_SKIP() << "fonts not generated";
    world.appMode = &mode;
    world.setViewport(kWidth, kHeight);
    ASSERT_EQ(loadFont(world.art.titleFont, gameFile("Textures/Promethian.glf")), 1);
    ASSERT_EQ(loadFont(world.art.textFont, gameFile("Textures/whiterabbit")), 1);
}

void WorldGlTest::TearDown() {
    releaseFont(world.art.titleFont);
    releaseFont(world.art.textFont);
    GlTest::TearDown();
}
