/*
 * Converts ships to and from their wire state. shipStateOf packs what a locally driven ship
 * reports. applyShipState writes a received state into the remote* mirror fields of a ship another
 * client drives, and sets armour, weapon set, target, lock and laser charge directly.
 * advanceMirror then steps that mirror one tick at a time. Turrets carry only two aim angles and
 * their rates, packed into x and y of position and velocity, so both directions must agree on that
 * packing.
 */
#include "netplay/ShipMirror.h"

#include <algorithm>

#include "space/Laser.h"
#include "space/Ship.h"
#include "space/SolarSystem.h"

// The target pointer goes out as that ship's id, or -1 for none.
ShipState shipStateOf(const Ship& ship) {
    ShipState s;
    if (ship.isTurret) {
        s.position = {ship.rotation.x, ship.rotation.y, 0.0f};
        s.velocity = {ship.angularVelocity.x, ship.angularVelocity.y, 0.0f};
    } else {
        s.position = ship.position;
        s.velocity = ship.velocity;
        s.angularVelocity = ship.angularVelocity;
        s.forward = ship.forward;
        s.up = ship.up;
        s.side = ship.side;
    }
    s.hull = ship.hull;
    s.shield = ship.shield;
    s.currentWeaponSet = ship.currentWeaponSet;
    s.target = ship.target != nullptr ? ship.target->shipId : -1;
    s.lockCounter = ship.lockCounter;
    // Charge is read only when the current set indexes a set the ship has; otherwise it keeps the
    // ShipState default.
    if (ship.weaponSetCount > 0 && ship.currentWeaponSet >= 0 && ship.currentWeaponSet < ship.weaponSetCount)
        s.charge = firstLaserCharge(ship).charge;
    return s;
}

namespace {
// The charge of the set's first laser and of the laser after it, where
// those exist.
void applyCharge(Ship& ship, float charge) {
    // The index is in range here: applyShipState calls this only with weapon sets present and the
    // current set accepted by its range check.
    const WeaponSet& set = ship.weaponSets[static_cast<size_t>(ship.currentWeaponSet)];
    std::vector<LaserWeapon>& lasers = lasersOf(ship);
    int written = 0;
    // Walks guns from the set's first gun, skipping guns whose laser index is negative or past the
    // laser list, and stops after two lasers or at the end of the gun table. E.g. firstGun 3 with
    // laserOfGun[3] = -1, [4] = 5, [5] = 6 charges lasers 5 and 6.
    for (int gun = set.firstGun; gun < static_cast<int>(ship.laserOfGun.size()) && written < 2; ++gun) {
        const int laser = ship.laserOfGun[static_cast<size_t>(gun)];
        if (laser < 0 || laser >= static_cast<int>(lasers.size())) continue;
        lasers[static_cast<size_t>(laser)].charge = charge;
        ++written;
    }
}
}  // namespace

void applyShipState(Ship& ship, const ShipState& s, const SolarSystem& level) {
    if (ship.isTurret) {
        ship.remoteTurretAngles = {s.position.x, s.position.y, 0.0f};
        ship.remoteAngularVelocity = {s.velocity.x, s.velocity.y, 0.0f};
    } else {
        ship.remotePosition = s.position;
        ship.remoteVelocity = s.velocity;
        ship.remoteAngularVelocity = s.angularVelocity;
        ship.remoteForward = s.forward;
        ship.remoteUp = s.up;
        ship.remoteSide = s.side;
    }
    ship.hull = s.hull;
    ship.shield = s.shield;
    // max(count, 1) lets set 0 through for a ship with no weapon sets; any other out-of-range set
    // is ignored and the ship keeps its own.
    if (s.currentWeaponSet >= 0 && s.currentWeaponSet < std::max(ship.weaponSetCount, 1))
        ship.currentWeaponSet = s.currentWeaponSet;
    Ship* target = s.target >= 0 ? level.findShip(s.target) : nullptr;
    // A target that resolves to this very ship is dropped, so a ship never targets itself.
    ship.target = target != &ship ? target : nullptr;
    ship.lockCounter = s.lockCounter;
    // Charge goes on only when the received set became the current one, so a refused set's charge
    // never lands on the ship's own set.
    if (ship.weaponSetCount > 0 && s.currentWeaponSet == ship.currentWeaponSet) applyCharge(ship, s.charge);
}

void advanceMirror(Ship& ship, int steps) {
    // Zero or negative steps run no ticks.
    for (int i = 0; i < steps; ++i) ship.advanceMirror();
}
