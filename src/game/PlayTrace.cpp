#include "game/PlayTrace.h"

#include <cstdio>
#include <cstdlib>

#include "game/GameWorld.h"
#include "space/Ship.h"

std::string playTraceLine(const GameWorld& world) {
    const Body& body = world.player.body;
    const Ship* ship = world.player.ship;
    const Vector3 shipAt = ship != nullptr ? ship->position : Vector3{};
    const int flight = ship != nullptr ? ship->flightState : -1;
    char line[256];
    std::snprintf(line, sizeof line,
                  "tick %d activity %d at %.3f %.3f %.3f yaw %.4f ground %d climbing %d ship %d %.3f %.3f %.3f\n",
                  world.tickCount, static_cast<int>(world.player.activity), body.position.x, body.position.y,
                  body.position.z, body.yaw, body.onGround, body.climbing, flight, shipAt.x, shipAt.y, shipAt.z);
    return line;
}

std::string playTracePath() {
    const char* path = std::getenv("VALKOR_PLAY_TRACE");
    return path != nullptr ? path : "";
}
