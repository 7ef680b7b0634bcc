#pragma once
// A game world, a recording shell and the canvas routing between them, in a
// temporary working folder (opening the menu writes the settings file).
#include <gtest/gtest.h>

#include "config/ProcessSettings.h"
#include "game/CanvasInput.h"
#include "game/GameWorld.h"
#include "support/FakeShell.h"
#include "support/TempFolder.h"

class RoutingTest : public ::testing::Test {
protected:
    RoutingTest() {
        processSettings = ProcessSettings();
        world.appMode = &mode;
        input.resize(800, 600);
    }
    ~RoutingTest() override { processSettings = ProcessSettings(); }

    // In play: menu closed, piloting, a ship present unless a test removes it.
    void startPlaying() {
        mode = Playing;
        world.menuOpen = false;
        world.player.activity = Piloting;
        world.resourcesReady = true;
    }
    bool slot(int index) const { return world.player.controls.held(index); }
    void press(int key, KeyModifiers modifiers = {}) { input.keyDown(key, modifiers); }
    void release(int key) { input.keyUp(key); }

    TempFolder folder;
    int32_t mode = TitleMenu;
    GameWorld world;
    FakeShell shell;
    CanvasInput input{world, shell};
};
