// The connection's life: stages, frames in and out, the timers, and which
// handler a message goes to.
#include "netplay/NetClient.h"

#include <algorithm>
#include <cmath>

#include "netplay/CarrierLoops.h"
#include "netplay/ShipMirror.h"
#include "space/Ship.h"
#include "space/SolarSystem.h"

namespace {
// One tick of the walk animation, in seconds; walkOn adds this much to walkSeconds when a body
// moves at walking speed.
constexpr float kTickSeconds = 0.03f;
constexpr float kWalkSpeed = 0.15f;  // a body's walking speed per tick

// A remote body between its messages: on along its velocity, its walk
// animation running at the pace it moves.
void walkOn(RemoteBody& body) {
    body.position += body.velocity;
    const float speed = std::sqrt(body.velocity.x * body.velocity.x + body.velocity.z * body.velocity.z);
    // Only x and z count toward speed, and the pace is capped at twice walking speed: a velocity
    // of (0.075, 0, 0) adds 0.015 s, while (0.3, 0, 0) or faster adds 0.06 s.
    body.walkSeconds += kTickSeconds * std::min(speed / kWalkSpeed, 2.0f);
}
}  // namespace

// Starts from scratch whatever the stage, and also clears the kill count and the kills heard,
// which disconnect leaves alone.
void NetClient::beginConnecting() {
    stage_ = NetStage::Connecting;
    failure_ = NetFailure::None;
    stream_ = FrameStream{};
    outbox_.clear();
    playerId_ = -1;
    galaxyNode_ = -1;
    for (auto& remote : remotes_) remote.reset();
    remoteCount_ = 0;
    kills_ = 0;
    killsHeard_.clear();
}

void NetClient::connectionMade() {
    // A connection reported after a disconnect or a failure is ignored; joinTicks_ restarts so the
    // handshake gets the full timeout.
    if (stage_ != NetStage::Connecting) return;
    stage_ = NetStage::Handshaking;
    joinTicks_ = 0;
}

void NetClient::connectionFailed(NetFailure why) { endConnection(why); }

void NetClient::disconnect() {
    // Unlike endConnection, disconnect drops the remote players and does not tell the host.
    if (stage_ == NetStage::Idle) return;
    stage_ = NetStage::Idle;
    failure_ = NetFailure::None;
    outbox_.clear();
    stream_ = FrameStream{};
    playerId_ = -1;
    galaxyNode_ = -1;
    for (auto& remote : remotes_) remote.reset();
    remoteCount_ = 0;
}

// The level and the remote players stay as they were; only the connection
// goes, and the game is told why.
void NetClient::endConnection(NetFailure why) {
    // Only the first failure is recorded and passed to the host; a later failure, or one after a
    // disconnect, changes nothing.
    if (stage_ == NetStage::Idle || stage_ == NetStage::Failed) return;
    stage_ = NetStage::Failed;
    failure_ = why;
    outbox_.clear();
    stream_ = FrameStream{};
    playerId_ = -1;
    host_.connectionEnded(why);
}

void NetClient::receiveBytes(std::span<const uint8_t> bytes) {
    while (!bytes.empty() && connected()) {
        // Bytes go in chunks no larger than the stream has room for, and every whole frame is
        // handled before the next chunk goes in. Once a handler ends the connection, both loops
        // stop and the remaining bytes are dropped.
        const size_t n = std::min(bytes.size(), stream_.room());
        stream_.append(bytes.first(n));
        bytes = bytes.subspan(n);
        while (connected()) {
            const auto frame = stream_.next();
            if (!frame) break;
            handle(*frame);
        }
    }
}

std::vector<uint8_t> NetClient::takeOutgoing() {
    std::vector<uint8_t> bytes;
    bytes.reserve(outbox_.size() * kNetFrameSize);
    // Frames go out back to back, in the order they were sent.
    for (const NetFrame& f : outbox_) bytes.insert(bytes.end(), f.begin(), f.end());
    outbox_.clear();
    return bytes;
}

void NetClient::send(const NetFrame& frame) {
    // Frames sent while not connected are dropped rather than queued.
    if (connected()) outbox_.push_back(frame);
}

bool NetClient::launch(const LaunchCharacter& character) {
    // A launch is allowed from the character choice, or again while joined; it clears the player
    // id and the built-system flag and restarts the join timeout.
    if (stage_ != NetStage::Choosing && stage_ != NetStage::Joined) return false;
    character_ = character;
    stage_ = NetStage::Joining;
    playerId_ = -1;
    joinTicks_ = 0;
    systemBuilt_ = false;
    // The choice first: the server places the ship as the join asks.
    send(encode(ShipChoice{character.shipChoice}));
    send(encode(JoinRequest{}));
    return true;
}

void NetClient::sendChat(const std::string& text) { send(encode(ChatText{text})); }

void NetClient::chooseShip(int32_t ship) { send(encode(ShipChoice{ship})); }

bool NetClient::requestTravel(int node) {
    // Travel is only asked while joined and for a non-negative node; the client then waits for the
    // new system as it does after a launch.
    if (stage_ != NetStage::Joined || node < 0) return false;
    send(encode(TravelRequest{node}));
    stage_ = NetStage::Joining;
    joinTicks_ = 0;
    systemBuilt_ = false;
    return true;
}

void NetClient::tick(const LocalPlayerState& local) {
    // The clock is the server's, which may stand anywhere: it wraps.
    tickCount_ = static_cast<int32_t>(static_cast<uint32_t>(tickCount_) + 1u);
    // A server that stops answering a handshake or a launch is given up.
    const bool waiting = stage_ == NetStage::Handshaking || stage_ == NetStage::Joining;
    // joinTicks_ counts only while handshaking or joining; the host hears the reason before
    // endConnection reports the failure.
    if (waiting && ++joinTicks_ >= kJoinTimeoutTicks) {
        host_.say(stage_ == NetStage::Joining ? "The server did not answer the launch"
                                              : "The server did not answer the connection",
                  true);
        endConnection(NetFailure::JoinTimeout);
        return;
    }
    if (stage_ != NetStage::Joined) return;
    // Remote bodies walk on first. Names, kills and remote ships are then brought up to date
    // before this client's own dock, seat and state messages go out.
    for (auto& remote : remotes_)
        if (remote && remote->activity == OnFoot) walkOn(remote->body);
    copyPilotNames();
    scoreKills();
    flyRemoteShips();
    sendDockChange(local);
    sendSeatChanges(local);
    // The full state goes out once every kStateIntervalTicks ticks, while dock and seat changes
    // are checked on every tick.
    if (++stateTimer_ >= kStateIntervalTicks) {
        stateTimer_ = 0;
        sendState(local);
    }
}

void NetClient::sendDockChange(const LocalPlayerState& local) {
    const Ship* ship = local.ship;
    // Only transitions are sent: docking sends the carrier and its offset, and undocking sends a
    // DockState with those fields left at their defaults.
    const bool docked = ship != nullptr && ship->flightState != FreeFlight && ship->carrier != nullptr;
    if (docked == dockedLastTick_) return;
    dockedLastTick_ = docked;
    DockState m;
    m.playerId = playerId_;
    if (docked) {
        m.flightState = static_cast<uint8_t>(ship->flightState);
        m.carrier = ship->carrier->shipId;
        m.dockSide = ship->dockSide;
        m.carrierOffset = ship->carrierOffset;
    }
    send(encode(m));
}

void NetClient::onRemoteDockState(const RemoteDockState& m) {
    Ship* ship = remoteShip(m.dock.playerId);
    if (ship == nullptr || protectedShip(ship, false)) return;
    // A flight state of 0 means undocked, whatever state the ship is in at the moment.
    if (m.dock.flightState == 0) {
        ship->toggleDock(nullptr, 0);
        return;
    }
    // Only a ship in free flight starts docking; anything else is stale.
    if (ship->flightState != FreeFlight) return;
    Ship* carrier = level_.findShip(m.dock.carrier);
    // The carrier must exist and differ from the ship, and its chain of carriers must neither lead
    // back to the ship nor run too long.
    if (carrier == nullptr || carrier == ship || carrierLoops(*ship, carrier)) return;
    ship->carrierOffset = m.dock.carrierOffset;
    ship->toggleDock(carrier, m.dock.dockSide);
    // The docking target is the carrier offset turned into world coordinates.
    ship->targetPosition = carrier->localToWorld(m.dock.carrierOffset);
}

void NetClient::sendState(const LocalPlayerState& local) {
    if (local.ship != nullptr && local.piloting) {
        PilotState m;
        m.playerId = playerId_;
        m.tickCount = tickCount_;
        m.ship = shipStateOf(*local.ship);
        if (local.ship->aimPointKnown) {
            const Vector3 d = local.ship->aimPoint - local.ship->position;
            // The offset is given along forward, up and side: with unit axes, an aim point 10
            // units straight ahead gives (10, 0, 0). Without a known aim point it keeps its
            // default.
            m.aimOffset = {dot(d, local.ship->forward), dot(d, local.ship->up), dot(d, local.ship->side)};
        }
        // One AI ship of the system rides along; nobody's own ship does.
        if (Ship* ai = level_.reportedAiShip; ai != nullptr && !protectedShip(ai, true)) {
            m.reportedAiShip = ai->shipId;
            m.aiShip = shipStateOf(*ai);
            m.aiMode = ai->aiMode;
            m.aiTimer = ai->aiTimer;
            m.rollDirection = ai->rollDirection;
            m.rollTicks = ai->rollTicks;
            ai->aiQuietTicks = 0;
        }
        m.controls = local.controls;
        send(encode(m));
        return;
    }
    // A ship that is set but not being piloted sends the on-foot state as well.
    OnFootState m;
    m.playerId = playerId_;
    m.tickCount = tickCount_;
    m.position = local.position;
    m.velocity = local.velocity;
    m.yaw = local.yaw;
    m.pitch = local.pitch;
    m.weapon = local.weapon;
    m.ammo = local.ammo;
    m.controls = local.controls;
    send(encode(m));
}

void NetClient::handle(const NetFrame& frame) {
    // Frames that do not decode (unknown types, bad counts) change nothing.
    if (const auto message = decodeServerMessage(frame)) handle(*message, frame);
}

void NetClient::handle(const AnyServerMessage& message, const NetFrame& frame) {
    // Before the version is asked nothing else counts but a refusal.
    if (stage_ == NetStage::Handshaking) {
        const auto* signal = std::get_if<Signal>(&message);
        // While handshaking, only signals reach onSignal; texts, states and every other message
        // are dropped.
        if (signal == nullptr) return;
    }
    std::visit(
        [&](const auto& m) {
            using T = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<T, Signal>) onSignal(m.type);
            else if constexpr (std::is_same_v<T, ServerText>) host_.say(m.text, false);
            else if constexpr (std::is_same_v<T, ServerNotice>) host_.say(m.text, true);
            else if constexpr (std::is_same_v<T, GalaxyData>) onGalaxyData(m, frame);
            else if constexpr (std::is_same_v<T, SystemDescription>) onSystemDescription(m);
            else if constexpr (std::is_same_v<T, PlayerJoined>) onPlayerJoined(m);
            else if constexpr (std::is_same_v<T, PlayerLeft>) onPlayerLeft(m);
            else if constexpr (std::is_same_v<T, RemoveShip>) onRemoveShip(m);
            else if constexpr (std::is_same_v<T, RemotePilotState>) onRemotePilotState(m);
            else if constexpr (std::is_same_v<T, RemoteOnFootState>) onRemoteOnFootState(m);
            else if constexpr (std::is_same_v<T, PlayersAboard>) {
                // Each slot is handled on its own, so onAboard skips unknown slots or the local
                // player's own slot one by one.
                for (int32_t slot : m.slots) onAboard(slot);
            } else if constexpr (std::is_same_v<T, PlayerAboard>) onAboard(m.slot);
            else if constexpr (std::is_same_v<T, PlayerBoards>) onPlayerBoards(m);
            else if constexpr (std::is_same_v<T, RemoteSeatChange>) onRemoteSeatChange(m);
            else if constexpr (std::is_same_v<T, RemoteDockState>) onRemoteDockState(m);
            else if constexpr (std::is_same_v<T, ShipKilled>) onShipKilled(m);
            else if constexpr (std::is_same_v<T, OnFootKilled>) onOnFootKilled(m);
        },
        message);
}

void NetClient::onSignal(ServerMessage type) {
    switch (type) {
        case ServerMessage::VersionQuery:
            if (stage_ == NetStage::Handshaking) send(encode(VersionReply{}));
            break;
        case ServerMessage::ChooseCharacter:
            // A repeated ChooseCharacter while choosing shows the characters again; in any later
            // stage it is ignored.
            if (stage_ != NetStage::Handshaking && stage_ != NetStage::Choosing) return;
            stage_ = NetStage::Choosing;
            host_.showCharacters();
            break;
        case ServerMessage::ServerBusy: endConnection(NetFailure::ServerBusy); break;
        case ServerMessage::WrongVersion: endConnection(NetFailure::WrongVersion); break;
        default:
            // A system change waits for the server's next description, as a
            // launch does.
            if (type == ServerMessage::SystemChange && stage_ == NetStage::Joined) {
                stage_ = NetStage::Joining;
                joinTicks_ = 0;
                systemBuilt_ = false;
                playerId_ = -2;
            }
            break;
    }
}

void NetClient::onGalaxyData(const GalaxyData& m, const NetFrame& frame) {
    // The reply is built from the incoming galaxy frame together with the chosen character's extra
    // and faction.
    host_.galaxyFrame(m);
    // The reply tells the server who flies.
    send(encodeGalaxyReply(frame, {character_.extra, character_.faction}));
}

RemotePlayer* NetClient::remoteAt(int32_t slot) {
    // The local player's own slot gives null, so every handler that goes through remoteAt ignores
    // messages naming it.
    if (slot < 0 || slot >= kMaxPlayers || slot == playerId_) return nullptr;
    auto& remote = remotes_[static_cast<size_t>(slot)];
    return remote ? &*remote : nullptr;
}

Ship* NetClient::remoteShip(int slot) const {
    // Unlike remoteAt, this does not skip the local player's slot; a negative ship id means no
    // ship.
    if (slot < 0 || slot >= kMaxPlayers) return nullptr;
    const auto& remote = remotes_[static_cast<size_t>(slot)];
    if (!remote || remote->shipId < 0) return nullptr;
    return level_.findShip(remote->shipId);
}

bool NetClient::protectedShip(const Ship* ship, bool alsoPlayers) const {
    // Null counts as protected, so callers use !protectedShip as a null check before writing to
    // the ship; the local ship is always protected.
    if (ship == nullptr || ship == host_.localShip()) return true;
    if (!alsoPlayers) return false;
    // With alsoPlayers, any ship a remote player is in is protected too, checked across all
    // kMaxPlayers slots.
    for (int slot = 0; slot < kMaxPlayers; ++slot)
        if (remoteShip(slot) == ship) return true;
    return false;
}

void NetClient::copyPilotNames() {
    // Every ship's name is cleared first, so a ship a remote player has left loses its name on the
    // same tick; the local ship never gets a remote name.
    for (const auto& ship : level_.ships) ship->pilotName.clear();
    for (int slot = 0; slot < remoteCount_; ++slot)
        if (Ship* ship = remoteShip(slot); !protectedShip(ship, false))
            ship->pilotName = remotes_[static_cast<size_t>(slot)]->name;
}
