/*
 * Finds door platforms by their model name and drives their slide. doorTicks is both the state and
 * the progress: 0 is shut, 1 to 29 is rising, 30 is open. updateDoors starts a shut door only when
 * a living body with a key is within reach. After that it raises the door one step per tick on its
 * own until it is fully open.
 */
#include "interior/InteriorDoors.h"

#include "interior/Body.h"
#include "interior/ShipInterior.h"

namespace {
constexpr float kDoorEyeHeight = 2.5f;  // a standing body's eye over the sill
}  // namespace

bool isDoor(const ShipInterior& interior, const Platform& platform) {
    const int index = platform.modelIndex;
    // The index is range-checked before the model name is read.
    return index >= 0 && index < interior.modelCount && interior.modelNames[size_t(index)] == kDoorModel;
}

bool doorShut(const Platform& door) { return door.doorTicks == 0; }

bool carriesKey(const Body& body) {
    for (const InventoryItem& item : body.inventory)
        if (item.key) return true;
    return false;
}

bool atDoor(const Platform& door, const Vector3& bodyPosition) {
    // Measured from where the door stood shut, so a rising door stays "here".
    const float risen = kDoorLift * door.scale.y * float(door.doorTicks) / float(kDoorOpeningTicks);
    const Vector3 middle = door.position + Vector3{0.0f, kDoorEyeHeight - risen, 0.0f};
    return length(bodyPosition - middle) < kDoorReach;
}

const Platform* shutDoorNear(const ShipInterior& interior, const Vector3& bodyPosition) {
    for (const auto& platform : interior.platforms)
        if (doorShut(*platform) && isDoor(interior, *platform) && atDoor(*platform, bodyPosition))
            return platform.get();
    return nullptr;
}

int updateDoors(ShipInterior& interior, const Body& body) {
    int started = 0;
    const bool key = carriesKey(body) && !body.dead();
    for (const auto& owned : interior.platforms) {
        Platform& door = *owned;
        // Open doors are skipped. An opening door keeps rising whatever the body does from then
        // on.
        if (door.doorTicks >= kDoorOpeningTicks || !isDoor(interior, door)) continue;
        if (doorShut(door)) {
            if (!key || !atDoor(door, body.position)) continue;
            ++started;
        }
        ++door.doorTicks;
        // After 30 steps the total rise is kDoorLift × scale.y, which matches the risen value in
        // atDoor.
        door.position.y += kDoorLift * door.scale.y / float(kDoorOpeningTicks);
    }
    return started;
}
