#include "support/TestWalker.h"

#include <cmath>
#include <cstdio>

#include "game/CanvasInput.h"
#include "game/GameWorld.h"
#include "game/KeyCodes.h"
#include "interior/Body.h"

namespace {

constexpr float kHalfTurn = 3.14159265f;
constexpr float kAimedWell = 0.06f;  // radians: a key turn is 0.1, so closer than this stops turning
constexpr float kWalkCone = 0.35f;   // radians off the way: walk on while still turning
constexpr float kStandEye = 2.5f;    // the eye stands this high over the floor
constexpr int kPressSettle = 3;      // ticks after a press before the next step

float wrapped(float a) {
    while (a > kHalfTurn) a -= 2.0f * kHalfTurn;
    while (a < -kHalfTurn) a += 2.0f * kHalfTurn;
    return a;
}

}  // namespace

TestWalker::TestWalker(GameWorld& world, CanvasInput& input) : world_(world), input_(input) {}

TestWalker& TestWalker::walkTo(const Vector3& to, float reach) {
    route_.push_back({Step::Walk, to, reach, 0});
    return *this;
}

TestWalker& TestWalker::climbTowards(const Vector3& towards, float floorY) {
    route_.push_back({Step::Climb, {towards.x, floorY, towards.z}, 0.0f, 0});
    return *this;
}

TestWalker& TestWalker::press(int key) {
    route_.push_back({Step::Press, {}, 0.0f, key});
    return *this;
}

void TestWalker::hold(int key, bool down) {
    if (down == (held_.count(key) != 0)) return;
    if (down) {
        input_.keyDown(key, {});
        held_.insert(key);
    } else {
        input_.keyUp(key);
        held_.erase(key);
    }
}

void TestWalker::releaseAll() {
    for (int key : std::vector<int>(held_.begin(), held_.end())) hold(key, false);
}

bool TestWalker::turnTowards(const Vector3& to, float walkCone) {
    const Body& body = world_.player.body;
    const Vector3 d = to - body.position;
    const float error = wrapped(std::atan2(d.x, d.z) - body.yaw);
    // The left arrow turns the facing from +z towards +x.
    hold(KeyLeft, error > kAimedWell);
    hold(KeyRight, error < -kAimedWell);
    return std::fabs(error) < walkCone;
}

bool TestWalker::walk(const Step& step) {
    const Body& body = world_.player.body;
    const Vector3 d = step.to - body.position;
    if (std::hypot(d.x, d.z) < step.reach) {
        hold('W', false);
        hold(KeyLeft, false);
        hold(KeyRight, false);
        return true;
    }
    hold('W', turnTowards(step.to, kWalkCone));
    return false;
}

bool TestWalker::climb(const Step& step) {
    const Body& body = world_.player.body;
    if (body.climbing) climbing_ = true;
    // Up and off the top: standing on the higher floor.
    if (climbing_ && !body.climbing && body.onGround && body.position.y > step.to.y + kStandEye - 0.5f) {
        hold('W', false);
        climbing_ = false;
        return true;
    }
    const bool aimed = turnTowards({step.to.x, body.position.y, step.to.z}, kAimedWell * 2.0f);
    hold('W', aimed || body.climbing);
    return false;
}

void TestWalker::act() {
    for (int key : tapped_) input_.keyUp(key);
    tapped_.clear();
    if (done()) {
        releaseAll();
        return;
    }
    const Step& step = route_[step_];
    bool finished = false;
    switch (step.kind) {
        case Step::Walk: finished = walk(step); break;
        case Step::Climb: finished = climb(step); break;
        case Step::Press:
            if (stepTicks_ == 0) {
                releaseAll();
                input_.keyDown(step.key, {});
                tapped_.push_back(step.key);
            }
            finished = stepTicks_ >= kPressSettle;
            break;
    }
    ++stepTicks_;
    if (finished) {
        ++step_;
        stepTicks_ = 0;
    }
}

std::string TestWalker::where() const {
    const Body& body = world_.player.body;
    char text[160];
    std::snprintf(text, sizeof text, "step %zu of %zu, body at (%.2f, %.2f, %.2f) yaw %.2f climbing %d", step_,
                  route_.size(), body.position.x, body.position.y, body.position.z, body.yaw, body.climbing);
    return text;
}
