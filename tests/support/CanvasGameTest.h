#pragma once
// A game world in a temporary game folder, played only through its canvas
// as the window plays it: keys in, then one tick and one frame step.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "game/CanvasInput.h"
#include "game/GameWorld.h"
#include "support/FakeShell.h"
#include "support/GameFolderLinks.h"
#include "support/TempFolder.h"

class CanvasGameTest : public ::testing::Test {
protected:
    // Links the named folders of the built game and readies the canvas.
    void openGame(std::initializer_list<const char*> folders) {
        linkGameFolders(folders);
        world.appMode = &mode;
        input.resize(850, 650);
        shell.focused = true;
    }

    void tick() {
        input.tick(GamepadState{});
        world.frameStep();
        ++ticks;
    }

    TempFolder folder;
    int32_t mode = TitleMenu;
    GameWorld world;
    FakeShell shell;
    CanvasInput input{world, shell};
    int ticks = 0;
};
