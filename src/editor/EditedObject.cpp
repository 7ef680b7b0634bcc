/*
 * Identifies what an editor pointer refers to by comparing it with the elements of a level's lists
 * in a fixed order. It returns the first hit with its kind and index and, for markers, the owning
 * ship or enemy. A null pointer gives kind None with index -1, and a pointer found in no list
 * gives Unknown, also with index -1.
 */
#include "editor/EditedObject.h"

#include "interior/Enemy.h"
#include "interior/ShipInterior.h"
#include "space/SolarSystem.h"

namespace {

template <typename List>
int indexIn(const List& list, const GameBase* object) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == object) return static_cast<int>(i);
    return -1;
}

// Ship markers are held by value, so they are matched by element address. A pointer taken before
// the vector reallocated no longer matches.
int markerIndex(const std::vector<LevelMarker>& markers, const GameBase* object) {
    for (size_t i = 0; i < markers.size(); ++i)
        if (&markers[i] == object) return static_cast<int>(i);
    return -1;
}

template <typename List>
bool found(EditedObject& out, EditedKind kind, const List& list, GameBase* object) {
    const int i = indexIn(list, object);
    if (i < 0) return false;
    // An object found this way has no owner, and its index is its place in the searched list.
    out = {kind, object, nullptr, nullptr, i};
    return true;
}

}  // namespace

bool isShipMarker(EditedKind kind) {
    return kind == EditedKind::ShipGun || kind == EditedKind::ShipExhaust || kind == EditedKind::ShipBerth;
}

EditedObject findEdited(SolarSystem& level, GameBase* object) {
    EditedObject out;
    if (object == nullptr) return out;
    if (found(out, EditedKind::Ship, level.ships, object)) return out;
    if (found(out, EditedKind::Planet, level.planets, object)) return out;
    if (found(out, EditedKind::Light, level.lights, object)) return out;
    // Ship markers are searched ship by ship, guns before exhausts before berths. The index is the
    // marker's place in that ship's own list.
    for (const auto& ship : level.ships) {
        const std::pair<const std::vector<LevelMarker>*, EditedKind> lists[] = {
            {&ship->guns, EditedKind::ShipGun}, {&ship->exhausts, EditedKind::ShipExhaust},
            {&ship->berths, EditedKind::ShipBerth}};
        for (const auto& [markers, kind] : lists) {
            const int i = markerIndex(*markers, object);
            if (i >= 0) return {kind, object, ship.get(), nullptr, i};
        }
    }
    if (found(out, EditedKind::Node, level.nodes, object)) return out;
    if (found(out, EditedKind::Trigger, level.triggers, object)) return out;
    if (found(out, EditedKind::Billboard, level.billboards, object)) return out;
    if (found(out, EditedKind::Nebula, level.nebulae, object)) return out;
    // The sun, and in an interior the pilot and exit markers, are single members, so they report
    // index 0.
    if (object == &level.sun) return {EditedKind::Sun, object, nullptr, nullptr, 0};
    return {EditedKind::Unknown, object, nullptr, nullptr, -1};
}

EditedObject findEdited(ShipInterior& level, GameBase* object) {
    EditedObject out;
    if (object == nullptr) return out;
    if (found(out, EditedKind::Light, level.lights, object)) return out;
    if (found(out, EditedKind::Bloom, level.blooms, object)) return out;
    if (found(out, EditedKind::PickUp, level.pickUps, object)) return out;
    if (found(out, EditedKind::Enemy, level.enemies, object)) return out;
    if (found(out, EditedKind::Platform, level.platforms, object)) return out;
    for (const auto& enemy : level.enemies) {
        int i = indexIn(enemy->guns, object);
        if (i >= 0) return {EditedKind::EnemyGun, object, nullptr, enemy.get(), i};
        i = indexIn(enemy->exhausts, object);
        if (i >= 0) return {EditedKind::EnemyExhaust, object, nullptr, enemy.get(), i};
    }
    if (object == &level.pilotMarker) return {EditedKind::PilotMarker, object, nullptr, nullptr, 0};
    if (object == &level.exitMarker) return {EditedKind::ExitMarker, object, nullptr, nullptr, 0};
    if (found(out, EditedKind::DockingArea, level.dockingAreas, object)) return out;
    return {EditedKind::Unknown, object, nullptr, nullptr, -1};
}
