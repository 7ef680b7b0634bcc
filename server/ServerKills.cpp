// Kills: every client that sees a ship blow up reports it, so the server
// takes the first report for a ship and drops the rest. A player's ship
// counts only when its own pilot reports it; an AI ship whoever saw it go.
// The wreck is removed a little later and an AI ship returns from its
// system's roster after a longer wait.
#include <algorithm>

#include "ServerCore.h"
#include "net/KillReward.h"

void ServerCore::onShipKilled(int slot, const ShipKilled& m) {
    ServerPlayer& p = *players_[slot];
    if (p.stage != PlayerStage::Joined) return;
    ServerShip* ship = findShip(p.system, m.shipId);
    if (!ship) return;  // gone already: a later report of the same kill
    if (ship->owner >= 0 && ship->owner != slot) {
        log("refused: " + nameOf(slot) + " reports the ship of " + nameOf(ship->owner) + " killed");
        return;
    }
    // A killer must be someone else in this system; anything else is none.
    const int32_t killer = m.killer != slot && joinedIn(m.killer, p.system) ? m.killer : -1;
    ship->destroyed = true;
    const int owner = ship->owner;
    const int roster = ship->roster;
    if (owner >= 0) {
        p.shipId = -1;  // no ship until its next launch
        p.boardedShip = -1;
    }
    int32_t reward = 0;
    if (killer >= 0) {
        ServerPlayer& k = *players_[killer];
        ++k.kills;
        // The killer's side is its ship's; one that has just lost its ship
        // still has its faction's.
        const ServerShip* killerShip = findShip(k.system, k.shipId);
        const int side = killerShip ? killerShip->allegiance : allegianceOf(k.faction);
        reward = killReward(ship->type, armour_[ship->type].berths > 0, ship->allegiance, side);
        k.credits += reward;
    }
    removals_.push_back({nowMs_ + kShipRemovalDelayMs, p.system, m.shipId, -1});
    if (owner < 0 && roster >= 0) respawns_.push_back({nowMs_ + kAiRespawnDelayMs, p.system, -1, roster});
    log("kill: ship " + std::to_string(m.shipId) + (owner >= 0 ? " of " + nameOf(owner) : " (AI)") + " by " +
        (killer >= 0 ? nameOf(killer) + " (" + std::to_string(reward) + " credits)" : std::string("none")));
    // The sender too: its kill pass counts the kill only on this message.
    const NetFrame frame = encode(ShipKilled{m.shipId, killer});
    for (int other = 0; other < kMaxPlayers; ++other)
        if (joinedIn(other, p.system)) outbox_.send(players_[other]->connection, frame);
}

void ServerCore::onOnFootKilled(int slot, const OnFootKilled& m) {
    const ServerPlayer& p = *players_[slot];
    if (p.stage != PlayerStage::Joined) return;
    if (m.victim != slot || m.killer == slot || !joinedIn(m.killer, p.system)) {
        log("refused: on-foot kill report from " + nameOf(slot));
        return;
    }
    ++players_[m.killer]->kills;
    log("kill: " + nameOf(slot) + " on foot by " + nameOf(m.killer));
    // The victim too: its body goes back to the berth only on this message.
    const NetFrame frame = encodeOnFootKilledNotice(m);
    for (int other = 0; other < kMaxPlayers; ++other)
        if (joinedIn(other, p.system)) outbox_.send(players_[other]->connection, frame);
}

void ServerCore::removeDestroyedShip(int system, int16_t id) {
    const auto wreck = std::find_if(ships_[system].begin(), ships_[system].end(),
                                    [&](const ServerShip& s) { return s.id == id && s.destroyed; });
    if (wreck == ships_[system].end()) return;
    ships_[system].erase(wreck);
    sendToSystem(system, -1, encode(RemoveShip{id}));
    // Ships docked to it float free; its id may go to a later ship, which
    // every client must then be sent.
    for (ServerShip& s : ships_[system]) {
        if (s.carrier != id) continue;
        s.carrier = -1;
        s.flightState = 0;
    }
    for (auto& p : players_) {
        if (!p) continue;
        std::erase(p->knownShips, id);
        if (p->system == system && p->boardedShip == id) p->boardedShip = p->shipId;
    }
}

void ServerCore::respawnAiShip(int system, int roster) {
    ServerShip ship = shipFromRoster(system, roster);
    ships_[system].push_back(ship);
    log("respawn: ship " + std::to_string(ship.id) + " in " + galaxy_.systems[system].name);
    for (int slot = 0; slot < kMaxPlayers; ++slot)
        if (joinedIn(slot, system)) introduceShip(slot, ship.id);
}
