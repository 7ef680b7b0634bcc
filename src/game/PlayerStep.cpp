// The player's own step while flying: what the held controls do to the ship.
#include "game/Player.h"

#include "interior/PlayerHandWeapons.h"
#include "space/FlightControls.h"
#include "space/Laser.h"
#include "space/Missile.h"
#include "space/Ship.h"

// The player walks with the pistol in hand from the start.
Player::Player() { initHandWeapons(body); }

PilotResult Player::pilotStep(const PilotInput& input) {
    PilotResult result;
    if (ship == nullptr) return result;
    if (activity == Piloting) {
        if (input.analogSteering) ship->steer(input.steer);
        const FlightControlResult flight = applyFlightControls(*ship, controls);
        result.turnedByKeys = flight.turnedByKeys;
        // Held fire shoots at the gun rate; letting go makes the next press fire at once.
        if (flight.fireLasers) fireLasers(*ship);
        else ship->laserCooldownCounter = 0;
        if (flight.fireMissile) fireMissile(*ship);
    }
    const MissileLockInput lock{activity == Piloting, input.missilesArmed, input.hintMission, input.noticeTicks};
    result.missileHint = missileLockStep(*ship, missileLock, lock);
    return result;
}
