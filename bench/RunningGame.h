#pragma once
// The game as the window shell runs it, on the current GL context: started
// by the shell's first ticks, then advanced a frame at a time, each frame a
// tick of the canvas timer and the paint that follows it.
#include <GL/glew.h>

#include <cstdint>

#include "OffscreenShell.h"
#include "game/CanvasInput.h"
#include "game/GameWorld.h"

class RunningGame {
public:
    RunningGame(int width, int height) : shell_(width, height), input_(world, shell_) {
        shell_.attach(input_);
        world.appMode = &mode;
    }
    ~RunningGame() { world.soundBank.closeAudio(); }
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    // The renderer and the splash, then the resources, the opening level and
    // the title menu. False when the title menu was not reached.
    bool start() {
        input_.tick(GamepadState{});
        input_.tick(GamepadState{});
        return mode == TitleMenu && world.resourcesReady;
    }
    // glFinish, so that a frame's time includes the drawing it queued.
    void frame() {
        input_.tick(GamepadState{});
        world.frameStep();
        world.drawFrame();
        glFinish();
    }

    int32_t mode = Startup;
    GameWorld world;

private:
    OffscreenShell shell_;
    CanvasInput input_;
};
