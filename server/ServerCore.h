#pragma once
// The game server's rules, driven by connection events, whole frames and a
// clock, with no sockets: the socket loop and the tests feed it alike.
// Nothing a peer sends is trusted: every frame is decoded with its checks,
// the sender's slot comes from its connection, and a peer that keeps
// sending frames that do not decode, or floods, is dropped.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Galaxy.h"
#include "ServerOutbox.h"
#include "ShipArmour.h"
#include "net/DecodeAny.h"

inline constexpr int64_t kServerTickMs = 30;
inline constexpr int kGarbageLimit = 8;          // frames that do not decode before a drop
inline constexpr int kMaxFramesPerSecond = 200;  // a client sends about 12
// Ship ids go out in blocks so the ships a ship file adds (turrets, docked
// ships) take the ids after it without meeting the next ship's.
inline constexpr int kFirstShipId = 100;
inline constexpr int kShipIdStride = 32;
static_assert(kFirstShipId + kShipIdStride * (kMaxSystems * kMaxShipsPerSystem + kMaxPlayers) < INT16_MAX,
              "every ship of a full galaxy needs its own block of ids");
// Longer names are cut; bytes outside printable ASCII become '?'.
inline constexpr size_t kMaxPlayerName = 40;
// Where the first system's newcomers appear, one beside the other by slot.
inline constexpr float kSpawnZ = 500.0f;
inline constexpr float kSpawnSpacing = 60.0f;

enum class PlayerStage {
    AwaitingVersion,      // VersionQuery sent
    Lobby,                // version accepted, choosing a character
    AwaitingGalaxyReply,  // launched; galaxy frames sent
    AwaitingSystemReply,  // system description sent
    Joined,               // in a system, seen by the others
};

struct ServerShip {
    int16_t id = 0;
    uint8_t type = 0;
    int8_t allegiance = 0;
    int owner = -1;  // the slot flying it, -1 for an AI ship
    ShipState state;
};

struct ServerPlayer {
    ConnectionId connection = 0;
    PlayerStage stage = PlayerStage::AwaitingVersion;
    std::string name;
    int kills = 0;
    int system = -1;
    int16_t shipId = -1;
    int shipChoice = -1;  // -1: the faction's ship
    FactionCode faction = FactionCode::Service;
    int pendingReplies = 0;
    std::vector<int16_t> knownShips;  // ship ids its client has been sent
    int garbage = 0;
    int framesThisSecond = 0;
};

class ServerCore {
public:
    ServerCore(Galaxy galaxy, ArmourTable armour, ServerOutbox& outbox);

    void onConnect(ConnectionId connection);
    void onFrame(ConnectionId connection, const NetFrame& frame);
    void onDisconnect(ConnectionId connection);
    // Advances the server tick by one every kServerTickMs of `nowMs`.
    void advanceClock(int64_t nowMs);

    int32_t serverTick() const { return tick_; }
    const ServerPlayer* player(int slot) const;
    const std::vector<ServerShip>& shipsOf(int system) const { return ships_.at(system); }
    const Galaxy& galaxy() const { return galaxy_; }

private:
    std::optional<int> slotOf(ConnectionId connection) const;
    void drop(int slot);
    void leaveSystem(int slot);
    bool admitFrame(int slot);
    void handle(int slot, const AnyClientMessage& message);

    void onVersionReply(int slot, const VersionReply& m);
    void onJoinRequest(int slot);
    void onGalaxyReply(int slot, const GalaxyReply& m);
    void onSystemReply(int slot, const SystemReply& m);
    void onPilotState(int slot, const PilotState& m);
    void onOnFootState(int slot, const OnFootState& m);
    void onChat(int slot, const ChatText& m);

    void sendGalaxy(int slot);
    void placeInSystem(int slot);
    void finishJoin(int slot);
    int sendSystemDescription(int slot, const std::vector<ShipRecord>& records, int32_t offeredId);
    ShipRecord recordOf(const ServerShip& ship) const;
    // Sends the ship to the player's client unless it has had it already.
    void introduceShip(int slot, int16_t shipId);
    PlayerJoined joinedMessage(int slot, bool forSelf) const;
    int16_t newShipId();
    ServerShip* findShip(int system, int16_t id);
    // Every joined player in `system` but `except`.
    void sendToSystem(int system, int except, const NetFrame& frame);

    Galaxy galaxy_;
    ArmourTable armour_;
    ServerOutbox& outbox_;
    std::array<std::optional<ServerPlayer>, kMaxPlayers> players_;
    std::vector<std::vector<ServerShip>> ships_;  // per system
    int32_t tick_ = 0;
    std::optional<int64_t> nextTickAt_;
    int64_t secondEndsAt_ = 0;
};
