/*
 * Carries out the solar-system editor's commands on the selected object: most of them resolve
 * `level.selected` through findEdited into a kind, an owner ship and an index, then act on that.
 * Guns, exhausts and berths are grown only through appendMarker, which re-points the editor's
 * references into a ship's marker list after the list grows. The commands write their results back
 * into selected, dragOrigin, markedParent or a ship's home frame, where the editor's later steps
 * read them. pasteSelection depends on duplicateSelected acting on `level.selected`, so it sets
 * that before each call.
 */
#include "editor/SpaceEditing.h"

#include <algorithm>
#include <cmath>

#include "editor/EditedObject.h"
#include "editor/EditorPick.h"
#include "render/ObjModel.h"
#include "space/Missile.h"
#include "space/SolarSystem.h"

namespace {

// Model file for the idle missile that a copied launcher is given.
constexpr const char* kLauncherMissile = "Models/missile.obj";

// Appends to a ship's marker list. The list may move in memory, so the
// editor's references into it are carried over by index.
LevelMarker& appendMarker(SolarSystem& level, std::vector<LevelMarker>& markers, const LevelMarker& copy) {
    // Index of the marker p points at, or -1 when p is null or points outside this list.
    const auto indexOf = [&](const GameBase* p) -> int {
        for (size_t i = 0; i < markers.size(); ++i)
            if (&markers[i] == p) return static_cast<int>(i);
        return -1;
    };
    // Every editor reference that may point into the list is recorded by index before push_back,
    // because a reallocation would leave it dangling.
    std::vector<GameBase**> refs{&level.selected, &level.pickResult, &level.previousSelected};
    for (GameBase*& entry : level.selection) refs.push_back(&entry);
    std::vector<std::pair<GameBase**, int>> inside;
    for (GameBase** ref : refs)
        if (const int i = indexOf(*ref); i >= 0) inside.emplace_back(ref, i);
    markers.push_back(copy);
    // For example, if selected pointed at guns[1] and push_back moved the storage, selected is set
    // to the new guns[1].
    for (const auto& [ref, i] : inside) *ref = &markers[static_cast<size_t>(i)];
    // The returned reference holds only until the list grows again.
    return markers.back();
}

void duplicateGun(SolarSystem& level, Ship& ship, int index) {
    // Copied by value because the append may move ship.guns, and texturePath is read afterwards.
    const LevelMarker source = ship.guns[static_cast<size_t>(index)];
    LevelMarker& copy = appendMarker(level, ship.guns, source);
    // Lasers are numbered by gun order and launchers skipped, as a ship
    // file read again numbers them.
    if (source.texturePath.find("missile") != std::string::npos) {
        // A launcher gets -1, so laserOfGun keeps one entry per gun.
        ship.laserOfGun.push_back(-1);
        ++ship.missileLauncherCount;
        auto missile = std::make_unique<Ship>();
        if (missile->init(ship.level, kLauncherMissile)) {
            makeMissileIdle(*missile);
            ship.missiles.push_back(std::move(missile));
        }
    } else {
        // The copy takes the current count as its number, then the count rises: with lasers 0 to 2
        // the copy gets 3.
        ship.laserOfGun.push_back(ship.laserGunCount++);
    }
    // Still valid, because nothing is appended after the copy.
    level.selected = &copy;
}

// A billboard is rebuilt from its model file and frames, and a ship from its source file, both at
// the source's position. A null result makes the duplication fail before any setting is copied.
bool duplicateShip(SolarSystem& level, Ship& source, bool billboard) {
    Ship* copy = nullptr;
    if (billboard) {
        const auto& b = static_cast<const SpaceBillboard&>(source);
        copy = level.addBillboard(b.modelFile, b.framePrefix, b.frameCount, b.position);
    } else {
        copy = level.addShip(source.sourceFile, source.position);
    }
    if (copy == nullptr) return false;
    copy->allegiance = source.allegiance;
    copy->aiControlled = source.aiControlled;
    copy->aiRoutine = source.aiRoutine;
    copy->rotForce = source.rotForce;
    copy->maxShield = source.maxShield;
    copy->maxHull = source.maxHull;
    copy->turretSide = source.turretSide;
    // The home frame is set with the current one so the copy keeps this orientation, as
    // turnSelectedShip also keeps them equal.
    copy->forward = copy->homeForward = source.forward;
    copy->side = copy->homeSide = source.side;
    copy->up = copy->homeUp = source.up;
    level.selected = copy;
    level.dragOrigin = copy->homePosition;
    return true;
}

// Walks from ship up through its carriers while each link is a turret. For example, if the player
// ship is a turret on T and T is a turret on C, asking about C returns true at T.
bool carriesAsTurret(const Ship& carrier, const Ship* ship) {
    // Removing a ship takes its turrets (and theirs) with it.
    for (const Ship* s = ship; s != nullptr && s->isTurret; s = s->carrier)
        if (s->carrier == &carrier) return true;
    return false;
}

bool chainReaches(const Ship* from, const Ship* target) {
    // True when target is `from` or one of its carriers; the cap of 64 steps ends the walk if a
    // chain already loops.
    for (int depth = 0; from != nullptr && depth < 64; from = from->carrier, ++depth)
        if (from == target) return true;
    return false;
}

Ship* selectedShipOrBillboard(SolarSystem& level) {
    const EditedObject e = findEdited(level, level.selected);
    if (e.kind == EditedKind::Ship || e.kind == EditedKind::Billboard) return static_cast<Ship*>(e.object);
    return nullptr;
}

}  // namespace

// Iterates over a snapshot of the selection and points selected at each source in turn.
void pasteSelection(SolarSystem& level) {
    const std::vector<GameBase*> sources = level.selection;
    for (GameBase* source : sources) {
        level.selected = source;
        duplicateSelected(level);
    }
    // The drag origin is re-centred once, after all copies exist.
    centreDragOrigin(level);
}

bool duplicateSelected(SolarSystem& level) {
    const EditedObject e = findEdited(level, level.selected);
    switch (e.kind) {
        case EditedKind::ShipGun: duplicateGun(level, *e.ownerShip, e.index); return true;
        case EditedKind::ShipExhaust: {
            // Copied by value for the same reason as in duplicateGun: the append may move the
            // exhaust list.
            LevelMarker copy = e.ownerShip->exhausts[static_cast<size_t>(e.index)];
            level.selected = &appendMarker(level, e.ownerShip->exhausts, copy);
            return true;
        }
        case EditedKind::Ship: return duplicateShip(level, *static_cast<Ship*>(e.object), false);
        case EditedKind::Billboard: return duplicateShip(level, *static_cast<Ship*>(e.object), true);
        default: return false;
    }
}

DeleteOutcome deleteSelected(SolarSystem& level) {
    const EditedObject e = findEdited(level, level.selected);
    switch (e.kind) {
        case EditedKind::Ship: {
            Ship* ship = static_cast<Ship*>(e.object);
            // The level flies its player's ship every tick; it never goes.
            if (ship == level.playerShip || carriesAsTurret(*ship, level.playerShip))
                return DeleteOutcome::RefusedPlayerShip;
            // The player check comes first, because once a turret carrier is removed its turrets
            // go with it.
            level.removeShip(ship);
            level.forgetObject(ship);
            return DeleteOutcome::Deleted;
        }
        case EditedKind::Billboard: {
            GameBase* b = e.object;
            // Cleared, along with forgetObject, before erase_if destroys the owned billboard, so
            // neither the mark nor the editor is left pointing at it.
            if (level.markedParent == b) level.markedParent = nullptr;
            level.forgetObject(b);
            std::erase_if(level.billboards, [&](const auto& owned) { return owned.get() == b; });
            return DeleteOutcome::Deleted;
        }
        case EditedKind::Nebula: {
            GameBase* n = e.object;
            level.forgetObject(n);
            std::erase_if(level.nebulae, [&](const auto& owned) { return owned.get() == n; });
            return DeleteOutcome::Deleted;
        }
        // Markers and other kinds are not deleted here.
        default: return DeleteOutcome::Nothing;
    }
}

void markParent(SolarSystem& level) { level.markedParent = selectedShipOrBillboard(level); }

// Two ways to pick children: with a marked parent, every ship in the selection; without one, the
// selected ship alone, docked into the first other ship in level.ships whose hitPoint contains its
// position.
int attachSelection(SolarSystem& level) {
    int attached = 0;
    const EditedObject e = findEdited(level, level.selected);
    Ship* parent = level.markedParent;
    std::vector<Ship*> children;
    if (parent != nullptr) {
        for (GameBase* object : level.selection)
            if (findEdited(level, object).kind == EditedKind::Ship) children.push_back(static_cast<Ship*>(object));
    } else if (e.kind == EditedKind::Ship) {
        Ship* child = static_cast<Ship*>(e.object);
        children.push_back(child);
        for (const auto& other : level.ships)
            if (other.get() != child && other->hitPoint(child->position)) {
                parent = other.get();
                break;
            }
    }
    if (parent != nullptr) {
        for (Ship* child : children) {
            // chainReaches(parent, child) is true when child already carries the parent. For
            // example, if A carries B, B is marked and A is attached, the walk B to A hits A and A
            // is skipped.
            if (child == parent || chainReaches(parent, child)) continue;  // would carry itself
            child->flightState = Attached;
            child->carrier = parent;
            // The offset is stored in the parent's model frame, so the child stays where it now is
            // in the world.
            child->carrierOffset = parent->worldToModel(child->position - parent->position);
            child->dockSide = -1;  // keeps its own orientation
            ++attached;
        }
    }
    // A light is handled whatever happened to the ships, and it is not counted in the return
    // value.
    if (e.kind == EditedKind::Light) {
        auto* light = static_cast<Light*>(e.object);
        Ship* nearest = nullptr;
        // Only ships closer than 9999 units can take the light.
        float best = 9999.0f;
        for (const auto& ship : level.ships) {
            const float d = length(ship->position - light->position);
            if (d < best) {
                best = d;
                nearest = ship.get();
            }
        }
        if (nearest != nullptr) {
            // The first empty slot; when every slot is filled, the light stays unattached.
            const auto slot = std::find(nearest->lights.begin(), nearest->lights.end(), nullptr);
            if (slot != nearest->lights.end()) {
                *slot = light;
                light->attachOffset = nearest->worldToModel(light->position - nearest->position);
            }
        }
    }
    return attached;
}

void neutraliseUnarmedShips(SolarSystem& level) {
    for (const auto& ship : level.ships)
        if (ship->guns.empty() && ship->exhausts.empty() && !ship->isTurret) ship->allegiance = -1;  // 255: neutral
}

void turnSelectedShip(SolarSystem& level, bool spaceHeld) {
    Ship* ship = selectedShipOrBillboard(level);
    if (ship == nullptr) return;
    // For example, a rotation speed of 0.05 turns by 0.005 while Space is held.
    const float angle = ship->rotationSpeed * (spaceHeld ? 0.1f : 1.0f);
    // Only the direction of the drag counts: 0.005 gives 0, and -0.3 gives -1.
    const auto sign = [](float v) { return v > 0.01f ? 1.0f : (v < -0.01f ? -1.0f : 0.0f); };
    // Pitch about the side axis, yaw about up, roll about forward; the
    // editor stops flight updates, so the frame is turned here at once.
    const Vector3 turns{sign(ship->rotation.x), sign(ship->rotation.y), sign(ship->rotation.z)};
    // The axes are copied before turning, so all three turns use the frame as it was at the start.
    const Vector3 axes[3] = {ship->side, ship->up, ship->forward};
    for (int k = 0; k < 3; ++k) {
        if (turns[k] == 0.0f) continue;
        const float a = turns[k] * angle;
        // Each vector is normalised again so repeated turns do not change its length.
        ship->forward = normalised(rotateAbout(ship->forward, axes[k], a));
        ship->up = normalised(rotateAbout(ship->up, axes[k], a));
        ship->side = normalised(rotateAbout(ship->side, axes[k], a));
    }
    // The home frame takes the turned frame, which is where a ship's orientation is kept.
    ship->homeForward = ship->forward;
    ship->homeUp = ship->up;
    ship->homeSide = ship->side;
    // Cleared so the next drag starts from zero.
    ship->rotation = {};
}

// Needs a selected berth on a ship with a loaded model; berth.offset is taken relative to the
// ship's position.
bool fitBerthToHull(SolarSystem& level) {
    const EditedObject e = findEdited(level, level.selected);
    if (e.kind != EditedKind::ShipBerth || e.ownerShip->model == nullptr) return false;
    const ObjModel& model = *e.ownerShip->model;
    LevelMarker& berth = e.ownerShip->berths[static_cast<size_t>(e.index)];
    const Vector3 p = berth.offset;
    constexpr float kReach = 100.0f;
    // d: how far along `axis` the first wall lies; misses are skipped.
    const auto cast = [&](const Vector3& from, int axis, float direction, float& d) {
        Vector3 displacement;
        displacement[axis] = direction * kReach;
        const auto hit = model.findNearestHit(from, displacement);
        if (!hit) return false;
        d = hit->position[axis] - from[axis];
        return true;
    };
    Vector3 fittedLo, fittedHi;
    for (int k = 0; k < 3; ++k) {
        // The two other axes: k=0 gives 1 and 2, k=1 gives 0 and 2, k=2 gives 0 and 1.
        const int c1 = k == 0 ? 1 : 0, c2 = k == 2 ? 1 : 2;
        Vector3 lo, hi;
        for (int c : {c1, c2}) {
            float d = 0.0f;
            // Single rays from p find the walls across the two other axes, pulled in by 0.1 so the
            // grid points stay inside. For example, a wall at -4 gives lo = -3.9.
            if (cast(p, c, -1.0f, d) && d > -kReach && d < 0.0f) lo[c] = d + 0.1f;
            if (cast(p, c, 1.0f, d) && d > 0.0f && d < kReach) hi[c] = d - 0.1f;
        }
        constexpr int kGrid = 100;
        // A 100 by 100 grid spans lo to hi inclusive on both axes; from each point, rays along k
        // may only push lo[k] and hi[k] outward, so the widest reach across the grid is kept.
        for (int i = 0; i < kGrid; ++i)
            for (int j = 0; j < kGrid; ++j) {
                Vector3 q = p;
                q[c1] += lo[c1] + (hi[c1] - lo[c1]) * static_cast<float>(i) / (kGrid - 1);
                q[c2] += lo[c2] + (hi[c2] - lo[c2]) * static_cast<float>(j) / (kGrid - 1);
                float d = 0.0f;
                if (cast(q, k, -1.0f, d) && d > -kReach && d < lo[k]) lo[k] = d;
                if (cast(q, k, 1.0f, d) && d < kReach && d > hi[k]) hi[k] = d;
            }
        fittedLo[k] = lo[k];
        fittedHi[k] = hi[k];
    }
    // Margins of 0.01 on x and 0.1 on y and z are added to the fitted bounds.
    fittedLo -= Vector3{0.01f, 0.1f, 0.1f};
    fittedHi += Vector3{0.01f, 0.1f, 0.1f};
    // Centre and half extents: lo.x = -3 and hi.x = 5 give offset.x = p.x + 1 and scale.x = 4.
    berth.offset = p + (fittedLo + fittedHi) * 0.5f;
    berth.scale = (fittedHi - fittedLo) * 0.5f;
    // The world position is the offset added to the ship's position, set in both the current and
    // the home position.
    berth.position = berth.homePosition = berth.offset + e.ownerShip->position;
    return true;
}

bool addMarkerToSelectedShip(SolarSystem& level, ShipMarkerKind kind) {
    const EditedObject e = findEdited(level, level.selected);
    if (e.kind != EditedKind::Ship) return false;
    Ship& ship = *static_cast<Ship*>(e.object);
    constexpr float kBerthHalfSize = 5.0f;  // as a ship file makes its berths
    LevelMarker marker = kind == ShipMarkerKind::Berth ? LevelMarker(kBerthHalfSize) : LevelMarker();
    marker.scale = {1.0f, 1.0f, 1.0f};
    switch (kind) {
        case ShipMarkerKind::Gun:
            marker.maxCharge = 50;  // what a gun line without its numbers gets
            appendMarker(level, ship.guns, marker);
            // Keeps laserOfGun at one entry per gun and gives the new gun the next laser number.
            ship.laserOfGun.push_back(ship.laserGunCount++);
            break;
        case ShipMarkerKind::Exhaust: appendMarker(level, ship.exhausts, marker); break;
        case ShipMarkerKind::Berth: appendMarker(level, ship.berths, marker); break;
    }
    return true;
}
