// What joined players send each other through the server: their state ten
// times a second, and chat.
#include "ServerCore.h"

void ServerCore::onPilotState(int slot, const PilotState& m) {
    const ServerPlayer& p = *players_[slot];
    if (p.stage != PlayerStage::Joined) return;
    // Kept for the system descriptions of later newcomers; a reported ship
    // counts only when it is one of the system's AI ships.
    if (ServerShip* own = findShip(p.system, p.shipId); own && p.boardedShip == p.shipId) own->state = m.ship;
    if (m.reportedAiShip >= 0)
        if (ServerShip* ai = findShip(p.system, m.reportedAiShip); ai && ai->owner < 0) ai->state = m.aiShip;
    RemotePilotState relay{tick_, slot, m};
    relay.state.playerId = 0;
    sendToSystem(p.system, slot, encode(relay));
}

void ServerCore::onOnFootState(int slot, const OnFootState& m) {
    const ServerPlayer& p = *players_[slot];
    if (p.stage != PlayerStage::Joined) return;
    RemoteOnFootState relay{tick_, slot, m};
    relay.state.playerId = 0;
    sendToSystem(p.system, slot, encode(relay));
}

// "name: text" to every player past the version check, the sender too, so
// it sees its line as the others do.
void ServerCore::onChat(int slot, const ChatText& m) {
    const ServerPlayer& sender = *players_[slot];
    const std::string name = sender.name.empty() ? "Player " + std::to_string(slot + 1) : sender.name;
    const NetFrame frame = encode(ServerText{name + ": " + m.text});
    for (const auto& p : players_)
        if (p && p->stage != PlayerStage::AwaitingVersion) outbox_.send(p->connection, frame);
}
