#pragma once
// The game server's rules, driven by connection events, whole frames and a
// clock, with no sockets: the socket loop and the tests feed it alike.
// Nothing a peer sends is trusted: every frame is decoded with its checks,
// the sender's slot comes from its connection, and a peer that keeps
// sending frames that do not decode, or floods, is dropped.
#include <array>
#include <cstdint>
#include <functional>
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
// Where newcomers appear when their system has no station to dock them at,
// one beside the other by slot.
inline constexpr float kSpawnZ = 500.0f;
inline constexpr float kSpawnSpacing = 60.0f;
// A destroyed ship lingers long enough for every client to see it blow up;
// an AI ship comes back from its system's roster a while later.
inline constexpr int64_t kShipRemovalDelayMs = 3000;
inline constexpr int64_t kAiRespawnDelayMs = 30000;
// A traveller arrives this far out from the new system's centre, on the side
// of the system it came from (the galaxy map's 0.1 units).
inline constexpr float kArrivalDistance = 4000.0f;

// A player's ship sides with its faction, as the galaxy's AI ships do:
// 0 Service, 1 Pirate, 2 Alien.
inline int8_t allegianceOf(FactionCode faction) {
    switch (faction) {
        case FactionCode::Pirate: return 1;
        case FactionCode::Alien: return 2;
        case FactionCode::Service: break;
    }
    return 0;
}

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
    int owner = -1;   // the slot flying it, -1 for an AI ship
    int roster = -1;  // an AI ship's line in its system's roster
    ShipState state;
    // Docking as the newest DockState (or the spawn) left it.
    uint8_t flightState = 0;
    int8_t dockSide = 0;
    Vector3 carrierOffset;
    int16_t carrier = -1;
    // Killed: waits for its RemoveShip and takes part in nothing more.
    bool destroyed = false;
};

struct ServerPlayer {
    ConnectionId connection = 0;
    PlayerStage stage = PlayerStage::AwaitingVersion;
    std::string name;
    int kills = 0;
    // What its kills of other players earned this session, by the game's
    // rule for credits (a kill of its own side costs).
    int64_t credits = 0;
    int system = -1;
    int16_t shipId = -1;       // its own ship; -1 after it was destroyed
    int16_t boardedShip = -1;  // the ship it is in: its own or one docked to it
    bool launching = false;    // the arrival under way is a launch, not a travel
    int shipChoice = -1;  // the shop ship of the next launch, 0 or 1; -1: the faction's ship
    FactionCode faction = FactionCode::Service;
    int pendingReplies = 0;
    std::vector<int16_t> knownShips;  // ship ids its client has been sent
    int garbage = 0;
    int framesThisSecond = 0;
};

// One line per join, leave, kill, travel and refusal.
using ServerLog = std::function<void(const std::string& line)>;

class ServerCore {
public:
    ServerCore(Galaxy galaxy, ArmourTable armour, ServerOutbox& outbox);
    void setLog(ServerLog log) { log_ = std::move(log); }

    void onConnect(ConnectionId connection);
    void onFrame(ConnectionId connection, const NetFrame& frame);
    void onDisconnect(ConnectionId connection);
    // Advances the server tick by one every kServerTickMs of `nowMs`, and
    // removes and respawns the ships whose time has come.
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
    void onDockState(int slot, const DockState& m);
    void onSeatChange(int slot, const SeatChange& m);
    void onBoardShip(int slot, const BoardShip& m);
    void onShipKilled(int slot, const ShipKilled& m);
    void onOnFootKilled(int slot, const OnFootKilled& m);
    void onTravelRequest(int slot, const TravelRequest& m);
    void onShipChoice(int slot, const ShipChoice& m);
    // A shop ship (0, 1) or the faction's own (-1), asked for before a
    // launch or with the player's ship docked or gone.
    bool mayChooseShip(int slot, int choice);

    void sendGalaxy(int slot);
    void placeInSystem(int slot);
    // Every ship of the player's system, its own last, awaiting the replies.
    void describeSystem(int slot);
    void finishJoin(int slot);
    void moveToSystem(int slot, int to);
    int sendSystemDescription(int slot, const std::vector<ShipRecord>& records, int32_t offeredId);
    ShipRecord recordOf(const ServerShip& ship) const;
    // Sends the ship to the player's client unless it has had it already.
    void introduceShip(int slot, int16_t shipId);
    PlayerJoined joinedMessage(int slot, bool forSelf) const;
    int16_t newShipId();
    // A ship that takes part in the game: destroyed ships are not found.
    ServerShip* findShip(int system, int16_t id);
    // The carrier whose ship file brings ship `id` (a turret or a docked
    // ship), when `id` is one of those.
    const ServerShip* fileCarrierOf(int system, int16_t id);
    // `id` is the ship the player is in, or one docked to it, or the ship
    // that one is docked to.
    bool mayBoard(int slot, int16_t id);
    bool joinedIn(int slot, int system) const;
    void removeDestroyedShip(int system, int16_t id);
    void respawnAiShip(int system, int roster);
    ServerShip shipFromRoster(int system, int roster);
    void log(const std::string& line) const;
    std::string nameOf(int slot) const;
    // Every joined player in `system` but `except`.
    void sendToSystem(int system, int except, const NetFrame& frame);

    Galaxy galaxy_;
    ArmourTable armour_;
    ServerOutbox& outbox_;
    std::array<std::optional<ServerPlayer>, kMaxPlayers> players_;
    std::vector<std::vector<ServerShip>> ships_;  // per system
    ServerLog log_;
    struct Timed {
        int64_t atMs = 0;
        int system = 0;
        int16_t shipId = 0;  // removals
        int roster = -1;     // respawns
    };
    std::vector<Timed> removals_, respawns_;
    int64_t nowMs_ = 0;
    int32_t tick_ = 0;
    std::optional<int64_t> nextTickAt_;
    int64_t secondEndsAt_ = 0;
};
