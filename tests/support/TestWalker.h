#pragma once
// A test walker with a player's hands on foot. It sees where the body
// stands and which way it faces (what the player sees of the room around
// them) and acts only through the canvas: the arrow keys turn it, W walks
// and climbs, Tab and Shift change seats. It follows a route of steps.
#include <set>
#include <string>
#include <vector>

#include "math/Vector3.h"

class CanvasInput;
class GameWorld;

class TestWalker {
public:
    TestWalker(GameWorld& world, CanvasInput& input);

    // Walks to within `reach` of `to` across the floor (height ignored).
    TestWalker& walkTo(const Vector3& to, float reach = 1.0f);
    // Faces `towards` and holds W, on and up the ladder, until the body
    // stands on a floor at least as high as `floorY`.
    TestWalker& climbTowards(const Vector3& towards, float floorY);
    // Presses and lets go of `key`.
    TestWalker& press(int key);

    // One tick's worth of hands, before the tick runs.
    void act();
    bool done() const { return step_ >= route_.size(); }
    // The step it is on, for a report when it gets stuck.
    std::string where() const;
    void releaseAll();

private:
    struct Step {
        enum Kind { Walk, Climb, Press } kind;
        Vector3 to;
        float reach = 1.0f;
        int key = 0;
    };

    void hold(int key, bool down);
    // Turns towards the point; true once facing it closely enough to walk.
    bool turnTowards(const Vector3& to, float walkCone);
    bool walk(const Step& step);
    bool climb(const Step& step);

    GameWorld& world_;
    CanvasInput& input_;
    std::vector<Step> route_;
    size_t step_ = 0;
    int stepTicks_ = 0;
    bool climbing_ = false;
    std::set<int> held_;
    std::vector<int> tapped_;
};
