#pragma once
// A test walker with a player's hands on foot. It sees where the body
// stands and which way it faces (what the player sees of the room around
// them) and acts only through keys: the arrow keys turn it, W walks and
// climbs, Ctrl fires, Tab and Shift change seats. It follows a route of steps.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "math/Vector3.h"
#include "support/WalkerLink.h"

class CanvasInput;
class GameWorld;

class TestWalker {
public:
    // The game in this process, through its canvas, one act per tick.
    TestWalker(GameWorld& world, CanvasInput& input);
    TestWalker(std::unique_ptr<WalkerLink> link, const WalkerPace& pace);

    // Walks to within `reach` of `to` across the floor (height ignored).
    TestWalker& walkTo(const Vector3& to, float reach = 1.0f);
    // Faces `towards` and holds W, on and up the ladder, until the body
    // stands on a floor at least as high as `floorY`.
    TestWalker& climbTowards(const Vector3& towards, float floorY);
    // Presses and lets go of `key`.
    TestWalker& press(int key);
    // Turns to face `at` (across the floor; the view stays level) and holds
    // the fire control (Ctrl) while facing it, for `ticks` ticks.
    TestWalker& fireAt(const Vector3& at, int ticks);

    // One look's worth of hands: before every tick, or whenever the game
    // has moved on.
    void act();
    bool done() const { return step_ >= route_.size(); }
    // The step it is on, for a report when it gets stuck.
    std::string where() const;
    void releaseAll();

private:
    struct Step {
        enum Kind { Walk, Climb, Press, Fire } kind;
        Vector3 to;
        float reach = 1.0f;
        int key = 0;  // Press: the key; Fire: the ticks to keep at it
    };

    void hold(int key, bool down);
    // Turns towards the point; true once facing it closely enough to walk.
    bool turnTowards(const Vector3& to, float walkCone);
    bool walk(const Step& step);
    bool climb(const Step& step);
    bool fire(const Step& step);

    std::unique_ptr<WalkerLink> link_;
    WalkerPace pace_;
    std::vector<Step> route_;
    size_t step_ = 0;
    int stepTicks_ = 0;
    bool climbing_ = false;
    Vector3 lastSeen_;
    std::set<int> held_;
    std::vector<int> tapped_;
};

// Acts and runs one tick in turn until the route is done: the ticks it
// took, or -1 with a test failure once it takes more than `limit` ticks or
// `down` holds (the body fell, say).
int walkTicks(TestWalker& walker, const std::function<void()>& tick, int limit,
              const std::function<bool()>& down = {});
