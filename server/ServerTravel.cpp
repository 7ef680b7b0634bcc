// Travel between neighbouring systems. The client asks only after it has
// emptied its level, so even a refused request is answered with a full
// description: of the system the player is still in.
#include <algorithm>

#include "ServerCore.h"

namespace {
bool linked(const Galaxy& galaxy, int a, int b) {
    for (const auto& [x, y] : galaxy.links)
        if ((x == a && y == b) || (x == b && y == a)) return true;
    return false;
}
}  // namespace

void ServerCore::onTravelRequest(int slot, const TravelRequest& m) {
    ServerPlayer& p = *players_[slot];
    if (p.stage != PlayerStage::Joined) return;
    const bool shipReady = findShip(p.system, p.shipId) != nullptr;
    if (!shipReady || !linked(galaxy_, p.system, m.node)) {
        log("refused: travel of " + nameOf(slot) + " from " + galaxy_.systems[p.system].name + " to node " +
            std::to_string(m.node));
        if (!shipReady) return;
        outbox_.send(p.connection, encode(ServerNotice{"No route to that system."}));
        describeSystem(slot);
        return;
    }
    log("travel: " + nameOf(slot) + " from " + galaxy_.systems[p.system].name + " to " +
        galaxy_.systems[m.node].name);
    moveToSystem(slot, m.node);
}

void ServerCore::moveToSystem(int slot, int to) {
    ServerPlayer& p = *players_[slot];
    const int from = p.system;
    // The old system loses the player and its ship; the traveller loses the
    // players it leaves behind.
    sendToSystem(from, slot, encode(PlayerLeft{slot}));
    sendToSystem(from, slot, encode(RemoveShip{p.shipId}));
    for (int other = 0; other < kMaxPlayers; ++other)
        if (other != slot && joinedIn(other, from)) outbox_.send(p.connection, encode(PlayerLeft{other}));
    for (auto& other : players_) {
        if (!other) continue;
        std::erase(other->knownShips, p.shipId);
        if (other->system == from && other->boardedShip == p.shipId) other->boardedShip = other->shipId;
    }

    const auto at = std::find_if(ships_[from].begin(), ships_[from].end(),
                                 [&](const ServerShip& s) { return s.id == p.shipId && !s.destroyed; });
    ServerShip ship = *at;
    ships_[from].erase(at);
    // Out on the side it came from (map x is space x, map y is space z),
    // facing the system, in free flight.
    const StarSystem &a = galaxy_.systems[from], &b = galaxy_.systems[to];
    const Vector3 back = normalised({a.x - b.x, 0.0f, a.y - b.y});
    ship.state.position = back * kArrivalDistance;
    ship.state.velocity = {};
    ship.state.angularVelocity = {};
    ship.state.forward = -back;
    ship.state.up = {0, 1, 0};
    ship.state.side = cross(ship.state.up, ship.state.forward);
    ship.flightState = 0;
    ship.carrier = -1;
    ship.dockSide = 0;
    ship.carrierOffset = {};
    ships_[to].push_back(ship);
    p.system = to;
    p.boardedShip = p.shipId;
    describeSystem(slot);
}
