// What bolts and collisions do to a ship: hit tests against the level,
// shield then hull damage, and the destruction of a ship.
#include <algorithm>
#include <cmath>

#include "audio/SoundSystem.h"
#include "math/Random.h"
#include "render/ObjModel.h"
#include "space/Laser.h"
#include "space/Ship.h"
#include "space/ShipAi.h"
#include "space/SolarSystem.h"

namespace {

constexpr int kHullImpactEntry = 6;     // "Sounds/laser_explosion.ogg"
constexpr int kShieldImpactEntry = 7;   // "Sounds/Plinq Laser Colide Shield.ogg"
constexpr int kSmallExplosionEntry = 12;
constexpr int kStationExplosionEntry = 13;
constexpr int kShieldDownVoice = 7;     // "Sounds/computer_warning2.ogg"
constexpr int kFirstNiceShotVoice = 11; // "Sounds/niceshot1.ogg" .. "Sounds/niceshot3.ogg"
constexpr int kFirstKillVoice = 9;      // blew-away, nice-shot, toast, great-shot, space-trash, wasted
constexpr int kKillVoices = 16;
constexpr int kBurstPoints = 100;
// A collision takes this much from the shield first and the rest from the hull.
constexpr int kCollisionDamage = 300;
constexpr int kVoiceCooldown = 30;
// The aiMode value whose kills are credited to the ship that carries it.
constexpr int kMissileMode = 6;
// Bounds the recursion of destroy through chains of carried ships.
constexpr int kMaxCarryDepth = 16;
// The distance at which heardGain reaches zero.
constexpr float kHearing = 600.0f;

bool carries(const Ship& carrier, const Ship& ship) { return ship.carrier == &carrier; }

// The wingman's line for a kill by the player; -1 when the victim earns none.
int killVoiceLine(const SolarSystem& level, const Ship& victim) {
    const bool carriesShips =
        std::any_of(level.ships.begin(), level.ships.end(), [&](const auto& s) { return carries(victim, *s); });
    // A turret, or an unallied ship that carries others, earns one of the three nice-shot lines.
    // Any allied ship earns one of the 16 lines from entry 9 up.
    if (victim.isTurret || (victim.allegiance < 0 && carriesShips)) return kFirstNiceShotVoice + gameRandom() % 3;
    if (victim.allegiance >= 0) return kFirstKillVoice + gameRandom() % kKillVoices;
    return -1;
}

void killVoice(SolarSystem& level, const Ship& victim) {
    // The cooldown is set even when there is no sound bank or no line to play.
    level.voiceCooldown = kVoiceCooldown;
    if (level.soundBank == nullptr) return;
    const int line = killVoiceLine(level, victim);
    if (line >= 0) level.soundBank->playVoice(line);
}

// A station bursts with rays from random corners of its hull, pointing out
// from its middle.
void prepareBurstPoints(Ship& ship) {
    // The first position index is 1-based, and faces with an index out of range are skipped. A
    // station can therefore end up with fewer than 100 points, or with none at all when the model
    // has no faces.
    ship.burstPoints.clear();
    const ObjModel* model = ship.model;
    if (model == nullptr || model->faceCount() == 0) return;
    const int vertexCount = static_cast<int>(model->positions.size());
    ship.burstPoints.reserve(kBurstPoints);
    for (int i = 0; i < kBurstPoints; ++i) {
        const ObjFace& face = model->faces[static_cast<size_t>(gameRandom() % model->faceCount())];
        if (face.positionIndex[0] < 1 || face.positionIndex[0] > vertexCount) continue;
        const Vector3 v = model->corner(face, 0);
        Ship::BurstPoint point;
        point.direction = normalised(v - ship.boxCentre);
        // Each point is pushed out from its corner by the collision radius, along the ray from the
        // box centre.
        point.position = v + point.direction * ship.collisionRadius;
        ship.burstPoints.push_back(point);
    }
}

void destroy(SolarSystem& level, Ship& ship, int depth) {
    // A station's explosion uses its own entry and twice the gain of other ships.
    playSoundAt(level, ship.isStation() ? kStationExplosionEntry : kSmallExplosionEntry,
                ship.isStation() ? 4.0f : 2.0f, ship.position);
    explode(ship);
    Ship* player = level.playerShip;
    const bool wasTarget = player != nullptr && player->target == &ship;
    // The successor is found while the wreck still marks its place in the list.
    Ship* next = wasTarget ? nextTarget(level) : nullptr;
    std::erase(level.targetCandidates, &ship);
    if (wasTarget) {
        // When the wreck was the only candidate, nextTarget returns the wreck itself, so the
        // player is left with no target. The lock and the missile target restart either way.
        player->target = next != &ship ? next : nullptr;
        player->lockCounter = 0;
        player->missileTarget = nullptr;
    }
    // Every ship's missiles lose this wreck as a target, not just the player's.
    for (const auto& other : level.ships)
        if (other->missileTarget == &ship) other->missileTarget = nullptr;
    if (depth >= kMaxCarryDepth) return;
    // Only ships not yet dying: an editor-made carrier loop ends here.
    std::vector<Ship*> carried;
    for (const auto& other : level.ships)
        if (other->carrier == &ship && other.get() != &ship && other->deathTimer == 0) carried.push_back(other.get());
    for (Ship* c : carried) destroy(level, *c, depth + 1);
}

}  // namespace

namespace {

// Sounds fade out with the distance from the player's ship.
float heardGain(const SolarSystem& level, float gain, const Vector3& where) {
    if (level.playerShip != nullptr) {
        const float d = length(level.playerShip->position - where);
        // Gain falls off linearly: at 300 units it is halved, and from 600 on it is 0. Under 1
        // unit, or with no player ship, the gain stays whole.
        if (d >= 1.0f) gain *= std::max(0.0f, (kHearing - d) / kHearing);
    }
    return gain;
}

}  // namespace

void playSoundAt(SolarSystem& level, int entry, float gain, const Vector3& where) {
    if (level.soundBank == nullptr) return;
    level.soundBank->playEffect(entry, heardGain(level, gain, where));
}

void playSourceAt(SolarSystem& level, uint32_t source, float gain, const Vector3& where) {
    if (level.soundBank == nullptr || source == 0) return;
    level.soundBank->playSource(source, heardGain(level, gain, where));
}

Ship* nextTarget(const SolarSystem& level) {
    const std::vector<Ship*>& list = level.targetCandidates;
    if (list.empty()) return nullptr;
    const Ship* current = level.playerShip != nullptr ? level.playerShip->target : nullptr;
    Ship* next = nullptr;
    // With no current target, or only one candidate, the first candidate is returned.
    if (current == nullptr || list.size() == 1) {
        next = list.front();
    } else {
        const auto it = std::find(list.begin(), list.end(), current);
        // A current target missing from the list yields none rather than a guess.
        if (it == list.end()) return nullptr;
        next = it + 1 == list.end() ? list.front() : *(it + 1);
    }
    // The result is checked last, so a candidate that has already left the level yields none.
    return level.containsShip(next) ? next : nullptr;
}

void explode(Ship& ship) {
    // A ship already dying keeps its timer and burst points.
    if (ship.deathTimer != 0) return;
    if (ship.isStation()) prepareBurstPoints(ship);
    ship.deathTimer = 1;
    ship.flightState = Detonating;
}

void shipDestroyed(SolarSystem& level, Ship& ship) {
    destroy(level, ship, 0);
    level.reportDeath(ship);  // the objective and the player's death, at the end of the tick
}

bool boltHitTest(SolarSystem& level, int k, int j, Ship& shooter, int* impactEntry) {
    std::vector<LaserWeapon>& lasers = lasersOf(shooter);
    // Indices out of range never hit.
    if (k < 0 || k >= static_cast<int>(lasers.size()) || j < 0 || j >= LaserWeapon::kBoltCount) return false;
    const Bolt& bolt = lasers[static_cast<size_t>(k)].bolts[static_cast<size_t>(j)];
    const Vector3 move = bolt.velocity * LaserWeapon::kBoltStep;
    Ship* player = level.playerShip;
    // Only ships near the bolt's end can be hit; they come in list order, so
    // the first hit is the one a search of every ship finds.
    thread_local std::vector<int> near;
    level.shipsNear(bolt.position + move, near);
    // By index: a destroyed ship stays listed until the sweep at the end of the tick.
    for (int i : near) {
        if (i < 0 || i >= static_cast<int>(level.ships.size())) continue;
        Ship& ship = *level.ships[static_cast<size_t>(i)];
        // The shooter, its carrier, the ships it carries and ships awaiting removal can never be
        // hit.
        if (&ship == &shooter || &ship == shooter.carrier || ship.carrier == &shooter || ship.pendingRemoval) continue;
        if (!ship.hitSegment(nullptr, bolt.position, move) || !ship.preciseHit()) continue;
        // The warning plays when a hit lands on the player with the shields already gone and the
        // hull still full.
        if (&ship == player && ship.shield < 1 && ship.hull >= ship.maxHull && level.soundBank != nullptr)
            level.soundBank->playVoice(kShieldDownVoice);
        const int entry = ship.hullPreciseHit ? kHullImpactEntry : kShieldImpactEntry;
        if (impactEntry != nullptr) *impactEntry = entry;
        float scale = 1.0f;
        const bool remoteHuman = shooter.isRemote && !shooter.aiControlled;
        // Damage is unscaled at Ace difficulty, or when a remote human hits the player. Otherwise,
        // with a power of 10, the player's side takes 5, unallied ships 10 and others 20.
        if (!(remoteHuman && &ship == player) && level.difficulty != AiAce) {
            const bool playerSide = &ship == player || (player != nullptr && ship.allegiance == player->allegiance);
            if (playerSide) scale = 0.5f;
            else scale = ship.allegiance < 0 ? 1.0f : 2.0f;
        }
        takeDamage(ship, &shooter, k, j, scale);
        return true;
    }
    // Billboards stop a bolt but take no damage, and the impact entry stays unchanged.
    for (const auto& billboard : level.billboards)
        if (billboard->hitSegment(nullptr, bolt.position, move) && billboard->preciseHit()) return true;
    return false;
}

void takeDamage(Ship& ship, Ship* attacker, int gunIndex, int boltIndex, float scale) {
    SolarSystem* level = ship.level;
    // Whether the ship was alive is read before any damage, so only the hit that takes a living
    // ship's hull below 1 kills it.
    const bool alive = ship.deathTimer == 0 && ship.flightState != Detonating;
    bool killedNow = false;
    if (gunIndex >= 0) {
        if (attacker == nullptr) return;
        std::vector<LaserWeapon>& lasers = lasersOf(*attacker);
        if (gunIndex >= static_cast<int>(lasers.size()) || boltIndex < 0 || boltIndex >= LaserWeapon::kBoltCount) return;
        LaserWeapon& laser = lasers[static_cast<size_t>(gunIndex)];
        // Damage is the power for a hull or shield hit times the scale, truncated and never below
        // 0.
        const int power = ship.hullPreciseHit ? laser.hullPower : laser.shieldPower;
        const int damage = std::max(0, static_cast<int>(static_cast<float>(power) * scale));
        const float d = static_cast<float>(damage);
        float impact;
        // On Rookie the impact is d / 10. Otherwise it is min(d, 10) / 10 + ln(max(d - 10, 1))² /
        // 10. For d = 20 that gives 1 + 5.30 / 10 ≈ 1.53, while d = 5 gives 0.5.
        if (level != nullptr && level->difficulty == AiRookie) {
            impact = d / 10.0f;
        } else {
            const float l = std::log(std::max(d - 10.0f, 1.0f));
            impact = std::min(d, 10.0f) / 10.0f + l * l / 10.0f;
        }
        laser.bolts[static_cast<size_t>(boltIndex)].impactSize = impact;
        // The bolt's impact size is still set for the shooter's sound, but this ship takes no
        // damage.
        if (ship.isRemote && !ship.aiControlled) return;  // its owner's client counts the damage
        if (ship.hullPreciseHit) {
            ship.hull -= damage;
            if (ship.hull < 1 && alive) killedNow = true;
        } else {
            // A shield hit never kills, however negative the shield goes.
            ship.shield -= damage;
        }
    } else {
        if (ship.shield >= 1) {
            // With a shield of 100, the hull loses 200 and the shield becomes 0. With a shield of
            // 500, 200 shield remains.
            if (ship.shield >= kCollisionDamage) {
                ship.shield -= kCollisionDamage;
            } else {
                ship.hull -= kCollisionDamage - ship.shield;
                ship.shield = 0;
            }
        } else {
            ship.hull -= kCollisionDamage;
        }
        const bool playerMissile = attacker != nullptr && level != nullptr && attacker->carrier != nullptr &&
                                   attacker->carrier == level->playerShip;
        // A remote ship is killed here only if it is AI-controlled and the collision comes from a
        // ship carried by the player.
        if (ship.hull < 1 && alive && (!ship.isRemote || (ship.aiControlled && playerMissile))) killedNow = true;
    }
    ship.ticksSinceHit = 0;
    // A patrolling ship turns on whoever is about.
    if (ship.aiControlled && (ship.aiMode == AiPatrolOut || ship.aiMode == AiReturnHome)) chooseMode(ship);
    if (killedNow) {
        // Bolt kills are announced for the player's shots only; collision kills always.
        const bool announce = gunIndex < 0 || (level != nullptr && attacker == level->playerShip);
        if (level != nullptr) {
            shipDestroyed(*level, ship);
            if (announce) killVoice(*level, ship);
        } else {
            // A ship with no level only starts its dying timeline, with no sound, target handover
            // or report.
            explode(ship);
        }
        ship.killed = 1;
        // A missile's kill is credited to the ship that carried it.
        if (attacker != nullptr)
            ship.killerId = attacker->aiMode == kMissileMode && attacker->carrier != nullptr ? attacker->carrier->shipId
                                                                                           : attacker->shipId;
    }
}
