/*
 * Turns pointer input into selection changes. pickAt casts the segment start..end against each
 * kind the pickFilter allows and keeps the nearest hit in a PickWalk. finishPick then toggles that
 * object in or out of the selection and recentres dragOrigin. selectInRectangle replaces the
 * selection with the objects whose box corners project inside the dragged rectangle. dragSelection
 * converts pointer steps and applies them to every selected object in turn. Each path that changes
 * the selection ends in centreDragOrigin, so the gizmo stands at the mean home of the selection.
 */
#include "editor/EditorPick.h"

#include <algorithm>
#include <cmath>

#include "editor/EditedObject.h"
#include "interior/ActorBox.h"
#include "interior/Enemy.h"
#include "interior/ShipInterior.h"
#include "render/ObjModel.h"
#include "space/SolarSystem.h"

namespace {

// The starting best distance. Any real hit must come in below it.
constexpr float kNoHit = 9999.0f;
constexpr float kMeshReach = 100.0f;  // the mesh is asked well past the ray, as for walls

// b defaults to -1, which matches no filter value, so a one-argument call tests a alone.
bool filterAllows(int filter, int a, int b = -1) { return filter == a || filter == b; }
// Any axis lock being on makes both picks and rectangles return at once.
bool locked(const EditorLevel& level) { return level.axisLockX || level.axisLockY || level.axisLockZ; }

// The walk of one pick: the nearest counting object so far.
struct PickWalk {
    Vector3 start, end;
    float best = kNoHit;
    GameBase* result = nullptr;
    bool changed = false;

    // The test is strict, so a miss reported as 0 is never taken, and on a tie the earlier offer
    // keeps the place. For example, with best at 12, an offer of 12 is refused and an offer of
    // 11.9 wins. changed is set only when the offer is accepted.
    bool offer(GameBase* object, float t, bool marksChange = false) {
        if (!(t > 0.0f && t < best)) return false;
        best = t;
        result = object;
        if (marksChange) changed = true;
        return true;
    }
    // box tests the object's own bounds; boxAt tests the same bounds around a given centre, for
    // markers stored as offsets.
    float box(const GameBase& object) const { return object.segmentHitsBox(start, end); }
    float boxAt(const Vector3& centre, const GameBase& object) const {
        return segmentHitsBoxAt(centre, object.boundsMin, object.boundsMax, start, end);
    }
};

// The toggle that ends every pick, and the gizmo's new place.
void finishPick(EditorLevel& level, const PickWalk& walk) {
    // pickChanged is only ever raised here, never cleared.
    level.pickResult = walk.result;
    if (walk.changed) level.pickChanged = 1;
    GameBase* picked = walk.result;
    if (picked == nullptr) {
        // Empty space: nothing stays selected (Shift keeps the list).
        level.selected = nullptr;
        level.pickChanged = 1;
    } else if (level.isSelected(picked) || picked == level.previousSelected) {
        std::erase(level.selection, picked);
        if (level.selected == picked) level.selected = nullptr;
    } else {
        level.selection.push_back(picked);
        level.selected = picked;
        level.pickChanged = 1;
    }
    // The origin is recentred before previousSelected is recorded, so it reflects the selection
    // after the toggle.
    centreDragOrigin(level);
    level.previousSelected = level.selected;
}

template <typename Object>
void offerBoxes(PickWalk& walk, const std::vector<std::unique_ptr<Object>>& list, bool marksChange = false) {
    for (const auto& object : list) walk.offer(object.get(), walk.box(*object), marksChange);
}

// The corners of an object's box at its position, in the window.
template <typename Accept>
bool anyCornerInside(const GameBase& object, const EditorLevel& level, const EditorView& view, Accept accept) {
    // min and max normalise the rectangle, so a drag in any direction gives the same area.
    const float x0 = std::min(level.pressPosition.x, level.dragPosition.x);
    const float x1 = std::max(level.pressPosition.x, level.dragPosition.x);
    const float y0 = std::min(level.pressPosition.y, level.dragPosition.y);
    const float y1 = std::max(level.pressPosition.y, level.dragPosition.y);
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose min or max on each axis. For example, i = 5 (binary 101) takes max
        // x, min y and max z.
        const Vector3 corner = object.position + Vector3{(i & 1) ? object.boundsMax.x : object.boundsMin.x,
                                                         (i & 2) ? object.boundsMax.y : object.boundsMin.y,
                                                         (i & 4) ? object.boundsMax.z : object.boundsMin.z};
        Vector3 w;
        // Corners that fail to project are skipped. The strict bounds mean a corner exactly on the
        // rectangle's edge does not count.
        if (!view.project(corner, w)) continue;
        if (w.x > x0 && w.x < x1 && w.y > y0 && w.y < y1 && accept(corner)) return true;
    }
    return false;
}

// Both sides must exceed the threshold, so a drag of 100 by 3 pixels selects nothing and leaves
// the selection as it was.
bool rectangleStarts(const EditorLevel& level) {
    return std::fabs(level.pressPosition.x - level.dragPosition.x) > kRectangleThreshold &&
           std::fabs(level.pressPosition.y - level.dragPosition.y) > kRectangleThreshold && !locked(level);
}

// selected ends on the last object taken.
void takeIntoRectangle(EditorLevel& level, GameBase* object) {
    level.selection.push_back(object);
    level.selected = object;
}

// dx' of the selection drag: integer steps, cut toward zero.
int selectionStep(int d, bool doubled, bool eighth) {
    if (doubled) return static_cast<int>(std::trunc(2.0f * static_cast<float>(d)));
    if (eighth) return static_cast<int>(std::trunc(static_cast<float>(d) / 8.0f));
    return static_cast<int>(std::trunc(static_cast<float>(d) / 2.0f));
}

void dragEach(EditorLevel& level, int kind, int dx, int dy, bool space) {
    // A drag may change the list (never today), so walk a copy.
    const std::vector<GameBase*> objects = level.selection;
    for (GameBase* object : objects) {
        // dragSelected acts on selected, so each object is made the selected one before its turn.
        level.selected = object;
        level.dragSelected(kind, dx, dy, space);
    }
    centreDragOrigin(level);
}

}  // namespace

float platformHitDistance(const Platform& platform, const Vector3& start, const Vector3& end) {
    // The cheap box test rejects most misses before the mesh is searched. The mesh is queried in a
    // frame only shifted by the platform's position, and the hit is shifted back so the distance
    // is measured in the world.
    if (!(platform.segmentHitsBox(start, end) > 0.0f)) return 0.0f;
    const auto hit = platform.collisionMesh.findNearestHit(start - platform.position, (end - start) * kMeshReach);
    if (!hit) return 0.0f;
    return length(hit->position + platform.position - start);
}

float shipPickDistance(const Ship& ship, const Vector3& start, const Vector3& end) {
    // In the ship's frame its box sits around the origin, unturned.
    const Vector3 a = ship.worldToModel(start - ship.position);
    const Vector3 b = ship.worldToModel(end - ship.position);
    if (!(segmentHitsBoxAt({}, ship.boundsMin, ship.boundsMax, a, b) > 0.0f) || ship.model == nullptr) return 0.0f;
    const auto hit = ship.model->findFirstHit(a, (b - a) * kMeshReach);
    return hit ? length(hit->position - a) : 0.0f;
}

void pickAt(ShipInterior& level, const Vector3& start, const Vector3& end, bool shift) {
    if (locked(level)) return;
    PickWalk walk{start, end};
    // Without Shift, a click replaces the selection. With Shift, the toggle in finishPick adds the
    // object or removes it.
    if (!shift) level.selection.clear();
    const int f = level.pickFilter;
    if (filterAllows(f, PickAll, PickPlatformsOrShips))
        for (const auto& p : level.platforms) walk.offer(p.get(), platformHitDistance(*p, start, end));
    // Among the interior's kinds, only lights mark the pick as changed.
    if (filterAllows(f, PickAll, PickLightsOrTriggers)) offerBoxes(walk, level.lights, true);
    if (filterAllows(f, PickAll, PickBlooms)) offerBoxes(walk, level.blooms);
    if (filterAllows(f, PickAll, PickPickUps)) offerBoxes(walk, level.pickUps);
    for (const auto& enemy : level.enemies) {
        if (filterAllows(f, PickAll, PickEnemies)) walk.offer(enemy.get(), enemy->segmentHit(start, end));
        if (!filterAllows(f, PickAll, PickMarkers)) continue;
        // Its mounts sit in its own frame: tested where they are drawn.
        for (const auto* mounts : {&enemy->guns, &enemy->exhausts})
            for (const auto& m : *mounts)
                walk.offer(m.get(), walk.boxAt(enemy->position + enemy->toWorld(m->offset), *m));
    }
    if (filterAllows(f, PickAll, PickMarkers)) {
        walk.offer(&level.pilotMarker, walk.box(level.pilotMarker));
        walk.offer(&level.exitMarker, walk.box(level.exitMarker));
    }
    finishPick(level, walk);
}

void pickAt(SolarSystem& level, const Vector3& start, const Vector3& end, bool shift) {
    if (locked(level)) return;
    PickWalk walk{start, end};
    if (!shift) level.selection.clear();
    const int f = level.pickFilter;
    // The ship loop is entered for markers too. Inside it, the hull is offered only under All or
    // Ships, and the mounts only under All or Markers.
    if (filterAllows(f, PickAll, PickPlatformsOrShips) || f == PickMarkers) {
        for (const auto& ship : level.ships) {
            if (filterAllows(f, PickAll, PickPlatformsOrShips))
                walk.offer(ship.get(), shipPickDistance(*ship, start, end), true);
            if (!filterAllows(f, PickAll, PickMarkers)) continue;
            for (auto* markers : {&ship->berths, &ship->guns, &ship->exhausts})
                for (LevelMarker& m : *markers) walk.offer(&m, walk.boxAt(ship->localToWorld(m.offset), m));
        }
    }
    if (filterAllows(f, PickAll, PickPlatformsOrShips))
        for (const auto& b : level.billboards) walk.offer(b.get(), shipPickDistance(*b, start, end), true);
    // Planets, nebulae, nodes, lights and the sun can be picked only with the All filter.
    if (f == PickAll) {
        offerBoxes(walk, level.planets, true);
        offerBoxes(walk, level.nebulae, true);
        for (const auto& node : level.nodes) {
            // A node wins over anything nearer that came before it.
            const float t = walk.box(*node);
            // Nodes bypass offer. Any hit node becomes the result whatever its distance, and best
            // drops to its distance, so only nearer objects offered later can still replace it.
            // With Shift, the node starts a link and is not picked, but changed is still set.
            if (!(t > 0.0f)) continue;
            walk.changed = true;
            if (shift) {
                level.linkStart = node.get();
                continue;
            }
            level.linkStart = nullptr;
            level.linkEnd = node.get();
            walk.best = t;
            walk.result = node.get();
        }
        offerBoxes(walk, level.lights, true);
        walk.offer(&level.sun, walk.box(level.sun));
    }
    if (filterAllows(f, PickAll, PickLightsOrTriggers)) offerBoxes(walk, level.triggers, true);
    // A ship's mount keeps its place as an offset in the ship's frame; its
    // home is where it is now, so the gizmo stands on it and a drag moves
    // the offset by as much.
    const EditedObject picked = findEdited(level, walk.result);
    if (isShipMarker(picked.kind)) {
        auto* mount = static_cast<LevelMarker*>(walk.result);
        mount->position = mount->homePosition = picked.ownerShip->localToWorld(mount->offset);
    }
    finishPick(level, walk);
}

void selectInRectangle(ShipInterior& level, const EditorView& view, bool shift) {
    if (!rectangleStarts(level)) return;
    // The rectangle replaces the selection whether or not Shift is held; here Shift only adds the
    // hiding test.
    level.selection.clear();
    level.selected = nullptr;
    const Vector3 eye = view.eye();
    const auto inside = [&](GameBase& object) {
        // Behind the eye nothing counts, even where the projection folds it back.
        if (dot(object.homePosition - eye, view.forward()) < 0.0f) return false;
        return anyCornerInside(object, level, view, [&](const Vector3& corner) {
            if (!shift) return true;
            const float reach = length(corner - eye);
            for (const auto& p : level.platforms) {
                const float t = platformHitDistance(*p, eye, corner);
                // The test runs from the eye to the corner, so a platform hit nearer than the
                // corner hides that corner. Other corners of the same object can still qualify.
                if (t > 0.0f && t < reach) return false;  // behind a platform
            }
            return true;
        });
    };
    const int f = level.pickFilter;
    // A generic lambda serves every list; it skips a list the filter excludes.
    const auto take = [&](auto& list, int filter) {
        if (!filterAllows(f, PickAll, filter)) return;
        for (const auto& object : list)
            if (inside(*object)) takeIntoRectangle(level, object.get());
    };
    take(level.platforms, PickPlatformsOrShips);
    take(level.lights, PickLightsOrTriggers);
    take(level.blooms, PickBlooms);
    take(level.pickUps, PickPickUps);
    take(level.enemies, PickEnemies);
    if (filterAllows(f, PickAll, PickMarkers))
        for (GameBase* marker : {&level.pilotMarker, &level.exitMarker})
            if (inside(*marker)) takeIntoRectangle(level, marker);
    centreDragOrigin(level);
}

void selectInRectangle(SolarSystem& level, const EditorView& view) {
    if (!rectangleStarts(level)) return;
    level.selection.clear();
    level.selected = nullptr;
    // The filter is checked only for Ships, so under any other filter except All the rectangle
    // clears the selection and takes nothing.
    if (filterAllows(level.pickFilter, PickAll, PickPlatformsOrShips))
        for (const auto& ship : level.ships)
            if (!ship->isTurret && anyCornerInside(*ship, level, view, [](const Vector3&) { return true; }))
                takeIntoRectangle(level, ship.get());
    centreDragOrigin(level);
}

// For example, homes (0, 0, 0) and (4, 2, 0) give (2, 1, 0). An empty selection puts the gizmo at
// the origin rather than dividing by zero.
void centreDragOrigin(EditorLevel& level) {
    Vector3 sum;
    for (const GameBase* object : level.selection) sum += object->homePosition;
    level.dragOrigin = level.selection.empty() ? Vector3{} : sum / static_cast<float>(level.selection.size());
}

void dragSelection(SolarSystem& level, int kind, int dx, int dy, const EditorHeld& held) {
    // Shift doubles the step only in a solar system; the interior passes false. Space both shrinks
    // the step and goes on to dragSelected.
    dragEach(level, kind, selectionStep(dx, held.shift, held.space), selectionStep(dy, held.shift, held.space),
             held.space);
}

void dragSelection(ShipInterior& level, int kind, int dx, int dy, const EditorHeld& held) {
    dragEach(level, kind, selectionStep(dx, false, held.space), selectionStep(dy, false, held.space), held.space);
}
