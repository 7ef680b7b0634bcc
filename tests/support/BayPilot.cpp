#include "support/BayPilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/CanvasInput.h"
#include "game/GameWorld.h"
#include "game/KeyCodes.h"
#include "config/ProcessSettings.h"
#include "game/PlayScene.h"
#include "space/Ship.h"

namespace {
constexpr float kWaypointReach = 12.0f;  // a waypoint short of the last counts as passed this near
constexpr float kCruise = 1.5f;          // units per tick on the open legs
constexpr float kCrawl = 0.5f;           // units per tick on the last leg, into the bay
constexpr float kSlowDown = 70.0f;       // the last waypoint this near: slow to a crawl

// Up pushes the nose down, as a stick does, unless the Y axis is inverted.
int noseDownKey() { return processSettings.invertY != 0 ? KeyDown : KeyUp; }
int noseUpKey() { return processSettings.invertY != 0 ? KeyUp : KeyDown; }
}  // namespace

BayPilot::BayPilot(GameWorld& world, CanvasInput& input, std::vector<Vector3> route)
    : world_(world), input_(input), keys_(input), route_(std::move(route)) {}

void BayPilot::hold(int key, bool down) { keys_.hold(key, down); }

void BayPilot::tap(int key) {
    input_.keyDown(key, {});
    input_.keyUp(key);
}

void BayPilot::releaseAll() { keys_.releaseAll(); }

bool BayPilot::docked() const {
    const Ship* own = world_.player.ship;
    return own != nullptr && own->carrier != nullptr && own->flightState == Attached && letGo_;
}

std::string BayPilot::where() const {
    const Ship* own = world_.player.ship;
    if (own == nullptr) return "no ship";
    char text[160];
    std::snprintf(text, sizeof text, "leg %zu of %zu at (%.1f, %.1f, %.1f), speed %.2f", leg_, route_.size(),
                  own->position.x, own->position.y, own->position.z, length(own->velocity));
    return text;
}

// The arrow keys turn the nose towards the point: Left and Right about the
// ship's up axis, Up and Down about its side. The ship hardly damps a turn,
// so the keys steer the turn's rate: towards a rate that shrinks as the nose
// comes onto the point, braking when it turns faster than that.
void BayPilot::steerTowards(const Ship& own, const Vector3& to) {
    constexpr float kRatePerError = 0.03f;  // radians per tick for each unit of sideways error
    constexpr float kMaxRate = 0.012f, kRateSlack = 0.002f;
    const auto keysFor = [&](float error, float rate, int more, int less) {
        const float wanted = std::clamp(error * kRatePerError, -kMaxRate, kMaxRate);
        hold(more, rate < wanted - kRateSlack);
        hold(less, rate > wanted + kRateSlack);
    };
    const Vector3 d = normalised(to - own.position);
    const bool behind = dot(d, own.forward) < 0.0f;
    float right = dot(d, own.side);
    if (behind) right = right >= 0.0f ? 1.0f : -1.0f;
    keysFor(right, -own.angularVelocity.y, KeyRight, KeyLeft);
    keysFor(dot(d, own.up), own.angularVelocity.x, noseUpKey(), noseDownKey());
}

void BayPilot::act() {
    Ship* own = world_.player.ship;
    if (own == nullptr || route_.empty()) return;
    if (!letGo_) {
        if (own->flightState == Attached) tap(KeyShift);
        letGo_ = own->flightState == FreeFlight;
        return;
    }
    if (own->flightState != FreeFlight) {  // docking or docked
        releaseAll();
        return;
    }
    // A waypoint short of the last is passed once near it, or once the ship
    // has gone by it.
    const Vector3 ahead = route_[leg_] - own->position;
    const bool goneBy = length(ahead) < 4.0f * kWaypointReach && dot(ahead, own->forward) < 0.0f;
    if (leg_ + 1 < route_.size() && (length(ahead) < kWaypointReach || goneBy)) ++leg_;
    const Vector3& to = route_[leg_];
    const bool arriving = leg_ + 1 == route_.size() && length(to - own->position) < kSlowDown;
    const float speed = length(own->velocity);
    const float pace = arriving ? kCrawl : kCruise;
    hold('W', speed < pace * 0.8f);
    hold('S', speed > pace * 1.2f);

    // Inside the bay: dip the nose onto the deck until the HUD offers to dock
    // (it offers it in the berth just left, too).
    if (arriving && dockPromptFor(world_.solarSystem, *own) == DockPrompt::Dock) {
        releaseAll();
        tap(KeyShift);
        return;
    }
    if (arriving && length(to - own->position) < kWaypointReach) {
        hold(KeyLeft, false);
        hold(KeyRight, false);
        hold(noseUpKey(), false);
        hold(noseDownKey(), true);
        return;
    }
    steerTowards(*own, to);
}
