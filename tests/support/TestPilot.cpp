#include "support/TestPilot.h"

#include <algorithm>
#include <cmath>

#include "game/CanvasInput.h"
#include "game/GameWorld.h"
#include "space/Laser.h"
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
constexpr float kStandOff = 400.0f;     // beyond a standing target's reach: hold here and fire
constexpr float kApproachRate = 1.0f / 80.0f;  // closing speed per unit of distance still to go
constexpr float kSpeedBand = 0.25f;     // no thrust nor brake within this of the wanted speed
constexpr int kNoProgressTicks = 900;   // in range this long with the target losing nothing: leave it
constexpr int kShunTicks = 1500;        // and keep off it this long
constexpr int kRefillTicks = 350;       // an emptied laser set is back to most of its charge
constexpr float kFireAgainShare = 0.6f; // with every set dry, wait for this share of the charge
constexpr int kKnifeFightTicks = 200;   // this long too near a fighter: break away
constexpr int kBreakAwayTicks = 150;    // and fly off this long before turning back
constexpr float kRetreatShare = 0.25f;  // of the shield: below it the pilot backs off
constexpr int kHeavyShield = 500;       // a shield worth a missile
constexpr int kMissileGap = 40;         // ticks between missiles
constexpr int kLeaveFieldFrames = 700;  // time left when the pilot heads out of a field
constexpr int kPressGap = 20;           // ticks between presses of T, or of 1 and 2

bool hostileTo(const Ship& ship, const Ship& own) {
    return ship.allegiance >= 0 && ship.allegiance != own.allegiance && ship.deathTimer == 0 &&
           ship.flightState != Dormant && ship.flightState != Detonating;
}

// The fighters first; then a station, whose turrets go down with it (and
// whose shield covers them while it holds); then lone turrets.
int targetRank(const Ship& ship) {
    if (ship.isStation()) return 1;
    return ship.isTurret ? 2 : 0;
}

int strengthOf(const Ship& ship) { return ship.hull + std::max(ship.shield, 0); }

}  // namespace

TestPilot::TestPilot(GameWorld& world, CanvasInput& input, bool useMissiles)
    : world_(world), input_(input), keys_(input), useMissiles_(useMissiles) {}

void TestPilot::hold(int key, bool down) { keys_.hold(key, down); }

void TestPilot::tap(int key) {
    input_.keyDown(key, {});
    tapped_.push_back(key);
}

void TestPilot::releaseAll() { keys_.releaseAll(); }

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
    // A target left alone ranks below every other.
    const auto rank = [this](const Ship& s) {
        return targetRank(s) + (&s == shunned_ && ticks_ < shunnedUntil_ ? 10 : 0);
    };
    const Ship* wanted = nullptr;
    for (const Ship* s : world_.solarSystem.targetCandidates) {
        if (!hostileTo(*s, own)) continue;
        if (wanted == nullptr || rank(*s) < rank(*wanted) ||
            (rank(*s) == rank(*wanted) &&
             length(s->position - own.position) < length(wanted->position - own.position)))
            wanted = s;
    }
    if (wanted == nullptr || own.target == wanted) return;
    const bool good = own.target != nullptr && hostileTo(*own.target, own) && rank(*own.target) <= rank(*wanted);
    if (!good && ticks_ - lastTargetPress_ >= 2) {
        tap('T');
        lastTargetPress_ = ticks_;
    }
}

// A target in gun range that stops losing shield or hull (the target
// screen shows both) is shunned for a while; T moves on to another.
void TestPilot::watchProgress(const Ship& own) {
    const Ship* target = own.target != nullptr && hostileTo(*own.target, own) ? own.target : nullptr;
    if (target != watched_) {
        watched_ = target;
        if (target != nullptr) watchedStrength_ = strengthOf(*target);
        lastProgress_ = ticks_;
        return;
    }
    if (target == nullptr) return;
    const int strength = strengthOf(*target);
    const bool inRange = length(target->position - own.position) < kFireRange + target->collisionRadius;
    if (strength < watchedStrength_ || !inRange) {
        watchedStrength_ = std::min(strength, watchedStrength_);
        lastProgress_ = ticks_;
    } else if (ticks_ - lastProgress_ > kNoProgressTicks) {
        shunned_ = target;
        shunnedUntil_ = ticks_ + kShunTicks;
        watched_ = nullptr;
    }
}

// The shield laser on a shield, the hull laser on a bare hull; while the
// one wanted refills, the other.
void TestPilot::chooseWeaponSet(const Ship& own, const Ship& target) {
    if (own.weaponSetCount < 2) return;
    const auto dry = [this](int set) { return ticks_ - emptySince_[set] < kRefillTicks; };
    int wanted = target.shield > 0 ? 0 : 1;
    if (dry(wanted) && !dry(1 - wanted)) wanted = 1 - wanted;
    if (own.currentWeaponSet != wanted && ticks_ - lastWeaponPress_ >= kPressGap) {
        tap(wanted == 0 ? '1' : '2');
        lastWeaponPress_ = ticks_;
    }
}

// By the HUD's LASER reading: a set that runs dry is marked, and with no
// charge the trigger is let go so the guns can refill.
bool TestPilot::gunsReady(const Ship& own) {
    const LaserCharge laser = firstLaserCharge(own);
    const int set = own.weaponSetCount > 1 ? std::clamp(own.currentWeaponSet, 0, 1) : 0;
    if (laser.charge < 1.0f) {
        if (!waitingForCharge_) emptySince_[set] = ticks_;
        waitingForCharge_ = true;
    } else if (laser.charge >= laser.maxCharge * kFireAgainShare) {
        waitingForCharge_ = false;
    }
    return !waitingForCharge_;
}

void TestPilot::attack(Ship& own, Ship& target) {
    chooseWeaponSet(own, target);
    const Vector3 lead = attackLeadPoint(own, target, 1.0f) - own.position;
    const Vector3 toTarget = target.position - own.position;
    const float distance = length(toTarget);
    const float reach = target.collisionRadius;
    Vector3 towards = length(lead) > 0.0f ? normalised(lead) : own.forward;
    const bool standing = length(target.velocity) < 0.5f;
    const bool ahead = distance > 0.0f && dot(own.forward, toTarget) / distance > 0.5f;
    // Too close ahead, or to a standing target: fly on past, off to the
    // side, and come round again. A fighter close beside or behind is
    // turned into, braking so that it overshoots.
    const bool near = distance < kTooClose + reach;
    if (!near || standing) nearSince_ = -1;
    else if (nearSince_ < 0) nearSince_ = ticks_;
    if (nearSince_ >= 0 && ticks_ - nearSince_ > kKnifeFightTicks) {
        breakAwayUntil_ = ticks_ + kBreakAwayTicks;
        nearSince_ = -1;
    }
    if (ticks_ < breakAwayUntil_) {
        const Vector3 away = distance > 0.0f ? toTarget / -distance : own.forward;
        lookTowards(own, normalised(own.forward + away + own.up * 0.5f));
        hold('W', true);
        hold('S', false);
        hold(KeySpace, false);
        return;
    }
    const bool tooClose = near && (standing || ahead);
    if (tooClose) towards = normalised(own.forward + own.up * 1.5f - normalised(toTarget));
    lookTowards(own, towards);
    if (tooClose) {
        hold('W', true);
        hold('S', false);
    } else if (standing) {
        // A standing target: close to the stand-off distance and hold
        // there, nose on, rather than circling it in passes.
        const float closing = distance > 0.0f ? dot(own.velocity, toTarget) / distance : 0.0f;
        const float wanted = (distance - (reach + kStandOff)) * kApproachRate;
        hold('W', closing < wanted - kSpeedBand);
        hold('S', closing > wanted + kSpeedBand);
    } else {
        // A fighter is held at a distance.
        const bool closing = dot(own.velocity, toTarget) > 0.0f;
        hold('W', distance > kCloseIn + reach);
        hold('S', near || (closing && distance < kHoldOff + reach));
    }
    // Fire when the lead point lies within the target's size of the nose.
    const float cone = std::cos(std::max(kFireCone, std::atan2(reach * 0.7f, std::max(distance, 1.0f))));
    const bool aimed = dot(own.forward, towards) > cone && distance < kFireRange + reach;
    hold(KeySpace, aimed && !tooClose && gunsReady(own));
    // Missiles where the game asks for them, on a heavy shield and on a station.
    const bool asked = world_.NoticeText.text == "Ctrl to Fire Missile" && world_.NoticeText.timer < 60;
    const bool worthIt = target.shield >= kHeavyShield || target.isStation();
    if (useMissiles_ && own.lockCounter >= 46 && own.missilesLeft > 0 && (asked || worthIt) &&
        ticks_ - lastMissile_ >= kMissileGap) {
        tap(KeyControl);
        lastMissile_ = ticks_;
    }
}

// Keeps where each hostile was last seen; ships that have died are
// forgotten (the player sees and hears them go).
void TestPilot::rememberHostiles(const Ship& own) {
    std::map<const Ship*, Vector3> still;
    for (const auto& ship : world_.solarSystem.ships) {
        if (!hostileTo(*ship, own)) continue;
        const bool seen = radarShows(*ship, own, world_.solarSystem.globalRange) || own.target == ship.get();
        if (seen) still[ship.get()] = ship->position;
        else if (const auto known = lastSeen_.find(ship.get()); known != lastSeen_.end()) still.insert(*known);
    }
    lastSeen_ = std::move(still);
}

// Nothing to fight in view: fly to the nearest hostile on the radar, else
// to the nearest place one was last seen (a place found empty is crossed
// off), else back towards the carrier and on.
void TestPilot::search(const Ship& own) {
    hold(KeySpace, false);
    hold('S', false);
    hold('W', true);
    if (Ship* blip = own.target != nullptr && hostileTo(*own.target, own) ? own.target : hostileOnRadar(own)) {
        lookTowards(own, normalised(blip->position - own.position));
        return;
    }
    const Vector3* place = nullptr;
    for (auto it = lastSeen_.begin(); it != lastSeen_.end();) {
        const float d = length(it->second - own.position);
        if (d < kCloseIn) {
            it = lastSeen_.erase(it);
            continue;
        }
        if (place == nullptr || d < length(*place - own.position)) place = &it->second;
        ++it;
    }
    if (place != nullptr) {
        lookTowards(own, normalised(*place - own.position));
        return;
    }
    const Ship* home = world_.solarSystem.ships.empty() ? nullptr : world_.solarSystem.ships.front().get();
    if (home != nullptr && home != &own && length(home->position - own.position) > world_.solarSystem.globalRange * 0.5f)
        lookTowards(own, normalised(home->position - own.position));
    else
        lookTowards(own, own.forward);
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
    watchProgress(*own);
    rememberHostiles(*own);
    Ship* target = own->target != nullptr && hostileTo(*own->target, *own) ? own->target : nullptr;
    if (target != nullptr && length(target->position - own->position) < 2500.0f) {
        attack(*own, *target);
        return;
    }
    search(*own);
}
