/*
 * Carries out ServerCore's connection lifecycle and shared bookkeeping. A connection takes the
 * lowest free player slot and is asked for its version, and nothing else it sends counts until
 * that is answered. A connection is dropped for flooding or for too many frames that do not
 * decode. Ships live per system in ships_, seeded from each system's roster at construction and
 * given id blocks by newShipId. Leaving a system removes the player's live ship and tells only the
 * clients that knew of it. advanceClock runs due removals and respawns, counts server ticks and
 * resets the per-second frame counts.
 */
#include "ServerCore.h"

#include <algorithm>
#include <cmath>
#include <utility>

ServerCore::ServerCore(Galaxy galaxy, ArmourTable armour, ServerOutbox& outbox)
    : galaxy_(std::move(galaxy)), armour_(armour), outbox_(outbox), ships_(galaxy_.systems.size()) {
    // Each roster ship is pushed before the next is built, so each takes the next free block: the
    // first gets kFirstShipId (100), the second 132.
    for (size_t system = 0; system < galaxy_.systems.size(); ++system)
        for (size_t roster = 0; roster < galaxy_.systems[system].ships.size(); ++roster)
            ships_[system].push_back(shipFromRoster(static_cast<int>(system), static_cast<int>(roster)));
}

// A fresh AI ship as the galaxy file places it, with its type's armour.
ServerShip ServerCore::shipFromRoster(int system, int roster) {
    const GalaxyShip& g = galaxy_.systems[system].ships[roster];
    ServerShip ship;
    ship.id = newShipId();
    ship.type = static_cast<uint8_t>(g.type);
    ship.allegiance = static_cast<int8_t>(g.allegiance);
    ship.roster = roster;
    ship.state.position = g.position;
    ship.state.forward = {0, 0, 1};
    ship.state.up = {0, 1, 0};
    ship.state.side = {1, 0, 0};
    // The roster type indexes the armour table; readGalaxy keeps it within 0..16.
    ship.state.hull = armour_[g.type].hull;
    ship.state.shield = armour_[g.type].shield;
    return ship;
}

void ServerCore::log(const std::string& line) const {
    if (log_) log_(line);
}

std::string ServerCore::nameOf(int slot) const {
    const ServerPlayer* p = player(slot);
    // A slot without a name is shown by its one-based number: slot 0 logs as slot 0 "Player 1".
    const std::string name = p && !p->name.empty() ? p->name : "Player " + std::to_string(slot + 1);
    return "slot " + std::to_string(slot) + " \"" + name + "\"";
}

bool ServerCore::joinedIn(int slot, int system) const {
    const ServerPlayer* p = player(slot);
    return p && p->stage == PlayerStage::Joined && p->system == system;
}

const ServerPlayer* ServerCore::player(int slot) const {
    // Out-of-range slots give null as well as empty ones.
    if (slot < 0 || slot >= kMaxPlayers || !players_[slot]) return nullptr;
    return &*players_[slot];
}

std::optional<int> ServerCore::slotOf(ConnectionId connection) const {
    for (int slot = 0; slot < kMaxPlayers; ++slot)
        if (players_[slot] && players_[slot]->connection == connection) return slot;
    return std::nullopt;
}

void ServerCore::onConnect(ConnectionId connection) {
    // The lowest free slot wins; with every slot taken the newcomer gets ServerBusy and is closed
    // without ever holding a slot.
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
        // A connection that never answered the version query leaves without a log line.
        if (players_[*slot]->stage != PlayerStage::AwaitingVersion) log("leave: " + nameOf(*slot));
        leaveSystem(*slot);
        players_[*slot].reset();
    }
}

void ServerCore::drop(int slot) {
    // The connection is copied out first because the player record is destroyed before the close.
    const ConnectionId connection = players_[slot]->connection;
    log("leave: " + nameOf(slot) + " dropped");
    leaveSystem(slot);
    players_[slot].reset();
    outbox_.close(connection);
}

// The others learn of the departure only when they had learnt of the
// arrival, and of the ship's removal when they had been sent the ship: one
// who joined while this player was still arriving has it already.
void ServerCore::leaveSystem(int slot) {
    ServerPlayer& p = *players_[slot];
    // A player in no system has nothing to undo.
    if (p.system < 0) return;
    if (p.stage == PlayerStage::Joined) sendToSystem(p.system, slot, encode(PlayerLeft{slot}));
    for (int other = 0; other < kMaxPlayers; ++other) {
        // A player whose ship is already gone (shipId -1) has no removal to send.
        if (other == slot || !joinedIn(other, p.system) || p.shipId < 0) continue;
        const auto& known = players_[other]->knownShips;
        if (std::find(known.begin(), known.end(), p.shipId) != known.end())
            outbox_.send(players_[other]->connection, encode(RemoveShip{p.shipId}));
    }
    // A wreck stays for its own removal, which every client still needs.
    std::erase_if(ships_[p.system], [&](const ServerShip& s) { return s.owner == slot && !s.destroyed; });
    // Its id may go to a later ship, which every client must then be sent.
    for (auto& other : players_)
        if (other) std::erase(other->knownShips, p.shipId);
    // Those walking its decks are back in their own ships.
    for (auto& other : players_)
        if (other && other->system == p.system && other->boardedShip == p.shipId) other->boardedShip = other->shipId;
    p.system = -1;
    p.shipId = -1;
    p.boardedShip = -1;
}

void ServerCore::advanceClock(int64_t nowMs) {
    nowMs_ = nowMs;
    // Each list is taken whole first: handling one may schedule another.
    for (const Timed& t : std::exchange(removals_, {})) {
        if (t.atMs <= nowMs) removeDestroyedShip(t.system, t.shipId);
        else removals_.push_back(t);
    }
    for (const Timed& t : std::exchange(respawns_, {})) {
        if (t.atMs <= nowMs) respawnAiShip(t.system, t.roster);
        else respawns_.push_back(t);
    }
    // The first call puts the first tick boundary one tick ahead. Example: a first call at 1000
    // sets 1030; a call at 1095 passes 1030, 1060 and 1090, so tick_ becomes 3 and the next
    // boundary is 1120.
    if (!nextTickAt_) nextTickAt_ = nowMs + kServerTickMs;
    while (nowMs >= *nextTickAt_) {
        ++tick_;
        *nextTickAt_ += kServerTickMs;
    }
    // secondEndsAt_ starts at 0, so the first call resets the counts; each window then runs 1000
    // ms from the call that opened it.
    if (nowMs >= secondEndsAt_) {
        for (auto& p : players_)
            if (p) p->framesThisSecond = 0;
        secondEndsAt_ = nowMs + 1000;
    }
}

bool ServerCore::admitFrame(int slot) {
    ServerPlayer& p = *players_[slot];
    // The count rises before the comparison, so the 201st frame in one window is refused and
    // onFrame drops the player.
    return ++p.framesThisSecond <= kMaxFramesPerSecond;
}

void ServerCore::onFrame(ConnectionId connection, const NetFrame& frame) {
    const auto slot = slotOf(connection);
    if (!slot) return;
    // Frames are counted before decoding, so undecodable frames also count towards the flood
    // limit.
    if (!admitFrame(*slot)) return drop(*slot);
    const auto message = decodeClientMessage(frame);
    if (!message) {
        // garbage is never reset, so the eighth undecodable frame over the connection's whole life
        // drops it.
        if (++players_[*slot]->garbage >= kGarbageLimit) drop(*slot);
        return;
    }
    handle(*slot, *message);
}

void ServerCore::handle(int slot, const AnyClientMessage& message) {
    const PlayerStage stage = players_[slot]->stage;
    // A version reply is taken at any stage; onVersionReply ignores it once the player has left
    // AwaitingVersion.
    if (const auto* m = std::get_if<VersionReply>(&message)) return onVersionReply(slot, *m);
    // Nothing but the version reply counts before the version is known.
    if (stage == PlayerStage::AwaitingVersion) return;
    if (std::holds_alternative<JoinRequest>(message)) return onJoinRequest(slot);
    if (const auto* m = std::get_if<GalaxyReply>(&message)) return onGalaxyReply(slot, *m);
    if (const auto* m = std::get_if<SystemReply>(&message)) return onSystemReply(slot, *m);
    if (const auto* m = std::get_if<ChatText>(&message)) return onChat(slot, *m);
    if (const auto* m = std::get_if<ShipChoice>(&message)) return onShipChoice(slot, *m);
    if (const auto* m = std::get_if<PilotState>(&message)) return onPilotState(slot, *m);
    if (const auto* m = std::get_if<OnFootState>(&message)) return onOnFootState(slot, *m);
    if (const auto* m = std::get_if<DockState>(&message)) return onDockState(slot, *m);
    if (const auto* m = std::get_if<SeatChange>(&message)) return onSeatChange(slot, *m);
    if (const auto* m = std::get_if<BoardShip>(&message)) return onBoardShip(slot, *m);
    if (const auto* m = std::get_if<ShipKilled>(&message)) return onShipKilled(slot, *m);
    if (const auto* m = std::get_if<OnFootKilled>(&message)) return onOnFootKilled(slot, *m);
    if (const auto* m = std::get_if<TravelRequest>(&message)) return onTravelRequest(slot, *m);
}

void ServerCore::onVersionReply(int slot, const VersionReply& m) {
    ServerPlayer& p = *players_[slot];
    if (p.stage != PlayerStage::AwaitingVersion) return;
    // Versions are floating-point, so they are compared within kVersionTolerance rather than for
    // equality.
    if (std::fabs(m.version - kProtocolVersion) > kVersionTolerance) {
        outbox_.send(p.connection, encodeSignal(ServerMessage::WrongVersion));
        return drop(slot);
    }
    p.stage = PlayerStage::Lobby;
    outbox_.send(p.connection, encodeSignal(ServerMessage::ChooseCharacter));
}

ServerShip* ServerCore::findShip(int system, int16_t id) {
    for (ServerShip& s : ships_[system])
        if (s.id == id && !s.destroyed) return &s;
    return nullptr;
}

const ServerShip* ServerCore::fileCarrierOf(int system, int16_t id) {
    // A carrier with id X whose type has N sub-ships claims ids X+1..X+N; for example, a carrier
    // 132 with 3 covers 133..135.
    for (const ServerShip& s : ships_[system])
        if (!s.destroyed && id > s.id && id <= s.id + armour_[s.type].subShips) return &s;
    return nullptr;
}

// The first block whose id no ship holds. The galaxy's limits keep the ids
// within int16: 32 systems of 24 ships and 16 players use 784 blocks.
int16_t ServerCore::newShipId() {
    // Picks the lowest block free across every system; a destroyed ship still awaiting removal
    // stays in ships_ and keeps its block taken.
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
        // Only Joined players receive frames; a player still answering its galaxy or system
        // description is skipped.
        if (slot != except && p && p->stage == PlayerStage::Joined && p->system == system)
            outbox_.send(p->connection, frame);
    }
}
