#pragma once
// A game world drawing into a real GL context, with the generated fonts of
// the game folder loaded (the test is skipped when they were not built).
#include <string>

#include "game/GameWorld.h"
#include "support/GlFixture.h"

class WorldGlTest : public GlTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static std::string gameFile(const std::string& relativePath);

    int32_t mode = Playing;
    GameWorld world;
};
