// The ship a player asks to fly at its next launch. Credits and owned ships
// live with the client's character, so the server cannot see what was
// bought; it holds the choice to what a shop allows: one of the shop's two
// ships, or the faction's own, and only from a player whose ship is docked
// or gone (the shop stands in a station, which no ship in free flight is at).
#include "ServerCore.h"

namespace {
constexpr int kFactionShip = -1;
constexpr int kShopShips = 2;
}  // namespace

bool ServerCore::mayChooseShip(int slot, int choice) {
    if (choice < kFactionShip || choice >= kShopShips) return false;
    const ServerPlayer& p = *players_[slot];
    // Before a launch, or with the ship lost, there is nothing in flight.
    if (p.stage != PlayerStage::Joined || p.shipId < 0) return true;
    const ServerShip* own = findShip(p.system, p.shipId);
    return own == nullptr || own->flightState != 0;
}

void ServerCore::onShipChoice(int slot, const ShipChoice& m) {
    if (!mayChooseShip(slot, m.choice)) {
        log("refused: ship choice " + std::to_string(m.choice) + " of " + nameOf(slot));
        return;
    }
    players_[slot]->shipChoice = m.choice;
}
