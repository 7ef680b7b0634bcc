/*
 * Edits the objects of a ShipInterior. The selected object is resolved through findEdited into a
 * kind and a pointer. Duplicates are built through the level's add factories and then given the
 * source's fields. Deletion removes the object from its owning list and then from the level's
 * bookkeeping and the copy list. The whole-level operations rewrite coordinates and then rebuild
 * collision and the overall box.
 */
#include "editor/InteriorEditing.h"

#include <algorithm>
#include <utility>

#include "editor/EditedObject.h"
#include "editor/EditorPick.h"
#include "interior/Enemy.h"
#include "interior/ShipInterior.h"
#include "render/ObjModel.h"

namespace {

Platform* duplicatePlatform(ShipInterior& level, const Platform& source) {
    // A selected platform would only change where a light goes; platforms
    // are placed by their own position.
    Platform* copy = level.addPlatform(source.modelIndex + 1, source.scale, source.rotation);
    // When the level makes no platform, nothing is copied and the caller sees false.
    if (copy == nullptr) return nullptr;
    copy->setPosition(source.position);
    copy->texScaleU = source.texScaleU;
    copy->texScaleV = source.texScaleV;
    copy->special = source.special;
    copy->visible = source.visible;
    // The copy joins the panel list only when the source is in it, matched by pointer.
    if (std::find(level.panels.begin(), level.panels.end(), &source) != level.panels.end())
        level.panels.push_back(copy);
    return copy;
}

void duplicateLight(ShipInterior& level, const Light& source) {
    // addLight(1) is cast to Light and addLight(2) to lightBloom; the number passed is what
    // decides the kind.
    auto* copy = static_cast<Light*>(level.addLight(1));
    copy->setPosition(source.position);
    copy->radius = source.radius;
    copy->colour = source.colour;
    copy->endRadius = source.endRadius;
    copy->startRadius = source.startRadius;
    copy->lightType = source.lightType;
    copy->setTimer(source.timer);  // the period follows, as for a loaded light
}

void duplicateBloom(ShipInterior& level, const lightBloom& source) {
    auto* copy = static_cast<lightBloom*>(level.addLight(2));
    copy->setPosition(source.position);
    copy->radius = source.radius;
    copy->intensity = source.intensity;
    copy->colour = source.colour;
}

bool duplicateEnemy(ShipInterior& level, const Enemy& source) {
    // A failed enemy creation stops the duplicate; the position is still set again after creation.
    Enemy* copy = level.addEnemy(source.sourcePath, source.position, source.turretSide);
    if (copy == nullptr) return false;
    copy->setPosition(source.position);
    copy->isTurret = source.isTurret;
    copy->setTarget(source.target);
    return true;
}

void duplicatePickUp(ShipInterior& level, const pickUp& source) {
    pickUp* copy = level.addPickUp(source.modelPath);
    copy->boundsMax = source.boundsMax;
    copy->boundsMin = source.boundsMin;
    copy->itemType = source.itemType;
    copy->rotation = source.rotation;
    copy->scale = source.scale;
    copy->rotating = source.rotating;
    copy->keyItem = source.keyItem;
    copy->setPosition(source.position);
    copy->itemName = source.itemName;
}

template <typename List>
void eraseOwned(List& list, const GameBase* object) {
    // The object is matched by the owned pointer's address; every element holding that address is
    // removed.
    std::erase_if(list, [&](const auto& owned) { return owned.get() == object; });
}

}  // namespace

// Only the pointers are copied, so later edits to the sources show up in the next paste.
void copySelection(ShipInterior& level) { level.copyList = level.selection; }

// level.selected is reused as the cursor for each duplicate. An empty copy list leaves an empty
// selection, but the drag origin is still re-centred.
void pasteSelection(ShipInterior& level) {
    level.selection.clear();
    for (GameBase* source : level.copyList) {
        level.selected = source;
        duplicateSelected(level);
    }
    level.selection = level.copyList;
    centreDragOrigin(level);
}

bool duplicateSelected(ShipInterior& level) {
    // Objects that findEdited cannot resolve reach the default case and duplicate nothing.
    const EditedObject edited = findEdited(level, level.selected);
    switch (edited.kind) {
        case EditedKind::Platform:
            return duplicatePlatform(level, *static_cast<Platform*>(edited.object)) != nullptr;
        case EditedKind::Light: duplicateLight(level, *static_cast<Light*>(edited.object)); return true;
        case EditedKind::Bloom: duplicateBloom(level, *static_cast<lightBloom*>(edited.object)); return true;
        case EditedKind::EnemyGun: {
            // The gun is copied by value before addGun adds to the same list. Afterwards nothing
            // is selected, so a marker copy leaves level.selected null.
            const LevelMarker source = *edited.ownerEnemy->guns[static_cast<size_t>(edited.index)];
            edited.ownerEnemy->addGun(source.position, source.scale, source.texturePath);
            level.selected = nullptr;
            return true;
        }
        case EditedKind::EnemyExhaust: {
            const LevelMarker source = *edited.ownerEnemy->exhausts[static_cast<size_t>(edited.index)];
            edited.ownerEnemy->addExhaust(source.position, source.scale, source.rotation);
            level.selected = nullptr;
            return true;
        }
        case EditedKind::Enemy: return duplicateEnemy(level, *static_cast<Enemy*>(edited.object));
        case EditedKind::PickUp: duplicatePickUp(level, *static_cast<pickUp*>(edited.object)); return true;
        default: return false;
    }
}

bool deleteSelected(ShipInterior& level) {
    const EditedObject edited = findEdited(level, level.selected);
    GameBase* object = edited.object;
    switch (edited.kind) {
        case EditedKind::Light:
            level.removeLight(static_cast<Light*>(object));  // lowers lightCount
            break;
        case EditedKind::Platform:
            // The raw pointer is dropped from the panels before the owning list releases the
            // object. The overall box is then recomputed without it.
            std::erase(level.panels, object);
            eraseOwned(level.platforms, object);
            level.computeOverallBox();
            break;
        case EditedKind::Bloom: eraseOwned(level.blooms, object); break;
        case EditedKind::Enemy: eraseOwned(level.enemies, object); break;
        case EditedKind::PickUp: eraseOwned(level.pickUps, object); break;
        default: return false;  // markers are part of the interior
    }
    // The level and the copy list both forget the pointer, so a later paste cannot duplicate a
    // removed object.
    level.forgetObject(object);
    std::erase(level.copyList, object);
    return true;
}

void swapInteriorAxes(ShipInterior& level) {
    // Each slot owns its model, so no model is swapped twice.
    for (ObjModel* model : level.modelTable) {
        if (model == nullptr) continue;
        for (Vector3& p : model->positions) std::swap(p.x, p.z);
        // The planes are recomputed from the swapped vertices so they match the new geometry.
        model->computePlanes();
    }
    const auto swapXZ = [](Vector3& v) { std::swap(v.x, v.z); };
    // Position, home position and bounds are all swapped, so a reset to home and the collision
    // agree with the swapped place.
    for (const auto& p : level.platforms) {
        swapXZ(p->position);
        swapXZ(p->homePosition);
        swapXZ(p->boundsMin);
        swapXZ(p->boundsMax);
        p->rebuildCollision();
    }
    // The seat and exit markers are visited by address, so the swap changes the level's own
    // members.
    for (GameBase* marker : {&level.pilotMarker, &level.exitMarker}) {
        swapXZ(marker->position);
        swapXZ(marker->homePosition);
    }
    level.computeOverallBox();
}

// With factor 2, a platform at (1, 0, 3) with scale 1 moves to (2, 0, 6) with scale 2. The markers
// only move.
void scaleInterior(ShipInterior& level, float factor) {
    for (const auto& p : level.platforms) {
        p->scale *= factor;
        p->setPosition(p->position * factor);
        // Brought up to date at once rather than at the next load.
        p->rebuildCollision();
    }
    for (GameBase* marker : {&level.pilotMarker, &level.exitMarker}) marker->setPosition(marker->position * factor);
    level.computeOverallBox();
}

void refitSelectedPlatform(ShipInterior& level) {
    // Nothing happens when no platform is selected.
    if (Platform* platform = level.selectedPlatform()) {
        platform->rebuildCollision();
        level.computeOverallBox();
    }
}
