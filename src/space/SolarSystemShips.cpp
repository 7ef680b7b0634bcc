// Adding and removing ships, and the collision query between them.
#include <algorithm>
#include <cstdio>

#include "space/SolarSystem.h"

#include "space/Missile.h"

namespace {

// Limits both the loading chain in makeShip and the recursion in removeShipNow.
constexpr int kMaxDockDepth = 16;  // carriers carrying carriers, at most

// Example: "Ships\x.shp" and "dir/x.shp" both give "x.shp".
std::string baseName(const std::string& name) {
    std::string base = name.substr(name.find_last_of('/') + 1);
    return base.substr(base.find_last_of('\\') + 1);
}

std::string shipPathFor(const std::string& name) {
    // A name containing ".obj" anywhere loads from Models: "hull.obj" gives "Models/hull.obj",
    // "fighter" gives "Ships/fighter".
    return (name.find(".obj") != std::string::npos ? "Models/" : "Ships/") + baseName(name);
}

}  // namespace

Ship* SolarSystem::makeShip(const std::string& path, const Vector3& where) {
    // loadingChain_ is the stack of files being made; finding the path on it means the docked
    // ships lead back to it, and the flag lets addDockedShip give that reason.
    if (std::find(loadingChain_.begin(), loadingChain_.end(), path) != loadingChain_.end()) {
        dockCycleFound = true;
        std::fprintf(stderr, "Ship file %s: docks itself through its docked ships; refused\n", path.c_str());
        return nullptr;
    }
    // At 16 nested files, a 17th is refused.
    if (static_cast<int>(loadingChain_.size()) >= kMaxDockDepth) {
        std::fprintf(stderr, "Ship file %s: docked ships nest deeper than %d; refused\n", path.c_str(), kMaxDockDepth);
        return nullptr;
    }
    // The ship joins the list before init, so docked ships made during init come after it, and
    // init can already find it in the level.
    ships.push_back(std::make_unique<Ship>());
    broadPhase_.invalidate();
    Ship* ship = ships.back().get();
    // The id is used up even if init fails, so ids are never handed out twice by this counter.
    ship->shipId = shipIdCounter++;
    loadingChain_.push_back(path);
    const bool made = ship->init(this, path);
    loadingChain_.pop_back();
    if (!made) {
        // removeCarried is true, so docked ships this failed carrier already made go with it.
        removeShipNow(ship, 0, true);
        return nullptr;
    }
    ship->setPosition(where);
    // The home orientation is recorded from the orientation the ship has after it is placed.
    ship->homeForward = ship->forward;
    ship->homeUp = ship->up;
    ship->homeSide = ship->side;
    return ship;
}

Ship* SolarSystem::addShip(const std::string& name, const Vector3& where) {
    // Cleared before and after, so the flag reflects only this ship's chain and nothing leaks to a
    // later call.
    dockCycleFound = false;
    Ship* ship = makeShip(shipPathFor(name), where);
    dockCycleFound = false;
    // The engines' flame every ship is drawn with comes with the first ship,
    // window or not: loading a model draws random numbers.
    if (ship != nullptr) modelCache.get(kExhaustModel);
    return ship;
}

Ship* SolarSystem::addDockedShip(Ship& carrier, const std::string& name, std::string& reason) {
    Ship* ship = makeShip(shipPathFor(name), carrier.position);
    // The flag was set by makeShip somewhere in the chain that the outer addShip started.
    if (ship == nullptr) reason = dockCycleFound ? "leads back to a ship being made" : "cannot be made";
    else ship->createdByCarrier = true;
    return ship;
}

Ship* SolarSystem::findShip(int16_t id) const {
    for (const auto& ship : ships)
        if (ship->shipId == id) return ship.get();
    return nullptr;
}

bool SolarSystem::containsShip(const Ship* ship) const {
    return std::any_of(ships.begin(), ships.end(), [&](const auto& s) { return s.get() == ship; });
}

void SolarSystem::setPlayerShip(Ship* ship) {
    playerShip = ship;
    // The player's side from the moment the ship is the player's, carried
    // ships included.
    if (ship != nullptr) ship->setAllegiance(2);
}

void SolarSystem::watchShipReference(Ship** reference) {
    // A reference is watched at most once; unwatching erases it.
    if (std::find(watched_.begin(), watched_.end(), reference) == watched_.end()) watched_.push_back(reference);
}

void SolarSystem::unwatchShipReference(Ship** reference) { std::erase(watched_, reference); }

void SolarSystem::removeShip(Ship* ship) {
    if (ship == nullptr) return;
    // Inside a tick the ship is only flagged; sweepRemovals takes it out at the end.
    if (updating_) ship->pendingRemoval = true;
    else removeShipNow(ship, 0, false);
}

void SolarSystem::sweepRemovals() {
    for (;;) {
        // The scan restarts after each removal, because removeShipNow erases from the list and may
        // also remove carried ships.
        const auto it = std::find_if(ships.begin(), ships.end(), [](const auto& s) { return s->pendingRemoval; });
        if (it == ships.end()) return;
        removeShipNow(it->get(), 0, false);
    }
}

void SolarSystem::removeShipNow(Ship* ship, int depth, bool removeCarried) {
    // A second call for the same ship, or a call for an object not in the list, does nothing.
    if (!containsShip(ship)) return;  // a billboard or a ship already gone
    // Carried ships are gathered first because the recursion below erases from the list being
    // walked.
    std::vector<Ship*> carried;
    for (const auto& other : ships)
        if (other->carrier == ship && other.get() != ship) carried.push_back(other.get());
    for (Ship* c : carried) {
        // Turrets, or all carried ships when removeCarried is set, go too; past kMaxDockDepth they
        // are undocked instead.
        if ((c->isTurret || removeCarried) && depth < kMaxDockDepth) {
            removeShipNow(c, depth + 1, removeCarried);
        } else {
            c->toggleDock(nullptr, 0);
            c->carrier = nullptr;
        }
    }
    if (dockingTarget == ship) dockingTarget = nullptr;
    if (markedParent == ship) markedParent = nullptr;
    if (playerShip == ship) playerShip = nullptr;
    if (reportedAiShip == ship) reportedAiShip = nullptr;
    for (Ship** ref : watched_)
        if (*ref == ship) *ref = nullptr;
    forgetObject(ship);
    if (lastSelected_ == ship) lastSelected_ = nullptr;
    std::erase(targetCandidates, ship);
    // Missiles are scrubbed as well; a ship that had this one as its target also drops the whole
    // candidate list.
    auto scrub = [&](Ship& s) {
        if (s.target == ship) {
            s.target = nullptr;
            targetCandidates.clear();
        }
        if (s.engagedBy == ship) s.engagedBy = nullptr;
        if (s.escortShip == ship) s.escortShip = nullptr;
        if (s.missileTarget == ship) s.missileTarget = nullptr;
        if (s.carrier == ship) s.carrier = nullptr;
    };
    for (const auto& other : ships) {
        if (other.get() == ship) continue;
        scrub(*other);
        for (const auto& missile : other->missiles) scrub(*missile);
    }
    for (Light* light : ship->createdLights) removeLight(light);
    ship->createdLights.clear();
    ship->lights.fill(nullptr);
    const auto it = std::find_if(ships.begin(), ships.end(), [&](const auto& s) { return s.get() == ship; });
    ships.erase(it);
    // Erasing shifts the list indices the broad phase holds.
    broadPhase_.invalidate();
}

bool SolarSystem::collide(Ship& mover, const Vector3& start, const Vector3& displacement, Vector3& normal) {
    // The broad phase is built on demand, as in shipsNear.
    if (!broadPhase_.built()) broadPhase_.build(ships);
    const Vector3 end = start + displacement;
    broadPhase_.candidates(end, candidateScratch_);
    for (int index : candidateScratch_) {
        // Indices outside the list are skipped.
        if (index < 0 || index >= static_cast<int>(ships.size())) continue;
        Ship& other = *ships[index];
        // A ship never hits itself, its carrier, its carried ships, or a ship waiting to be
        // removed.
        if (&other == &mover || &other == mover.carrier || other.carrier == &mover || other.pendingRemoval) continue;
        // Hit queries look at the end point only: beyond the reach nothing can match.
        const Vector3 away = end - other.position;
        // Squared distances avoid a square root: with reach 50, a squared distance of 2600 against
        // 2500 is skipped.
        if (dot(away, away) > other.hitReach * other.hitReach) continue;
        if (!other.hitSegment(&mover, start, displacement) || !other.preciseHit()) continue;
        // The player's docking target becomes the ship it last touched.
        if (&mover == playerShip) dockingTarget = &other;
        normal = other.hitNormal();
        // A near-zero normal cannot be normalised, so straight up is used.
        if (length(normal) < 0.001f) normal = {0.0f, 1.0f, 0.0f};
        else normalise(normal);
        if (other.shieldPreciseHit || (mover.aiControlled && other.isStation())) normal *= 1.2f;
        if (mover.aiMode == 6) missileStruck(mover, other);  // a missile goes off against what it touched
        // The first candidate hit, in ascending list order, decides the result.
        return true;
    }
    return false;
}
