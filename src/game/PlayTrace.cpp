#include "game/PlayTrace.h"

#include <cstdio>
#include <cstdlib>

#include "game/GameWorld.h"
#include "interior/PlayerHandWeapons.h"
#include "space/Ship.h"

std::string playTraceLine(const GameWorld& world) {
    const Body& body = world.player.body;
    const Ship* ship = world.player.ship;
    const Vector3 shipAt = ship != nullptr ? ship->position : Vector3{};
    const int flight = ship != nullptr ? ship->flightState : -1;
    const HandWeapon& inHand = body.handWeapons[static_cast<size_t>(body.currentWeapon)];
    char line[320];
    std::snprintf(line, sizeof line,
                  "tick %d activity %d at %.3f %.3f %.3f yaw %.4f ground %d climbing %d ship %d %.3f %.3f %.3f "
                  "hand %d ammo %d plasma %d chain %d health %d\n",
                  world.tickCount, static_cast<int>(world.player.activity), body.position.x, body.position.y,
                  body.position.z, body.yaw, body.onGround, body.climbing, flight, shipAt.x, shipAt.y, shipAt.z,
                  body.currentWeapon + 1, static_cast<int>(inHand.ammo), body.handWeapons[kPlasmaGun].owned,
                  body.handWeapons[kChainGun].owned, body.health);
    return line;
}

std::string playTracePath() {
    const char* path = std::getenv("VALKOR_PLAY_TRACE");
    return path != nullptr ? path : "";
}
