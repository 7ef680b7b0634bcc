#include "support/TestPilot.h"

#include <algorithm>
#include <cmath>

#include "game/CanvasInput.h"
#include "game/GameWorld.h"
#include "space/Radar.h"
#include "space/Ship.h"
#include "space/ShipAi.h"

namespace {

constexpr float kLookScale = 400.0f;   // mouse pixels per radian of steering offset
constexpr float kLookLimit = 0.85f;     // radians; the game holds the offset within 0.9
constexpr float kClearOfCarrier = 1.6f; // carrier radii before the pilot steers
constexpr float kFireRange = 900.0f;
constexpr float kFireCone = 0.01f;      // radians: the tightest aim the pilot waits for
constexpr float kCloseIn = 450.0f;      // thrust while farther than this from the target
constexpr float kHoldOff = 250.0f;      // brake while closing nearer than this
constexpr float kTooClose = 100.0f;     // nearer than this: fly past
constexpr float kRetreatShare = 0.25f;  // of the shield: below it the pilot backs off
constexpr int kHeavyShield = 500;       // a shield worth a missile
constexpr int kMissileGap = 40;         // ticks between missiles
constexpr int kLeaveFieldFrames = 700;  // time left when the pilot heads out of a field
constexpr int kPressGap = 20;           // ticks between presses of T, or of 1 and 2

bool hostileTo(const Ship& ship, const Ship& own) {
    return ship.allegiance >= 0 && ship.allegiance != own.allegiance && ship.deathTimer == 0 &&
           ship.flightState != Dormant && ship.flightState != Detonating;
}

// The fighters first; then a station's shield, which covers its turrets;
// then the turrets, and the station's hull last.
int targetRank(const Ship& ship) {
    if (ship.isStation()) return ship.shield > 0 ? 1 : 3;
    return ship.isTurret ? 2 : 0;
}

}  // namespace

TestPilot::TestPilot(GameWorld& world, CanvasInput& input, bool useMissiles)
    : world_(world), input_(input), useMissiles_(useMissiles) {}

void TestPilot::hold(int key, bool down) {
    const bool isHeld = held_.count(key) != 0;
    if (down == isHeld) return;
    if (down) {
        input_.keyDown(key, {});
        held_.insert(key);
    } else {
        input_.keyUp(key);
        held_.erase(key);
    }
}

void TestPilot::tap(int key) {
    input_.keyDown(key, {});
    tapped_.push_back(key);
}

void TestPilot::releaseAll() {
    for (int key : std::vector<int>(held_.begin(), held_.end())) hold(key, false);
}

// Moves the mouse so the look offset points along `direction`: the game
// turns the ship until the offset is used up.
void TestPilot::lookTowards(const Ship& own, const Vector3& direction) {
    if (own.camera == nullptr) return;
    const float ahead = dot(direction, own.forward);
    float x = -std::atan2(dot(direction, own.side), ahead);
    float y = std::atan2(dot(direction, own.up), ahead);
    const float len = std::hypot(x, y);
    if (len > kLookLimit) {
        x *= kLookLimit / len;
        y *= kLookLimit / len;
    }
    const float sensitivity = world_.mouseSensitivity > 0.0f ? world_.mouseSensitivity : 1.0f;
    const int dx = static_cast<int>(std::lround((x - own.camera->steerX) * kLookScale / sensitivity));
    const int dy = static_cast<int>(std::lround((y - own.camera->steerY) * kLookScale / sensitivity));
    if (dx == 0 && dy == 0) return;
    MouseEvent motion;
    motion.type = MouseEventType::Motion;
    motion.x = input_.lastMouseX - dx;
    motion.y = input_.lastMouseY - dy;
    input_.mouse(motion);
}

// In the bay: Shift lets go of the carrier, W flies out straight until the
// ship is clear of it.
bool TestPilot::leaveCarrier(Ship& own) {
    if (own.flightState == Attached && own.carrier != nullptr) {
        if (ticks_ % 10 == 1) tap(KeyShift);
        hold('W', true);
        return true;
    }
    const Ship* bay = world_.solarSystem.ships.empty() ? nullptr : world_.solarSystem.ships.front().get();
    if (bay != nullptr && bay != &own && bay->isStation() && !leftBay_ &&
        length(own.position - bay->position) < bay->collisionRadius * kClearOfCarrier) {
        hold('W', true);
        hold(KeySpace, false);
        return true;
    }
    leftBay_ = true;
    return false;
}

Ship* TestPilot::hostileOnRadar(const Ship& own) const {
    Ship* nearest = nullptr;
    float best = 0.0f;
    for (const auto& ship : world_.solarSystem.ships) {
        if (!radarShows(*ship, own, world_.solarSystem.globalRange) || !hostileTo(*ship, own)) continue;
        const float d = length(ship->position - own.position);
        if (nearest == nullptr || d < best) {
            nearest = ship.get();
            best = d;
        }
    }
    return nearest;
}

// T until the HUD target is the hostile candidate the pilot wants, one
// press at a time.
void TestPilot::chooseTarget(const Ship& own) {
    const Ship* wanted = nullptr;
    for (const Ship* s : world_.solarSystem.targetCandidates) {
        if (!hostileTo(*s, own)) continue;
        if (wanted == nullptr || targetRank(*s) < targetRank(*wanted) ||
            (targetRank(*s) == targetRank(*wanted) &&
             length(s->position - own.position) < length(wanted->position - own.position)))
            wanted = s;
    }
    if (wanted == nullptr || own.target == wanted) return;
    const bool good = own.target != nullptr && hostileTo(*own.target, own) && targetRank(*own.target) <= targetRank(*wanted);
    if (!good && ticks_ - lastTargetPress_ >= 2) {
        tap('T');
        lastTargetPress_ = ticks_;
    }
}

void TestPilot::attack(Ship& own, Ship& target) {
    // The shield laser on a shield, the hull laser on a bare hull.
    const int wantedSet = target.shield > 0 ? 0 : 1;
    if (own.weaponSetCount > 1 && own.currentWeaponSet != wantedSet && ticks_ - lastWeaponPress_ >= kPressGap) {
        tap(wantedSet == 0 ? '1' : '2');
        lastWeaponPress_ = ticks_;
    }
    const Vector3 lead = attackLeadPoint(own, target, 1.0f) - own.position;
    const float distance = length(target.position - own.position);
    const float reach = target.collisionRadius;
    Vector3 towards = length(lead) > 0.0f ? normalised(lead) : own.forward;
    // Too close: fly on past, off to the side, and come round again.
    const bool tooClose = distance < kTooClose + reach;
    if (tooClose) towards = normalised(own.forward + own.up * 1.5f - normalised(target.position - own.position));
    lookTowards(own, towards);
    // A fighter is held at a distance; a standing target gets passes at speed.
    const bool closing = dot(own.velocity, target.position - own.position) > 0.0f;
    const bool standing = length(target.velocity) < 0.5f;
    hold('W', tooClose || standing || distance > kCloseIn + reach);
    hold('S', !tooClose && !standing && closing && distance < kHoldOff + reach);
    // Fire when the lead point lies within the target's size of the nose.
    const float cone = std::cos(std::max(kFireCone, std::atan2(reach * 0.7f, std::max(distance, 1.0f))));
    const bool aimed = dot(own.forward, towards) > cone && distance < kFireRange + reach;
    hold(KeySpace, aimed && !tooClose);
    // Missiles where the game asks for them, and on a heavy shield.
    const bool asked = world_.NoticeText.text == "Ctrl to Fire Missile" && world_.NoticeText.timer < 60;
    const bool heavyShield = target.shield >= kHeavyShield;
    if (useMissiles_ && own.lockCounter >= 46 && own.missilesLeft > 0 && (asked || heavyShield) &&
        ticks_ - lastMissile_ >= kMissileGap) {
        tap(KeyControl);
        lastMissile_ = ticks_;
    }
}

bool TestPilot::fuseRunning() const { return world_.campaign.missionEndCountdown < 0; }

void TestPilot::act() {
    for (int key : tapped_) input_.keyUp(key);
    tapped_.clear();
    ++ticks_;
    Ship* own = world_.player.ship;
    if (own == nullptr || own->deathTimer != 0 || world_.campaign.missionEndCountdown > 0) {
        releaseAll();
        return;
    }
    if (leaveCarrier(*own)) return;
    if (useMissiles_ && !missilesArmed_) {
        if (!world_.missilesArmed) tap('3');
        missilesArmed_ = true;
    }
    // A fuse burning: remember where it started, and be back out past
    // that point before it blows.
    if (fuseRunning() && !fuseStartKnown_) {
        fuseStart_ = own->position;
        fuseStartKnown_ = true;
    }
    if (fuseStartKnown_ && -world_.campaign.missionEndCountdown < kLeaveFieldFrames) {
        // Out the way it came in, and straight on: a line leaves a field once.
        if (!leaving_) {
            Vector3 back = fuseStart_ - own->position;
            if (length(back) < 50.0f && !world_.solarSystem.ships.empty())
                back = world_.solarSystem.ships.front()->position - own->position;
            exitHeading_ = length(back) > 0.0f ? normalised(back) : own->forward;
            leaving_ = true;
        }
        lookTowards(*own, exitHeading_);
        hold('W', true);
        hold('S', false);
        hold(KeySpace, false);
        return;
    }
    // Shields low: back towards the carrier until they have come back.
    if (own->maxShield > 0) {
        if (own->shield < own->maxShield * kRetreatShare) retreating_ = true;
        if (own->shield >= own->maxShield) retreating_ = false;
    }
    if (retreating_ && !world_.solarSystem.ships.empty() && world_.solarSystem.ships.front().get() != own) {
        const Vector3 home = world_.solarSystem.ships.front()->position - own->position;
        if (length(home) > 1500.0f) {
            lookTowards(*own, normalised(home));
            hold('W', true);
            hold('S', false);
            hold(KeySpace, false);
            return;
        }
    }
    chooseTarget(*own);
    Ship* target = own->target != nullptr && hostileTo(*own->target, *own) ? own->target : nullptr;
    if (target != nullptr && length(target->position - own->position) < 2500.0f) {
        attack(*own, *target);
        return;
    }
    hold(KeySpace, false);
    hold('S', false);
    // Nothing to fight in view: fly to the nearest hostile on the radar,
    // else on along the way the ship faces.
    Ship* blip = target != nullptr ? target : hostileOnRadar(*own);
    if (blip != nullptr) lookTowards(*own, normalised(blip->position - own->position));
    else lookTowards(*own, own->forward);
    hold('W', true);
}
