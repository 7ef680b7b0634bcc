// Tab and Shift: the seat changes between flying, walking, the panel, other
// ships and the carrier, with the interiors they read.
#include "game/CockpitPass.h"
#include "game/GameWorld.h"
#include "interior/BodyTick.h"
#include "interior/SeatChange.h"

namespace {

struct SeatChangeParts {
    SeatChangePlayer player;
    SeatChangeWorld world;
};

SeatChangeParts seatChangeParts(GameWorld& w) {
    Player& p = w.player;
    SeatChangePlayer player{p.activity, p.ship, p.body, p.turretReturn, p.flashlight};
    SeatChangeWorld world{w.interior, w.solarSystem,
                          [&w](Ship& ship, const std::string& parentModel, bool startAtExit) {
                              return loadShipInterior(w, ship, parentModel, startAtExit);
                          },
                          [&w](Body& body) { bodyTick(body, w.interior.platforms); }};
    return {player, world};
}

// The level's player ship follows the player into whatever it is in.
void followPlayer(GameWorld& w, const SeatChangeResult& result) {
    if ((result.boarded || result.leftIntoCarrier) && w.player.ship != nullptr) w.solarSystem.setPlayerShip(w.player.ship);
}

}  // namespace

void GameWorld::switchPiloting() {
    if (player.ship == nullptr || !solarSystem.containsShip(player.ship) || player.ship->deathTimer > 0) return;
    SeatChangeParts parts = seatChangeParts(*this);
    followPlayer(*this, ::switchPiloting(parts.player, parts.world, campaign.interactionValue));
}

void GameWorld::action() {
    if (player.ship == nullptr || !solarSystem.containsShip(player.ship) || player.ship->deathTimer > 0) return;
    SeatChangeParts parts = seatChangeParts(*this);
    followPlayer(*this, seatAction(parts.player, parts.world, campaign.interactionValue));
}
