#pragma once
// Laser guns: each gun owns a ring of bolts that fly straight and are tested
// against the other ships of the level every tick. The rules here need no
// GL; drawing is in LaserDraw.cpp.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "math/Vector3.h"
#include "render/Texture.h"
#include "space/HudLayout.h"

class Ship;
class SolarSystem;
class LevelMarker;

struct Bolt {
    Vector3 position{-1000.0f, 0.0f, 0.0f};
    Vector3 velocity;
    uint8_t active = 0;
    uint8_t exploded = 0;
    int explodeTimer = 0;  // 0..30 once exploded
    float impactSize = 1.0f;
};

struct LaserWeapon {
    static constexpr int kBoltCount = 20;
    static constexpr float kStartCharge = 50.0f;
    static constexpr int kQuietFrames = 100;   // frames after a shot before the charge refills
    static constexpr float kRefill = 0.2f;     // charge per frame
    static constexpr int kExplodeEnd = 30;
    static constexpr float kBoltStep = 3.0f;   // velocity multiples per tick

    std::string boltTexture;
    std::string explosionTexture;  // the bolt texture with "Explosion.png" for its extension
    int nextBolt = 0;
    std::array<Bolt, kBoltCount> bolts{};
    Vector3 boltSize;  // y width, z length
    int framesSinceFire = 0;
    float charge = kStartCharge;
    float maxCharge = 0.0f;
    int hullPower = 10, shieldPower = 10;  // never below 0: a bolt does not heal
    // Loaded by the first drawing, given back with the ship's textures.
    TextureHandle boltImage, explosionImage;
    bool imagesTried = false;

    // A weapon for the gun mount.
    static LaserWeapon forGun(const LevelMarker& gun);
    // Fires the next bolt of the ring when any charge is left.
    bool fire(const Vector3& from, const Vector3& direction, float speed);
    // One tick of bolt motion (hit testing is the ship's weapons tick).
    void moveBolts();
    // Once per drawn frame: the charge refills after a quiet spell.
    void frameStep();
};

// The ship's lasers, made from its guns when they are first needed.
std::vector<LaserWeapon>& lasersOf(Ship& ship);
// The charge of the first laser of the current weapon set (laser 0 without
// sets), as the HUD and the ship screen show it. Before the lasers are made
// the gun shows full.
LaserCharge firstLaserCharge(const Ship& ship);
// Fires a volley; false while the cooldown runs or the ship is detonating.
bool fireLasers(Ship& ship);
// Bolt hit tests and motion of every laser, then the missiles in flight;
// runs every tick, dying included.
void weaponsTick(Ship& ship);
// The per-frame charge step of every laser of the ship.
void laserFrameStep(Ship& ship);

// --- level operations ---
// Tests bolt j of laser k of shooter against the level's ships; on a hit the
// ship hit takes the damage. impactEntry gets the sound-bank entry heard.
bool boltHitTest(SolarSystem& level, int k, int j, Ship& shooter, int* impactEntry = nullptr);
// One hit: gunIndex >= 0 a bolt of attacker's laser gunIndex, < 0 a collision.
void takeDamage(Ship& ship, Ship* attacker, int gunIndex, int boltIndex, float scale);
// Sound, the dying timeline and the loss of every target on the ship; ships
// it carries die with it.
void shipDestroyed(SolarSystem& level, Ship& ship);
// The candidate after the player's target (wrapping), the first one when
// the player has none or there is only one; none when the list is empty or
// the target is not in it, or the ship is no longer in the level.
Ship* nextTarget(const SolarSystem& level);
// Starts the dying timeline (a station also picks its burst points);
// nothing for a ship already dying.
void explode(Ship& ship);
// gain falls off with the distance from the player's ship, to nothing at 600.
void playSoundAt(SolarSystem& level, int entry, float gain, const Vector3& where);
// The same for a ship's own source (its fire or impact sound).
void playSourceAt(SolarSystem& level, uint32_t source, float gain, const Vector3& where);
