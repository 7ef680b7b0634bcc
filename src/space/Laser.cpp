// Laser weapons: the bolt ring, firing a volley and the per-tick motion.
#include "space/Laser.h"

#include <algorithm>

#include "audio/SoundSystem.h"
#include "space/Missile.h"
#include "space/Ship.h"
#include "space/SolarSystem.h"

namespace {

// A cosine: the target must lie within about 18 degrees of the nose for the guns to converge on
// it.
constexpr float kConvergeCone = 0.95f;
constexpr float kConvergeLead = 6.0f;
constexpr float kFarAim = 4000.0f;  // past this the player's guns converge on a target instead

// A dot only counts as the extension when it comes after the last slash: "bolt.png" gives
// "boltExplosion.png", while "a.b/c" gives "a.b/cExplosion.png".
std::string explosionTextureFor(const std::string& path) {
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of("/\\");
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? path.substr(0, dot) : path) + "Explosion.png";
}

// The guns converge ahead of the ship on a target near its nose; false
// when there is no such target.
bool convergeOnTarget(const Ship& ship, const Vector3& gunPosition, Vector3& direction) {
    // With no target or no bolt speed, direction is left untouched and the caller keeps the ship's
    // forward vector.
    if (ship.target == nullptr || ship.laserSpeed <= 0.0f) return false;
    const Vector3 toTarget = normalised(ship.target->position - ship.position);
    if (dot(ship.forward, toTarget) <= kConvergeCone) return false;
    const float reach = length(ship.target->position + ship.target->boxCentre - gunPosition);
    // The guns aim at a point on the nose line, six bolt flight times ahead. For example, a reach
    // of 600 at speed 10 gives a point 360 units ahead of the ship.
    const Vector3 d = ship.position + ship.forward * (reach / ship.laserSpeed * kConvergeLead) - gunPosition;
    // A gun sitting exactly on that point would give a zero vector, so it keeps the forward
    // direction instead.
    if (length(d) <= 0.0f) return false;
    direction = normalised(d);
    return true;
}

// AI ships converge on their target; the player's guns fire towards the
// point under the pointer, converging on the target when that point is far.
Vector3 gunDirection(const Ship& ship, const Vector3& gunPosition) {
    Vector3 direction = ship.forward;
    const bool player = !ship.aiControlled && ship.level != nullptr && ship.level->playerShip == &ship;
    if (player && ship.aimPointKnown) {
        const Vector3 d = ship.aimPoint - gunPosition;
        const float reach = length(d);
        // An aim point past 4000 switches to convergence when a target is near the nose. A reach
        // of 0 keeps the forward direction.
        if (reach > kFarAim && convergeOnTarget(ship, gunPosition, direction)) return direction;
        if (reach > 0.0f) direction = d / reach;
    } else if (ship.aiControlled) {
        // If convergence fails, the AI ship fires straight ahead.
        convergeOnTarget(ship, gunPosition, direction);
    }
    return direction;
}

}  // namespace

LaserWeapon LaserWeapon::forGun(const LevelMarker& gun) {
    LaserWeapon w;
    w.boltTexture = gun.texturePath;
    w.explosionTexture = explosionTextureFor(gun.texturePath);
    w.boltSize = gun.scale;
    // Negative values from the level are raised to 0.
    w.maxCharge = static_cast<float>(std::max(0, gun.maxCharge));
    w.hullPower = std::max(0, gun.hullPower);
    w.shieldPower = std::max(0, gun.shieldPower);
    return w;
}

bool LaserWeapon::fire(const Vector3& from, const Vector3& direction, float speed) {
    // Any positive charge fires a full shot, so a charge of 0.4 fires and ends at -0.6.
    if (charge <= 0.0f) return false;
    // The ring reuses bolts in turn, so the 21st shot takes over the first bolt even while it is
    // still flying.
    Bolt& b = bolts[static_cast<size_t>(nextBolt)];
    b.position = from;
    b.velocity = direction * speed;
    b.active = 1;
    b.exploded = 0;
    b.explodeTimer = 0;
    b.impactSize = 1.0f;
    nextBolt = (nextBolt + 1) % kBoltCount;
    framesSinceFire = 0;
    charge -= 1.0f;
    return true;
}

void LaserWeapon::moveBolts() {
    for (Bolt& b : bolts) {
        if (!b.active) continue;
        if (b.exploded) {
            // The timer rises by 2 per tick, so an explosion lasts 16 ticks before the bolt frees
            // up.
            b.explodeTimer += 2;
            if (b.explodeTimer > kExplodeEnd) b.active = 0;
        } else {
            // This uses the same step as the move that boltHitTest sweeps, so the tested segment
            // is exactly the one flown.
            b.position += b.velocity * kBoltStep;
        }
    }
}

void LaserWeapon::frameStep() {
    ++framesSinceFire;
    // Refill starts after 100 quiet frames and adds 0.2 per frame, capped at maxCharge. Going from
    // 0 to 50 takes 250 more frames.
    if (framesSinceFire > kQuietFrames && charge < maxCharge) charge = std::min(maxCharge, charge + kRefill);
}

std::vector<LaserWeapon>& lasersOf(Ship& ship) {
    // The lasers are rebuilt whenever their count differs from laserGunCount. Only guns with
    // laserOfGun >= 0 get a laser. A rebuild resets every charge and bolt.
    if (static_cast<int>(ship.lasers.size()) != ship.laserGunCount) {
        ship.lasers.clear();
        for (size_t g = 0; g < ship.guns.size() && g < ship.laserOfGun.size(); ++g)
            if (ship.laserOfGun[g] >= 0) ship.lasers.push_back(LaserWeapon::forGun(ship.guns[g]));
    }
    return ship.lasers;
}

bool fireLasers(Ship& ship) {
    if (ship.flightState == Detonating) return false;
    // Each call during the cooldown only counts it down by one.
    if (ship.laserCooldownCounter > 0) {
        --ship.laserCooldownCounter;
        return false;
    }
    std::vector<LaserWeapon>& lasers = lasersOf(ship);
    int first = 0, last = static_cast<int>(lasers.size()) - 1;
    // A valid weapon set narrows the volley to its gun range; otherwise every laser fires.
    if (ship.weaponSetCount > 0 && ship.currentWeaponSet >= 0 && ship.currentWeaponSet < ship.weaponSetCount) {
        first = ship.weaponSets[static_cast<size_t>(ship.currentWeaponSet)].firstGun;
        last = ship.weaponSets[static_cast<size_t>(ship.currentWeaponSet)].lastGun;
    }
    first = std::max(first, 0);
    last = std::min(last, static_cast<int>(lasers.size()) - 1);
    bool fired = false;
    for (int k = first; k <= last; ++k) {
        LevelMarker& gun = ship.guns[static_cast<size_t>(k)];
        // The gun's world position is refreshed from its offset on each volley, so the bolts leave
        // from where the ship is now.
        gun.position = ship.localToWorld(gun.offset);
        const Vector3 direction = gunDirection(ship, gun.position);
        if (lasers[static_cast<size_t>(k)].fire(gun.position, direction, ship.laserSpeed)) fired = true;
    }
    // The cooldown restarts even when no laser had charge left.
    ship.laserCooldownCounter = ship.laserCooldown;
    if (fired && ship.level != nullptr) playSourceAt(*ship.level, ship.fireSource, 1.0f, ship.position);
    return true;
}

namespace {

// The shooter's own impact source takes the hull or the shield sound of
// this hit; a ship without one (no sound system) is heard through the bank.
void playImpact(Ship& ship, int entry, float gain, const Vector3& where) {
    SolarSystem& level = *ship.level;
    // Without its own impact source or a sound bank, the ship plays the entry as a plain
    // positioned effect.
    if (ship.impactSource == 0 || level.soundBank == nullptr) {
        playSoundAt(level, entry, gain, where);
        return;
    }
    level.soundBank->rebindSource(ship.impactSource, entry);
    playSourceAt(level, ship.impactSource, gain, where);
}

}  // namespace

void weaponsTick(Ship& ship) {
    std::vector<LaserWeapon>& lasers = lasersOf(ship);
    for (size_t k = 0; k < lasers.size(); ++k) {
        for (size_t j = 0; j < lasers[k].bolts.size(); ++j) {
            Bolt& b = lasers[k].bolts[j];
            // Bolts are tested before they move, so each test sweeps the segment the bolt is about
            // to fly this tick.
            if (!b.active || b.exploded || ship.level == nullptr) continue;
            // A billboard hit leaves this default entry, because boltHitTest sets the entry only
            // when a ship is hit.
            int entry = 6;
            if (!boltHitTest(*ship.level, static_cast<int>(k), static_cast<int>(j), ship, &entry)) continue;
            // The shooter may have been destroyed by the hit; its lasers stay until removal.
            const SoundSystem* sound = ship.level->soundBank;
            // The impact gain is capped at 1.5 when there is no sound system or the voice channel
            // is free, and at 0.5 otherwise.
            const float cap = sound == nullptr || sound->voiceChannelFree() ? 1.5f : 0.5f;
            playImpact(ship, entry, std::min(b.impactSize, cap), b.position);
            // From here on moveBolts runs the explosion timer instead of moving the bolt.
            b.exploded = 1;
        }
        lasers[k].moveBolts();
    }
    // Missiles are updated after all lasers.
    missilesTick(ship);
}

void laserFrameStep(Ship& ship) {
    for (LaserWeapon& w : lasersOf(ship)) w.frameStep();
}

LaserCharge firstLaserCharge(const Ship& ship) {
    const int set = ship.currentWeaponSet;
    // The set must also be below kMaxWeaponSets before its first gun is used; otherwise gun 0 is
    // used.
    const int gun = ship.weaponSetCount > 0 && set >= 0 && set < ship.weaponSetCount && set < Ship::kMaxWeaponSets
                        ? ship.weaponSets[static_cast<size_t>(set)].firstGun
                        : 0;
    // A gun index out of range shows zero charge.
    if (gun < 0 || gun >= static_cast<int>(ship.guns.size())) return {};
    const size_t g = static_cast<size_t>(gun);
    const int laser = g < ship.laserOfGun.size() ? ship.laserOfGun[g] : -1;
    if (laser >= 0 && laser < static_cast<int>(ship.lasers.size())) {
        const LaserWeapon& w = ship.lasers[static_cast<size_t>(laser)];
        return {w.charge, w.maxCharge};
    }
    // Before the lasers exist, the gun shows its own maxCharge as both charge and maximum.
    const float full = static_cast<float>(ship.guns[g].maxCharge);
    return {full, full};
}
