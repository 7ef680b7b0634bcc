#pragma once
// What a test walker sees of the player on foot and how it presses keys: the
// game in the test's own process, or the real program in its window.
#include "math/Vector3.h"

struct WalkerView {
    Vector3 position;  // the eye
    float yaw = 0.0f;
    bool climbing = false;
    bool onGround = false;
};

class WalkerLink {
public:
    virtual ~WalkerLink() = default;
    virtual WalkerView look() const = 0;
    // Keys by the game's key codes (game/KeyCodes.h; letters as upper case).
    virtual void keyDown(int key) = 0;
    virtual void keyUp(int key) = 0;
};

// How finely the walker steers. The defaults suit a walker acting before
// every tick; one that sees the game late has to aim more loosely and let go
// of W before it arrives.
struct WalkerPace {
    float aimedWell = 0.06f;  // radians: closer than this stops turning
    float walkCone = 0.35f;   // radians off the way: walk on while still turning
    float brake = 0.0f;       // let go of W this far before the reach
    int pressSettle = 3;      // looks after a press before the next step
};
