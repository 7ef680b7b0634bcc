/*
 * Builds the body's three hand weapons from fixed settings, fires the one in hand, and runs a
 * weapon switch as a lower-then-raise sequence. selectHandWeapon sets the held weapon's
 * viewOffsetTarget to kWeaponLowered and records the choice in switchingTo. animateHandWeapons,
 * run each body tick, lets weaponTick move every weapon and eases the sway back. Once the held
 * weapon's actual viewOffset has sunk far enough, it swaps currentWeapon and starts the new one
 * rising. fireHandWeapon reads the current weapon's cooldown and triggerHeld, which holdTrigger
 * sets after the fire call each tick.
 */
#include "interior/PlayerHandWeapons.h"

#include "interior/Body.h"
#include "interior/InteriorSight.h"
#include "interior/ShipInterior.h"

namespace {

constexpr float kAimReach = 400.0f;     // the aim line measured for the wall
constexpr int kRecoilTicks = 6;
constexpr float kSwayEasing = 1.2f;
constexpr float kLoweringStarted = -11.0f;  // a weapon below this is already going down
constexpr float kLoweredEnough = -11.5f;    // out of view: the next one may rise

// The starting weapon: marked owned, semi-automatic, with 20 regenerating rounds and a mirrored
// view model.
HandWeapon laserPistol() {
    HandWeapon w;
    w.viewModelPath = "Models/laserpistol.obj";
    w.boltTexture = "Textures/laserbolts.png";
    w.impactTexture = "Textures/laserExplosion.png";
    w.flashTexture = "Textures/pistolflashblend2.png";
    w.spriteStyle = 0;
    w.streakSize = {0.1f, 0.1f, 1.0f};
    w.glowSize = {2.5f, 0.0f, 1.5f};
    w.projectileSpeed = 3.0f;
    w.fireInterval = 8;
    w.ammo = 20.0f;
    w.maxAmmo = 20;
    w.regenerates = true;
    w.owned = true;
    w.semiAutomatic = true;
    w.soundEntry = 15;  // "Sounds/plasmaGun.ogg"
    w.handOffset = {5.0f, -8.0f, -18.0f};
    w.mirrored = true;
    w.flashOffset = {0.5f, 1.0f, -10.0f};
    w.flashSize = 0.1f;
    w.shakeAmount = 0.02f;
    return w;
}

// Begins with no ammo and a cap of 200; unlike the pistol it is neither marked owned nor
// regenerating here, and it has a second bolt texture and sprite style 1.
HandWeapon plasmaGun() {
    HandWeapon w;
    w.viewModelPath = "Models/plasmagun.obj";
    w.boltTexture = "Textures/plball_01.png";
    w.boltTexture2 = "Textures/plball_02.png";
    w.impactTexture = "Textures/laserExplosion.png";
    w.flashTexture = "Textures/plasmamuzzleflashblend2.png";
    w.spriteStyle = 1;
    w.glowSize = {0.5f, 0.0f, 0.5f};
    w.projectileSpeed = 3.0f;
    w.fireInterval = 3;
    w.ammo = 0.0f;
    w.maxAmmo = 200;
    w.soundEntry = 15;
    w.handOffset = {5.0f, -10.0f, -25.0f};
    w.viewRotation = {0.0f, 180.0f, 0.0f};
    w.flashOffset = {0.5f, 0.0f, -16.0f};
    w.flashSize = 0.15f;
    w.shakeAmount = 0.02f;
    return w;
}

// The plasma gun's rate and capacity, but with a faster projectile (5 against 3), sound entry 14
// and a stronger shake.
HandWeapon chainGun() {
    HandWeapon w;
    w.viewModelPath = "Models/chaingun.obj";
    w.boltTexture = "Textures/bullet.png";
    w.impactTexture = "Textures/muzzleflashblend.png";
    w.flashTexture = "Textures/muzzleflashblend2.png";
    w.spriteStyle = 0;
    w.streakSize = {0.1f, 0.07f, 1.0f};
    w.glowSize = {2.5f, 0.0f, 1.5f};
    w.projectileSpeed = 5.0f;
    w.fireInterval = 3;
    w.ammo = 0.0f;
    w.maxAmmo = 200;
    w.soundEntry = 14;  // "Sounds/gun_38special_01.ogg"
    w.handOffset = {5.0f, -7.0f, -22.0f};
    w.viewRotation = {0.0f, 180.0f, 180.0f};
    w.flashOffset = {0.0f, 0.0f, -10.0f};
    w.flashSize = 0.1f;
    w.shakeAmount = 0.03f;
    return w;
}

// Indexes by currentWeapon with no check, so every caller relies on it staying 0..2.
HandWeapon& current(Body& body) { return body.handWeapons[static_cast<size_t>(body.currentWeapon)]; }

}  // namespace

void initHandWeapons(Body& body) {
    // The order must match kPistol 0, kPlasmaGun 1 and kChainGun 2, since the constants index this
    // array.
    body.handWeapons = {laserPistol(), plasmaGun(), chainGun()};
    for (HandWeapon& w : body.handWeapons) {
        w.hasFlash = !w.flashTexture.empty();
        // Streaks turn towards the eye that watches them: the player's own.
        w.viewer = &body;
    }
    body.currentWeapon = kPistol;
    body.switchingTo = -1;
    // The view shake follows the weapon in hand, and animateHandWeapons changes it on each switch.
    body.weaponShake = body.handWeapons[kPistol].shakeAmount;
}

HandShot fireHandWeapon(Body& body, const PlatformList& platforms) {
    HandShot shot;
    // A dead body's weapon has sunk out of view; it shoots no more.
    if (body.dead()) return shot;
    HandWeapon& weapon = current(body);
    const bool freshPress = weapon.semiAutomatic && !weapon.triggerHeld;
    // A cooldown of 0 or more means the weapon is not ready. Only a fresh press of a
    // semi-automatic weapon gets past a running cooldown here.
    if (weapon.cooldown >= 0 && !freshPress) return shot;
    const Vector3 dir = body.lookDirection();
    // The aim line is measured up to 400 units, so fireFrom gets where the projectile should
    // burst.
    const WallHit wall = wallDistance(platforms, body.position, body.position + dir * kAimReach);
    shot.fired = fireFrom(weapon, body.position, dir, wall.distance, wall.impactPoint);
    // When fireFrom reports no projectile, there is no recoil and no sound.
    if (!shot.fired) return shot;
    body.recoilCounter = kRecoilTicks;
    shot.soundEntry = weapon.soundEntry;
    shot.position = body.position;
    return shot;
}

void holdTrigger(Body& body, bool held) { current(body).triggerHeld = held; }

int selectHandWeapon(Body& body, int n) {
    // n is 1-based from the keys: 1 picks index 0. Anything outside 1..3 is ignored.
    if (n < 1 || n > static_cast<int>(body.handWeapons.size())) return -1;
    const int chosen = n - 1;
    // The pistol is the only weapon this code marks owned. Choosing the weapon already in hand
    // changes nothing.
    if (!body.handWeapons[static_cast<size_t>(chosen)].owned || chosen == body.currentWeapon) return -1;
    HandWeapon& inHand = current(body);
    // A target y above -11 means the held weapon is still meant to be up (its target 0), not
    // already sent to kWeaponLowered's -12.
    if (inHand.viewOffsetTarget.y > kLoweringStarted) {
        inHand.viewOffsetTarget = kWeaponLowered;
        body.switchingTo = chosen;
    } else if (body.switchingTo >= 0) {
        // Already on its way down for another switch: the newest choice rises.
        body.switchingTo = chosen;
    }
    return body.handWeapons[static_cast<size_t>(chosen)].soundEntry;
}

void animateHandWeapons(Body& body) {
    for (HandWeapon& w : body.handWeapons) weaponTick(w);
    body.weaponMotion.swayX = approach(body.weaponMotion.swayX, 0.0f, kSwayEasing);
    body.weaponMotion.swayY = approach(body.weaponMotion.swayY, 0.0f, kSwayEasing);
    // The switch waits for the real offset, not the target: with a lowered y of -12, it completes
    // once viewOffset.y has eased below -11.5.
    if (body.switchingTo < 0 || current(body).viewOffset.y >= kLoweredEnough) return;
    body.currentWeapon = body.switchingTo;
    body.switchingTo = -1;
    HandWeapon& raised = current(body);
    // The new weapon starts at the lowered pose with target 0, so it rises into view over the
    // following ticks.
    raised.viewOffset = kWeaponLowered;
    raised.viewOffsetTarget = {};
    body.weaponShake = raised.shakeAmount;
}

void cacheHandWeaponModels(ShipInterior& interior, const Body& body) {
    // Weapons with an empty model path are skipped. Each other path is asked for once.
    for (const HandWeapon& weapon : body.handWeapons)
        if (!weapon.viewModelPath.empty()) interior.modelCache.get(weapon.viewModelPath);
}
