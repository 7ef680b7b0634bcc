#pragma once
// The multiplayer client: the connection's stage, the frames waiting to be
// sent, the byte stream from the server cut into frames, the join timeout,
// the state timer and the remote players. It applies every message the
// server sends to the level it was given, and tells the game the rest
// through its NetHost. It moves no bytes itself: the game's transport feeds
// receiveBytes() and sends what takeOutgoing() returns, so the tests drive it
// with byte arrays alone.
//
// Nothing a peer sends is trusted: frames are decoded with every count and
// length bounded, the local player's ship is never driven by a message, and
// the age of a relayed state is clamped so no number from the wire sets how
// long a loop runs.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "net/DecodeAny.h"
#include "net/FrameStream.h"
#include "netplay/NetHost.h"
#include "netplay/RemotePlayer.h"

class SolarSystem;
class Ship;

enum class NetStage {
    Idle,         // no connection
    Connecting,   // the transport is making the connection
    Handshaking,  // connected; waiting for the server's version query
    Choosing,     // the version was accepted: a character is chosen
    Joining,      // "Launch" sent the join request; the system is being described
    Joined,       // in a system, sending state
    Failed,       // the connection ended; failure() says why
};

// What the state message carries of the local player, gathered by the game
// each tick (the player object lives in the game, not here).
struct LocalPlayerState {
    const Ship* ship = nullptr;  // the ship the player is in
    bool piloting = false;       // seated at its controls
    Vector3 position, velocity;  // the body on foot
    float yaw = 0.0f, pitch = 0.0f;
    Vector3 eye;                              // where the body looks from
    float viewYaw = 0.0f, viewPitch = 0.0f;  // the look, its offsets included
    int32_t weapon = 0;  // HandWeaponCode
    float ammo = 0.0f;
    WireControls controls{};
};

// The character a launch flies with, as the galaxy replies tell the server.
struct LaunchCharacter {
    std::string name;
    uint8_t extra = 0;
    FactionCode faction = FactionCode::Service;
    int32_t shipChoice = -1;  // the shop ship to fly (0 or 1), -1 for the faction's own
};

class NetClient {
public:
    // About ten times a second at the 30 ms tick, never more often.
    static constexpr int kStateIntervalTicks = 4;
    // A server that leaves a handshake or a launch unanswered this long
    // (about 15 s at the 30 ms tick) is given up.
    static constexpr int kJoinTimeoutTicks = 500;
    // A relayed state is carried forward by at most this many ticks, however
    // old its sender's tick says it is.
    static constexpr int kMaxStateAge = 30;
    // An AI ship another client reported restarts its quiet count here: it
    // is not reported from this client for the next 30 ticks.
    static constexpr int kAiQuietAfterState = -30;

    NetClient(SolarSystem& level, NetHost& host) : level_(level), host_(host) {}
    NetClient(const NetClient&) = delete;
    NetClient& operator=(const NetClient&) = delete;

    // --- the connection, as the transport reports it ---
    void beginConnecting();
    void connectionMade();
    // The transport failed to connect or lost the connection.
    void connectionFailed(NetFailure why);
    // "Disconnect": forgets the connection without a failure.
    void disconnect();

    // Bytes from the server, in any pieces. Whole frames are handled at once.
    void receiveBytes(std::span<const uint8_t> bytes);
    // Every frame queued since the last call, as one run of bytes.
    std::vector<uint8_t> takeOutgoing();
    // How many bytes receiveBytes() takes in one call.
    size_t room() const { return stream_.room(); }

    // --- the player's actions ---
    // "Launch": asks the server for a place in its galaxy.
    bool launch(const LaunchCharacter& character);
    void sendChat(const std::string& text);
    // "Fly" at a station's shop: the server gives the ship at the next launch.
    void chooseShip(int32_t ship);
    // The galaxy map's autopilot has reached a neighbouring system: the
    // server moves the player there and describes the new system, which
    // is taken as a launch's first system is.
    bool requestTravel(int node);

    // Once per game tick: the join timeout, the state timer, the remote
    // players' bodies, the pilot names and the kill pass.
    void tick(const LocalPlayerState& local);
    // The kill pass: every ship of the level destroyed since the last pass
    // is credited to the player when its ship was the destroyer, ends the
    // character when it is the player's ship, and is reported to the server.
    void scoreKills();

    // --- what the game and the tests read ---
    NetStage stage() const { return stage_; }
    NetFailure failure() const { return failure_; }
    bool connected() const { return stage_ != NetStage::Idle && stage_ != NetStage::Connecting && stage_ != NetStage::Failed; }
    bool joined() const { return stage_ == NetStage::Joined; }
    int32_t playerId() const { return playerId_; }
    // The name the player flies under, as the server confirmed it.
    const std::string& playerName() const { return character_.name; }
    // The local player's kills since the connection was made.
    int32_t kills() const { return kills_; }
    int32_t tickCount() const { return tickCount_; }
    int remoteCount() const { return remoteCount_; }
    const std::optional<RemotePlayer>& remote(int slot) const { return remotes_.at(static_cast<size_t>(slot)); }
    // The remote ship of a slot in the level, null without one.
    Ship* remoteShip(int slot) const;
    int currentSkySet() const { return skySet_; }
    int galaxyNode() const { return galaxyNode_; }

private:
    void handle(const NetFrame& frame);
    void handle(const AnyServerMessage& message, const NetFrame& frame);
    void send(const NetFrame& frame);
    void endConnection(NetFailure why);
    void onSignal(ServerMessage type);
    void onGalaxyData(const GalaxyData& m, const NetFrame& frame);
    void onSystemDescription(const SystemDescription& m);
    void onPlayerJoined(const PlayerJoined& m);
    void setUpSystem(const PlayerJoined& m);
    void onPlayerLeft(const PlayerLeft& m);
    void onRemoveShip(const RemoveShip& m);
    void onRemotePilotState(const RemotePilotState& m);
    void onRemoteOnFootState(const RemoteOnFootState& m);
    void onAboard(int32_t slot);
    void onPlayerBoards(const PlayerBoards& m);
    void onRemoteSeatChange(const RemoteSeatChange& m);
    void onRemoteDockState(const RemoteDockState& m);
    void onShipKilled(const ShipKilled& m);
    void onOnFootKilled(const OnFootKilled& m);
    // A kill the server announced counts for its killer, local or remote.
    void countKill(int32_t killer);
    // The slot of the first remote player flying ship `shipId`, or -1.
    int32_t slotFlying(int16_t shipId) const;
    // The held flags of every remote pilot act on its ship, as the local
    // player's keys act on the local one: thrust, turns and fire.
    void flyRemoteShips();
    void sendState(const LocalPlayerState& local);
    // Tells the others when the local ship starts docking or lets go.
    void sendDockChange(const LocalPlayerState& local);
    // Tells the others when the local player boards another ship, or takes
    // or leaves the pilot seat.
    void sendSeatChanges(const LocalPlayerState& local);
    // True for a ship no peer may drive: the local player's, or one a
    // player flies when `alsoPlayers`.
    bool protectedShip(const Ship* ship, bool alsoPlayers) const;
    RemotePlayer* remoteAt(int32_t slot);
    void copyPilotNames();

    SolarSystem& level_;
    NetHost& host_;
    NetStage stage_ = NetStage::Idle;
    NetFailure failure_ = NetFailure::None;
    FrameStream stream_;
    std::vector<NetFrame> outbox_;
    LaunchCharacter character_;
    int32_t playerId_ = -1;
    int32_t tickCount_ = 0;
    int joinTicks_ = 0;
    int stateTimer_ = 0;
    bool dockedLastTick_ = false;  // the local ship was not in free flight
    bool seatKnown_ = false;       // the two below hold since the join
    int16_t lastShipId_ = -1;      // the ship the local player was in
    bool lastPiloting_ = false;
    bool systemBuilt_ = false;  // the first description of this launch has arrived
    int skySet_ = 0;
    int galaxyNode_ = -1;       // -1 before the first system of the connection
    std::array<std::optional<RemotePlayer>, kMaxPlayers> remotes_;
    int remoteCount_ = 0;
    int32_t kills_ = 0;
    // Ships whose kill the server has announced, while they are in the
    // level: a repeated announcement counts and explodes nothing again.
    std::vector<int16_t> killsHeard_;
};
