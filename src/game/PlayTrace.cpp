/*
 * Builds the per-tick trace line from the player's body, ship, hand weapon, menu and message list,
 * and reads the trace file's path from the environment.
 */
#include "game/PlayTrace.h"

#include <cstdio>
#include <cstdlib>

#include "game/GameWorld.h"
#include "interior/PlayerHandWeapons.h"
#include "space/Ship.h"

namespace {
// Other players' ships this client has in its level (one aboard the
// player's own ship has none of its own to count).
int remoteShipsInView(const GameWorld& world) {
    const NetClient& client = world.net.client;
    int count = 0;
    for (int slot = 0; slot < client.remoteCount(); ++slot)
        if (const Ship* ship = client.remoteShip(slot); ship != nullptr && ship != world.player.ship) ++count;
    return count;
}
}  // namespace

std::string playTraceLine(const GameWorld& world) {
    const Body& body = world.player.body;
    const Ship* ship = world.player.ship;
    // Without a ship the position prints as the zero vector and the flight state as -1.
    const Vector3 shipAt = ship != nullptr ? ship->position : Vector3{};
    const int flight = ship != nullptr ? ship->flightState : -1;
    const HandWeapon& inHand = body.handWeapons[static_cast<size_t>(body.currentWeapon)];
    char line[320];
    // The line holds at most 319 characters before the news; snprintf cuts off anything longer.
    // The weapon index prints one higher, so index 0 reads "hand 1".
    std::snprintf(line, sizeof line,
                  "tick %d activity %d at %.3f %.3f %.3f yaw %.4f ground %d climbing %d ship %d %.3f %.3f %.3f "
                  "hand %d ammo %d plasma %d chain %d health %d menu %d remotes %d news ",
                  world.tickCount, static_cast<int>(world.player.activity), body.position.x, body.position.y,
                  body.position.z, body.yaw, body.onGround, body.climbing, flight, shipAt.x, shipAt.y, shipAt.z,
                  body.currentWeapon + 1, static_cast<int>(inHand.ammo), body.handWeapons[kPlasmaGun].owned,
                  body.handWeapons[kChainGun].owned, body.health, world.menuOpen ? 1 : 0, remoteShipsInView(world));
    // The newest message ends the line: its text may hold spaces.
    const MessageList& messages = world.messages;
    // The newest message sits at index count() - 1; an empty list leaves the news empty, and the
    // line still ends "news " and a newline.
    const std::string news = messages.count() > 0 ? messages.text(messages.count() - 1) : "";
    return line + news + "\n";
}

std::string playTracePath() {
    const char* path = std::getenv("VALKOR_PLAY_TRACE");
    return path != nullptr ? path : "";
}
