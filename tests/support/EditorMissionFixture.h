#pragma once
// A running game in mission 1, read from the built game folder, with the
// editor open over the solar system and the player piloting.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/GameWorld.h"
#include "math/Random.h"
#include "support/BuildPaths.h"
#include "support/GameFolderLinks.h"
#include "support/TempFolder.h"

class EditorMissionTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path game = builtGameDir();
        if (!std::filesystem::exists(game / "Levels/mission1.mission") ||
            !std::filesystem::exists(game / "Ships/Fighter1.ship"))
            GTEST_SKIP() << "no generated game folder";
        linkGameFolders({"Ships", "Models", "Levels", "Textures", "Planets", "Enemies"});
        resetGameRandom();
        world.appMode = &mode;
        world.loadLevel("Levels/mission1.mission");
        world.editorActive = true;
        ASSERT_NE(world.player.ship, nullptr);
        ASSERT_EQ(world.player.activity, Piloting);
    }

    TempFolder folder;
    int32_t mode = Playing;
    GameWorld world;
};
