#pragma once
// A weapon carried on foot: the player's three hand weapons and every gun of
// an interior enemy. It fires glowing projectiles from a ring of 20; a
// projectile does not test the walls in flight, it bursts once it has flown
// the distance to the wall measured when it left.
#include <array>
#include <string>

#include "math/Vector3.h"

class playerBase;
class ObjModel;

struct Projectile {
    Vector3 position;
    Vector3 velocity;
    bool active = false;
    float flicker = 0.0f;       // 0..1, the brightness swing of a sprite bolt
    bool flickerRising = false;
    float range = 0.0f;         // distance to the wall hit, measured at firing
    float travelled = 0.0f;
    bool exploded = false;
    int explodeTimer = 0;       // 0..30 while the burst shows
    Vector3 impactPoint;        // where the aim line met the wall
};

struct HandWeapon {
    static constexpr int kProjectiles = 20;

    std::array<Projectile, kProjectiles> projectiles{};
    std::string viewModelPath;            // empty: no view model (enemy guns)
    Vector3 handOffset{5.0f, -7.0f, -25.0f};
    Vector3 viewOffset, viewOffsetTarget;  // lowering, raising and recoil
    Vector3 viewRotation;                  // degrees, about Z then Y
    bool mirrored = false;
    float bobAngle = 0.0f;
    float shakeAmount = 0.02f;
    float projectileSpeed = 3.0f;
    int projectileCount = kProjectiles;
    int nextProjectile = 0;
    int cooldown = 0;  // ready below 0
    int fireInterval = 3;
    float ammo = 100.0f;
    int maxAmmo = 100;
    bool regenerates = false;
    bool owned = false;
    int soundEntry = 0;
    bool semiAutomatic = false;
    bool triggerHeld = false;
    int spriteStyle = 1;  // 1: round sprites of two textures, 0: streaks
    Vector3 streakSize;   // y: width, z: length of a streak
    Vector3 glowSize{0.5f, 0.0f, 0.5f};
    std::string boltTexture, boltTexture2, impactTexture, flashTexture;
    std::string beamTexture = "Textures/gradient.png";
    bool hasFlash = false;
    Vector3 flashOffset{0.0f, 0.0f, -20.0f};
    float flashSize = 0.25f;
    int flashTimer = 0;
    Vector3 flashPosition;
    const playerBase* viewer = nullptr;  // streaks turn towards this body
};

// Puts a projectile in flight from position along dir (a unit vector) that
// bursts at impactPoint after range units. The cooldown restarts even when
// the weapon is out of ammunition. True when a projectile left.
bool fireFrom(HandWeapon& weapon, const Vector3& position, const Vector3& dir, float range,
              const Vector3& impactPoint);

// One tick: view-model easing, projectile flight, cooldown, regeneration.
void weaponTick(HandWeapon& weapon);

// Tests the weapon's projectiles in flight against an actor; the first one
// that hits bursts on it. At most one hit per call.
bool hitActor(HandWeapon& weapon, playerBase& actor);

// ammo += amount, never above maxAmmo.
void addAmmo(HandWeapon& weapon, float amount);
