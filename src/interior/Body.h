#pragma once
// The player on foot: a box that walks, jumps, falls, climbs ladders and
// stops at walls among the platforms of the interior it is in. position is
// the eye, 2.5 above the feet. Remote players walk as bodies of the same kind.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "interior/HandWeapon.h"
#include "world/PlayerBase.h"

// The hand weapon's share of the body's motion: the body writes these and
// the weapon's drawing reads them.
struct HandWeaponMotion {
    bool walking = false;
    float swayX = 0.0f, swayY = 0.0f;  // radians-ish, from turning and mouse look
    Vector3 offset;                    // recoil and the put-away pose (0, -12, 10)
};

// An item carried on foot; keys open the way through some interiors.
struct InventoryItem {
    std::string name;
    bool key = false;
};

class Body : public playerBase {
public:
    static constexpr float kPitchLimit = 1.256636f;
    static constexpr float kWalkSpeed = 0.15f;
    static constexpr float kGravity = 0.15f;
    static constexpr float kJumpImpulse = 1.5f;
    static constexpr float kStrafeAngle = 1.579f;  // not quite pi/2, as the controls have always had it

    Body();

    float walkSpeed = kWalkSpeed;
    float yaw = 0.0f, pitch = 0.0f;  // radians
    uint8_t onGround = 0;
    int health = 100;  // below 0 the body is dead
    int shield = 100;
    int maxShield = 100;
    int ticksSinceDamage = 0;
    float bobPhase = 0.0f, bobInput = 0.0f;

    // The camera: eyePosition (playerBase) follows position + eyeOffset with easing.
    Vector3 eyeOffset;
    Vector3 cameraOffset;  // moves the camera to the seat or the panel
    float yawOffset = 0.0f, pitchOffset = 0.0f;
    float yawOffsetTarget = 0.0f, pitchOffsetTarget = 0.0f;
    int lookTimer = 0;  // ticks of weapon sway left after mouse look
    Vector3 shake, shakeTarget;  // weapon shake; weaponShake (playerBase) is the amount
    int recoilCounter = 0;       // set when the hand weapon fires
    int painCooldown = 0;        // ticks before another hurt cries out
    int damageFlashTicks = 0;    // ticks left of the red flash after a hit

    HandWeaponMotion weaponMotion;
    // 0 the laser pistol, 1 the plasma gun, 2 the chain gun.
    std::array<HandWeapon, 3> handWeapons;
    int currentWeapon = 0;
    int switchingTo = -1;  // the weapon raised once the current one is lowered
    std::vector<InventoryItem> inventory;  // items picked up, in order
    bool jumpHeld = false;  // the jump fires once per press
    bool remote = false;    // mirrors another player over the network

    bool dead() const { return health < 0; }
    // The way the body faces, flat: (sin yaw, 0, cos yaw).
    Vector3 facing() const;
    // The full look direction with pitch.
    Vector3 lookDirection() const;
    // Puts the body at p with no motion (a level load, a seat change).
    void placeAt(const Vector3& p);
    // Shots test the body's box around where it stands.
    float segmentHit(const Vector3& start, const Vector3& end) override;
};
