#pragma once
// Thirty dust streaks drifting just ahead of the player's ship: they show
// speed and turning where nothing else is near. Each mote lives a few ticks
// and comes back ahead of the ship. Random numbers come from the game's
// generator, in a fixed order per mote.
#include <array>
#include <cstdint>

#include "math/Vector3.h"

// The ship's frame the dust is laid out in, and the camera it is seen from.
struct DustFrame {
    Vector3 camera;   // eye position
    Vector3 forward;  // the ship's forward axis
    Vector3 side1;    // first side axis (the ship's side)
    Vector3 side2;    // second side axis (the ship's up)
};

// A streak's drawing frame: columns s (0.2 wide), p (across the view axis),
// the flight direction, and the mote's position.
struct DustStreakFrame {
    Vector3 s, p, forward, position;
};

class SpaceDust {
public:
    static constexpr int kMotes = 30;

    struct Mote {
        Vector3 position;
        int32_t life = 0;  // ticks left
    };

    std::array<Mote, kMotes> motes{};
    bool spawned = false;

    // Scatters every mote up to 15 units ahead and 5 aside, with 0..29 ticks
    // to live.
    void spawn(const DustFrame& frame);
    // Once per tick (spawns first when nothing is out yet): each mote ages,
    // and one past its life comes back 12 to 14.85 units ahead and up to 8
    // aside, for 20..29 ticks.
    void update(const DustFrame& frame);
};

// How a mote is drawn from the camera: a streak along forward, turned
// towards the view axis. A mote on the view axis turns by side1.
DustStreakFrame dustStreakFrame(const Vector3& mote, const DustFrame& frame);
