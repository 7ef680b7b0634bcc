#pragma once
// The keys a test's hands hold down on the canvas: each press and release
// is sent once, however often the same hold is asked for.
#include <set>
#include <vector>

#include "game/CanvasInput.h"

class HeldKeys {
public:
    explicit HeldKeys(CanvasInput& input) : input_(input) {}

    void hold(int key, bool down) {
        if (down == (held_.count(key) != 0)) return;
        if (down) {
            input_.keyDown(key, {});
            held_.insert(key);
        } else {
            input_.keyUp(key);
            held_.erase(key);
        }
    }
    void releaseAll() {
        for (int key : std::vector<int>(held_.begin(), held_.end())) hold(key, false);
    }

private:
    CanvasInput& input_;
    std::set<int> held_;
};
