/*
 * Drives a body along a queued route of steps (walk, climb, key press, fire), one tick per act(),
 * reading the body and sending key changes through a WalkerLink; walkTicks alternates act() with a
 * game tick until the route ends or the walker sticks.
 */
#include "support/TestWalker.h"

#include <cmath>
#include <cstdio>

#include <gtest/gtest.h>

#include "game/CanvasInput.h"
#include "game/GameWorld.h"
#include "game/KeyCodes.h"
#include "interior/Body.h"

namespace {

constexpr float kHalfTurn = 3.14159265f;
constexpr float kStandEye = 2.5f;  // the eye stands this high over the floor

// Brings an angle into about -π..π so a turn takes the shorter way: 3.5 becomes 3.5 - 6.283 =
// -2.78.
float wrapped(float a) {
    while (a > kHalfTurn) a -= 2.0f * kHalfTurn;
    while (a < -kHalfTurn) a += 2.0f * kHalfTurn;
    return a;
}

// The game in this process: the body read directly, keys through the canvas.
class CanvasLink : public WalkerLink {
public:
    // Reads the player's body straight from the world; keys go through the canvas with no
    // modifiers.
    CanvasLink(GameWorld& world, CanvasInput& input) : world_(world), input_(input) {}
    WalkerView look() const override {
        const Body& body = world_.player.body;
        return {body.position, body.yaw, body.climbing != 0, body.onGround != 0};
    }
    void keyDown(int key) override { input_.keyDown(key, {}); }
    void keyUp(int key) override { input_.keyUp(key); }

private:
    GameWorld& world_;
    CanvasInput& input_;
};

}  // namespace

// A key turn is 0.1 radians a tick, so the default aim stops turning in time.
TestWalker::TestWalker(GameWorld& world, CanvasInput& input)
    : TestWalker(std::make_unique<CanvasLink>(world, input), WalkerPace{}) {}

TestWalker::TestWalker(std::unique_ptr<WalkerLink> link, const WalkerPace& pace)
    : link_(std::move(link)), pace_(pace) {}

TestWalker& TestWalker::walkTo(const Vector3& to, float reach) {
    route_.push_back({Step::Walk, to, reach, 0});
    return *this;
}

TestWalker& TestWalker::climbTowards(const Vector3& towards, float floorY) {
    // The floor height rides in to.y; climb() treats standing above it by eye height as done.
    route_.push_back({Step::Climb, {towards.x, floorY, towards.z}, 0.0f, 0});
    return *this;
}

TestWalker& TestWalker::press(int key) {
    route_.push_back({Step::Press, {}, 0.0f, key});
    return *this;
}

TestWalker& TestWalker::fireAt(const Vector3& at, int ticks) {
    route_.push_back({Step::Fire, at, 0.0f, ticks});
    return *this;
}

void TestWalker::hold(int key, bool down) {
    // Only changes reach the link; holding a key that is already held again sends nothing.
    if (down == (held_.count(key) != 0)) return;
    if (down) {
        link_->keyDown(key);
        held_.insert(key);
    } else {
        link_->keyUp(key);
        held_.erase(key);
    }
}

void TestWalker::releaseAll() {
    for (int key : std::vector<int>(held_.begin(), held_.end())) hold(key, false);
}

bool TestWalker::turnTowards(const Vector3& to, float walkCone) {
    const WalkerView body = link_->look();
    const Vector3 d = to - body.position;
    const float error = wrapped(std::atan2(d.x, d.z) - body.yaw);
    // The left arrow turns the facing from +z towards +x.
    hold(KeyLeft, error > pace_.aimedWell);
    hold(KeyRight, error < -pace_.aimedWell);
    // Within aimedWell of the heading neither arrow is held; the caller walks only when the error
    // is inside walkCone.
    return std::fabs(error) < walkCone;
}

bool TestWalker::walk(const Step& step) {
    const WalkerView body = link_->look();
    const Vector3 d = step.to - body.position;
    const float distance = std::hypot(d.x, d.z);
    // Coasting to a stop inside the braking distance counts as arrived.
    const bool stopped = length(body.position - lastSeen_) < 0.01f;
    lastSeen_ = body.position;
    // Arrival: inside reach, or inside reach plus brake having stopped moving since the previous
    // tick.
    if (distance < step.reach || (pace_.brake > 0.0f && distance < step.reach + pace_.brake && stopped)) {
        hold('W', false);
        hold(KeyLeft, false);
        hold(KeyRight, false);
        return true;
    }
    // Inside the braking band W is let go and the body coasts while still steering: reach 1, brake
    // 2, distance 2.5 brakes.
    const bool braking = distance < step.reach + pace_.brake;
    hold('W', turnTowards(step.to, pace_.walkCone) && !braking);
    return false;
}

bool TestWalker::climb(const Step& step) {
    const WalkerView body = link_->look();
    // Latched so the step ends only after climbing has been seen.
    if (body.climbing) climbing_ = true;
    // Up and off the top: standing on the higher floor.
    if (climbing_ && !body.climbing && body.onGround && body.position.y > step.to.y + kStandEye - 0.5f) {
        hold('W', false);
        climbing_ = false;
        return true;
    }
    // Aims at its own height, so only yaw counts, with twice the fire aim's cone.
    const bool aimed = turnTowards({step.to.x, body.position.y, step.to.z}, pace_.aimedWell * 2.0f);
    hold('W', aimed || body.climbing);
    return false;
}

bool TestWalker::fire(const Step& step) {
    // step.key holds the ticks: for 30, Control is held through stepTicks_ 0 to 29 and let go at
    // 30.
    if (stepTicks_ >= step.key) {
        hold(KeyControl, false);
        hold(KeyLeft, false);
        hold(KeyRight, false);
        return true;
    }
    // Only well aimed: a small target some way off is missed by the loose aim a walk allows.
    hold(KeyControl, turnTowards(step.to, pace_.aimedWell));
    return false;
}

void TestWalker::act() {
    // Taps from the previous act() are let go here, so each lasts one tick.
    for (int key : tapped_) link_->keyUp(key);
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
        case Step::Fire: finished = fire(step); break;
        case Step::Press:
            // Everything held is let go, the key goes down once, then the step waits pressSettle
            // ticks.
            if (stepTicks_ == 0) {
                releaseAll();
                link_->keyDown(step.key);
                tapped_.push_back(step.key);
            }
            finished = stepTicks_ >= pace_.pressSettle;
            break;
    }
    ++stepTicks_;
    if (finished) {
        ++step_;
        stepTicks_ = 0;
    }
}

std::string TestWalker::where() const {
    const WalkerView body = link_->look();
    char text[160];
    std::snprintf(text, sizeof text, "step %zu of %zu, body at (%.2f, %.2f, %.2f) yaw %.2f climbing %d", step_,
                  route_.size(), body.position.x, body.position.y, body.position.z, body.yaw, body.climbing);
    return text;
}

// Returns the ticks taken, or -1 with a test failure once more than limit ticks pass or down()
// reports true.
int walkTicks(TestWalker& walker, const std::function<void()>& tick, int limit, const std::function<bool()>& down) {
    int ticks = 0;
    while (!walker.done()) {
        if (ticks > limit || (down && down())) {
            ADD_FAILURE() << "the walker is stuck or down: " << walker.where();
            walker.releaseAll();
            return -1;
        }
        walker.act();
        tick();
        ++ticks;
    }
    // With the route done this act() lets go of every held and tapped key.
    walker.act();
    return ticks;
}
