#include "ServerCore.h"

#include <cmath>

ServerCore::ServerCore(Galaxy galaxy, ArmourTable armour, ServerOutbox& outbox)
    : galaxy_(std::move(galaxy)), armour_(armour), outbox_(outbox), ships_(galaxy_.systems.size()) {
    for (size_t system = 0; system < galaxy_.systems.size(); ++system) {
        for (const GalaxyShip& g : galaxy_.systems[system].ships) {
            ServerShip ship;
            ship.id = newShipId();
            ship.type = static_cast<uint8_t>(g.type);
            ship.allegiance = static_cast<int8_t>(g.allegiance);
            ship.state.position = g.position;
            ship.state.forward = {0, 0, 1};
            ship.state.up = {0, 1, 0};
            ship.state.side = {1, 0, 0};
            ship.state.hull = armour_[g.type].hull;
            ship.state.shield = armour_[g.type].shield;
            ships_[system].push_back(ship);
        }
    }
}

const ServerPlayer* ServerCore::player(int slot) const {
    if (slot < 0 || slot >= kMaxPlayers || !players_[slot]) return nullptr;
    return &*players_[slot];
}

std::optional<int> ServerCore::slotOf(ConnectionId connection) const {
    for (int slot = 0; slot < kMaxPlayers; ++slot)
        if (players_[slot] && players_[slot]->connection == connection) return slot;
    return std::nullopt;
}

void ServerCore::onConnect(ConnectionId connection) {
    for (int slot = 0; slot < kMaxPlayers; ++slot) {
        if (players_[slot]) continue;
        players_[slot] = ServerPlayer{};
        players_[slot]->connection = connection;
        outbox_.send(connection, encodeSignal(ServerMessage::VersionQuery));
        return;
    }
    outbox_.send(connection, encodeSignal(ServerMessage::ServerBusy));
    outbox_.close(connection);
}

void ServerCore::onDisconnect(ConnectionId connection) {
    if (const auto slot = slotOf(connection)) {
        leaveSystem(*slot);
        players_[*slot].reset();
    }
}

void ServerCore::drop(int slot) {
    const ConnectionId connection = players_[slot]->connection;
    leaveSystem(slot);
    players_[slot].reset();
    outbox_.close(connection);
}

// The others learn of the departure only when they had learnt of the arrival.
void ServerCore::leaveSystem(int slot) {
    ServerPlayer& p = *players_[slot];
    if (p.system < 0) return;
    if (p.stage == PlayerStage::Joined) {
        sendToSystem(p.system, slot, encode(PlayerLeft{slot}));
        if (p.shipId >= 0) sendToSystem(p.system, slot, encode(RemoveShip{p.shipId}));
    }
    std::erase_if(ships_[p.system], [&](const ServerShip& s) { return s.owner == slot; });
    // Its id may go to a later ship, which every client must then be sent.
    for (auto& other : players_)
        if (other) std::erase(other->knownShips, p.shipId);
    p.system = -1;
    p.shipId = -1;
}

void ServerCore::advanceClock(int64_t nowMs) {
    if (!nextTickAt_) nextTickAt_ = nowMs + kServerTickMs;
    while (nowMs >= *nextTickAt_) {
        ++tick_;
        *nextTickAt_ += kServerTickMs;
    }
    if (nowMs >= secondEndsAt_) {
        for (auto& p : players_)
            if (p) p->framesThisSecond = 0;
        secondEndsAt_ = nowMs + 1000;
    }
}

bool ServerCore::admitFrame(int slot) {
    ServerPlayer& p = *players_[slot];
    return ++p.framesThisSecond <= kMaxFramesPerSecond;
}

void ServerCore::onFrame(ConnectionId connection, const NetFrame& frame) {
    const auto slot = slotOf(connection);
    if (!slot) return;
    if (!admitFrame(*slot)) return drop(*slot);
    const auto message = decodeClientMessage(frame);
    if (!message) {
        if (++players_[*slot]->garbage >= kGarbageLimit) drop(*slot);
        return;
    }
    handle(*slot, *message);
}

void ServerCore::handle(int slot, const AnyClientMessage& message) {
    const PlayerStage stage = players_[slot]->stage;
    if (const auto* m = std::get_if<VersionReply>(&message)) return onVersionReply(slot, *m);
    // Nothing but the version reply counts before the version is known.
    if (stage == PlayerStage::AwaitingVersion) return;
    if (std::holds_alternative<JoinRequest>(message)) return onJoinRequest(slot);
    if (const auto* m = std::get_if<GalaxyReply>(&message)) return onGalaxyReply(slot, *m);
    if (const auto* m = std::get_if<SystemReply>(&message)) return onSystemReply(slot, *m);
    if (const auto* m = std::get_if<ChatText>(&message)) return onChat(slot, *m);
    if (const auto* m = std::get_if<ShipChoice>(&message)) {
        players_[slot]->shipChoice = m->choice;
        return;
    }
    if (const auto* m = std::get_if<PilotState>(&message)) return onPilotState(slot, *m);
    if (const auto* m = std::get_if<OnFootState>(&message)) return onOnFootState(slot, *m);
    // Travel, docking, boarding, seat changes and kills are not run yet.
}

void ServerCore::onVersionReply(int slot, const VersionReply& m) {
    ServerPlayer& p = *players_[slot];
    if (p.stage != PlayerStage::AwaitingVersion) return;
    if (std::fabs(m.version - kProtocolVersion) > kVersionTolerance) {
        outbox_.send(p.connection, encodeSignal(ServerMessage::WrongVersion));
        return drop(slot);
    }
    p.stage = PlayerStage::Lobby;
    outbox_.send(p.connection, encodeSignal(ServerMessage::ChooseCharacter));
}

ServerShip* ServerCore::findShip(int system, int16_t id) {
    for (ServerShip& s : ships_[system])
        if (s.id == id) return &s;
    return nullptr;
}

// The first block whose id no ship holds. The galaxy's limits keep the ids
// within int16: 32 systems of 24 ships and 16 players use 784 blocks.
int16_t ServerCore::newShipId() {
    for (int id = kFirstShipId;; id += kShipIdStride) {
        bool used = false;
        for (const auto& system : ships_)
            for (const ServerShip& s : system) used = used || s.id == id;
        if (!used) return static_cast<int16_t>(id);
    }
}

void ServerCore::sendToSystem(int system, int except, const NetFrame& frame) {
    for (int slot = 0; slot < kMaxPlayers; ++slot) {
        const auto& p = players_[slot];
        if (slot != except && p && p->stage == PlayerStage::Joined && p->system == system)
            outbox_.send(p->connection, frame);
    }
}
