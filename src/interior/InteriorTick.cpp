/*
 * Runs one tick of the interior the player is in. It chooses the nearest lights, then lets the
 * enemies act unless the editor is open, then moves the player's body, either seated or walking. A
 * walking body also collects every pick-up it touches, and outside the editor the doors are
 * updated afterwards. Last, the lights animate and panelTicks counts down. The counts of taken
 * pick-ups and opened doors go back in the result so the caller can play their sounds.
 */
#include "interior/InteriorTick.h"

#include <algorithm>
#include <cmath>

#include "interior/Body.h"
#include "interior/BodyTick.h"
#include "interior/InteriorDoors.h"
#include "interior/PlayerHandWeapons.h"

namespace {

// Added to rotation.y on every tick while a rotating pick-up still lies uncollected.
constexpr float kPickUpTurn = 5.0f;  // degrees per tick
constexpr int kFullHealth = 100;
constexpr int kHealthPack = 50;
constexpr float kAmmoPack = 20.0f;

// The values stored in pickUp::itemType; a type not listed here falls to takePickUp's default and
// is taken with no effect.
enum PickUpType : int {
    ItemPickUp = 1,
    PlasmaAmmo = 2,
    PlasmaGun = 3,
    HealthPack = 4,
    ChainAmmo = 5,
    ChainGun = 6,
    BombSite = 7,
    PlacedBomb = 8,
};

// The editor lights the scene from its own camera.
void chooseInteriorLights(ShipInterior& interior, const Body& player, bool editorActive) {
    // When the interior has no more lights than EditorLevel::kNearestLights, no choice is made and
    // the lights stay as they are.
    if (interior.lights.size() <= static_cast<size_t>(EditorLevel::kNearestLights)) return;
    if (!editorActive) {
        interior.chooseNearestLights(player.eyePosition, player.lookDirection());
        return;
    }
    const float yaw = interior.cameraYaw, pitch = interior.cameraPitch;
    // A unit look vector from the editor camera's angles: yaw 0 and pitch 0 give (0, 0, 1), and
    // pitch 90 degrees in radians gives (0, 1, 0).
    const Vector3 look{std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch)};
    interior.chooseNearestLights(interior.cameraEye, look);
}

// Ammunition, and a gun that comes with its own, lie there while the gun is full.
bool takeAmmo(HandWeapon& weapon, bool givesGun) {
    // A full weapon refuses the pick-up, so a gun pick-up met at full ammo stays and grants
    // nothing, and owned is left unchanged. For example, ammo 100 with maxAmmo 100 returns false.
    if (weapon.ammo >= static_cast<float>(weapon.maxAmmo)) return false;
    if (givesGun) weapon.owned = true;
    addAmmo(weapon, kAmmoPack);
    return true;
}

int updatePickUps(ShipInterior& interior, Body& player) {
    int taken = 0;
    // Collected items are skipped entirely, so they also stop turning.
    for (auto& owned : interior.pickUps) {
        pickUp& item = *owned;
        if (item.collected) continue;
        // The turn comes before the touch test, so every uncollected rotating item turns each
        // tick, whether or not it is touched.
        if (item.rotating) item.rotation.y += kPickUpTurn;
        // The item is marked collected and counted only when the boxes touch and takePickUp
        // accepts it; a refused item keeps lying and is tried again next tick.
        if (!pickUpTouches(item, player) || !takePickUp(item, player)) continue;
        item.collected = 1;
        ++taken;
    }
    return taken;
}

}  // namespace

bool pickUpTouches(const pickUp& item, const Body& body) {
    for (int axis = 0; axis < 3; ++axis) {
        // Two interval tests per axis in world space, using strict comparisons, so boxes whose
        // faces meet exactly still count as touching.
        if (body.position[axis] + body.boundsMax[axis] < item.position[axis] + item.boundsMin[axis]) return false;
        if (body.position[axis] + body.boundsMin[axis] > item.position[axis] + item.boundsMax[axis]) return false;
    }
    return true;
}

bool takePickUp(pickUp& item, Body& body) {
    switch (item.itemType) {
        case ItemPickUp:
            body.inventory.push_back({item.itemName, item.keyItem != 0});
            return true;
        case HealthPack:
            // A full body refuses the pack. Health 80 becomes min(130, 100) = 100.
            if (body.health >= kFullHealth) return false;
            body.health = std::min(body.health + kHealthPack, kFullHealth);
            body.damageFlashTicks = 0;
            return true;
        case PlasmaAmmo: return takeAmmo(body.handWeapons[kPlasmaGun], false);
        case PlasmaGun: return takeAmmo(body.handWeapons[kPlasmaGun], true);
        case ChainAmmo: return takeAmmo(body.handWeapons[kChainGun], false);
        case ChainGun: return takeAmmo(body.handWeapons[kChainGun], true);
        // Bombs are placed, not taken.
        case BombSite:
        case PlacedBomb: return false;
        // Unknown item types are consumed with no effect.
        default: return true;
    }
}

InteriorTickResult interiorTick(ShipInterior& interior, Body& player, bool editorActive, bool seated,
                                const EnemyRules& enemyRules) {
    InteriorTickResult result;
    chooseInteriorLights(interior, player, editorActive);
    // The enemies act before the body moves, and they write their sounds and hits into
    // result.enemies.
    if (!editorActive)
        updateEnemies(interior.enemies, player, interior.platforms, enemyRules.difficulty, result.enemies,
                      enemyRules.hurtPlayer);
    // A seated player collects no pick-ups.
    if (seated) {
        seatedBodyTick(player);
    } else {
        bodyTick(player, interior.platforms);
        result.pickUpsTaken = updatePickUps(interior, player);
    }
    // After the pick-ups, so a key taken at the door opens it the same tick.
    if (!editorActive) result.doorsOpened = updateDoors(interior, player);
    interior.animateLights();
    // Counts down once per tick; panelNeedsDrawing compares this value with drawnTicks, so a shop
    // panel in sight is redrawn on every tick.
    --interior.panelTicks;
    return result;
}
