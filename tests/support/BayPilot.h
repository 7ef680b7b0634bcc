#pragma once
// A test pilot that flies the player's ship into a carrier's bay and docks
// there, with a player's keys: Shift lets go of the berth it starts in, the
// arrow keys point the nose along a line of waypoints, W and S set the
// pace, and once inside the bay the nose dips until the ship touches the
// deck and the HUD offers "PRESS SHIFT TO DOCK SHIP"; Shift docks.
#include <string>
#include <vector>

#include "math/Vector3.h"
#include "support/HeldKeys.h"

class CanvasInput;
class GameWorld;
class Ship;

class BayPilot {
public:
    // `route` ends inside the bay's docking area.
    BayPilot(GameWorld& world, CanvasInput& input, std::vector<Vector3> route);

    // One tick's worth of hands, before the tick runs.
    void act();
    bool docked() const;
    void releaseAll();
    std::string where() const;

private:
    void hold(int key, bool down);
    void tap(int key);
    void steerTowards(const Ship& own, const Vector3& to);

    GameWorld& world_;
    CanvasInput& input_;
    HeldKeys keys_;
    std::vector<Vector3> route_;
    size_t leg_ = 0;
    bool letGo_ = false;
};
