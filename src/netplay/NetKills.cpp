// Kills in a multiplayer game: the pass that turns ships destroyed here into
// credits and reports, and the server's announcements of kills, which count
// them and blow up the ships this client has not yet seen go.
#include <algorithm>

#include "net/KillReward.h"
#include "netplay/NetClient.h"
#include "space/Laser.h"
#include "space/Ship.h"
#include "space/SolarSystem.h"

namespace {
int32_t rewardFor(const Ship& victim, const Ship& killer) {
    return killReward(shipTypeOfFile(victim.sourceFile), victim.isStation(), victim.allegiance, killer.allegiance);
}
}  // namespace

void NetClient::scoreKills() {
    if (stage_ != NetStage::Joined) return;
    const Ship* own = host_.localShip();
    for (const auto& ship : level_.ships) {
        Ship& s = *ship;
        if (!s.killed) continue;
        if (own != nullptr && &s != own && s.killerId == own->shipId) {
            if (const int32_t amount = rewardFor(s, *own)) host_.creditsEarned(amount);
        }
        // The character goes before the report does.
        if (&s == own) host_.characterLost();
        send(encode(ShipKilled{s.shipId, &s == own ? slotFlying(s.killerId) : -1}));
        s.killed = 0;
    }
}

int32_t NetClient::slotFlying(int16_t shipId) const {
    for (int slot = 0; slot < kMaxPlayers; ++slot) {
        const auto& remote = remotes_[static_cast<size_t>(slot)];
        if (remote && remote->shipId >= 0 && remote->shipId == shipId) return slot;
    }
    return -1;
}

void NetClient::countKill(int32_t killer) {
    if (killer >= 0 && killer == playerId_) ++kills_;
    else if (RemotePlayer* remote = remoteAt(killer)) ++remote->kills;
}

void NetClient::onShipKilled(const ShipKilled& m) {
    if (stage_ != NetStage::Joined) return;
    Ship* ship = level_.findShip(m.shipId);
    // One kill is one announcement, however often it comes.
    if (ship != nullptr) {
        if (std::find(killsHeard_.begin(), killsHeard_.end(), m.shipId) != killsHeard_.end()) return;
        killsHeard_.push_back(m.shipId);
    }
    countKill(m.killer);
    // The player's own ship goes by its own damage alone, and a ship that
    // is already blowing up here (the kill pass counted it) goes once.
    if (ship == nullptr || ship == host_.localShip() || ship->deathTimer > 0) return;
    // Another player's ship falls only to its pilot's damage, so its
    // destroyer hears of the kill here and nowhere else.
    const Ship* own = host_.localShip();
    if (m.killer >= 0 && m.killer == playerId_ && own != nullptr)
        if (const int32_t amount = rewardFor(*ship, *own)) host_.creditsEarned(amount);
    shipDestroyed(level_, *ship);
}

void NetClient::onOnFootKilled(const OnFootKilled& m) {
    if (stage_ != NetStage::Joined) return;
    if (m.victim >= 0 && m.victim == playerId_) {
        host_.bodyRespawned();
    } else if (RemotePlayer* remote = remoteAt(m.victim)) {
        // Back at its ship's first berth, in the ship's frame as bodies are.
        const Ship* ship = remoteShip(m.victim);
        if (ship != nullptr && !ship->berths.empty()) remote->body.position = ship->berths.front().offset;
        remote->body.velocity = {};
    } else {
        return;  // an empty slot: nobody died, nobody scores
    }
    countKill(m.killer);
}
