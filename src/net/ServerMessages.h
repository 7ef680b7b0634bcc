#pragma once
// The server's short messages, each with its encoder and decoder. The
// galaxy, the system description, the player-joined message and the relayed
// states have files of their own. Slots are checked to lie in 0..15, so a
// receiver can index its slots with them directly.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/ClientMessages.h"
#include "net/MessageTypes.h"
#include "net/NetFrame.h"

// Messages with no payload: ChooseCharacter, VersionQuery, SystemChange,
// WrongVersion, ServerBusy.
NetFrame encodeSignal(ServerMessage type);
bool isSignal(const NetFrame& f, ServerMessage type);

struct ServerText {
    std::string text;
    bool operator==(const ServerText&) const = default;
};

struct ServerNotice {
    std::string text;
    bool operator==(const ServerNotice&) const = default;
};

struct RemoveShip {
    int16_t shipId = 0;
    bool operator==(const RemoveShip&) const = default;
};

// The client's DockState with the mover's slot in place of its player id.
struct RemoteDockState {
    DockState dock;
    bool operator==(const RemoteDockState&) const = default;
};

struct ShipRespawn {
    int16_t shipId = 0;
    int16_t carrier = 0;
    bool operator==(const ShipRespawn&) const = default;
};

// The player id travels as decimal text.
struct PlayerLeft {
    int32_t playerId = 0;
    bool operator==(const PlayerLeft&) const = default;
};

struct PlayersAboard {
    std::vector<int32_t> slots;
    bool operator==(const PlayersAboard&) const = default;
};
// 9 + 4 * 60 = 249.
inline constexpr int kMaxPlayersAboard = 60;

struct PlayerAboard {
    int32_t slot = 0;
    bool operator==(const PlayerAboard&) const = default;
};

struct PlayerBoards {
    int32_t slot = 0;
    int16_t shipId = -1;
    bool operator==(const PlayerBoards&) const = default;
};

// The client's SeatChange with the mover's slot in place of its player id.
struct RemoteSeatChange {
    SeatChange seat;
    bool operator==(const RemoteSeatChange&) const = default;
};

NetFrame encode(const ServerText& m);
NetFrame encode(const ServerNotice& m);
NetFrame encode(const RemoveShip& m);
NetFrame encode(const RemoteDockState& m);
NetFrame encode(const ShipRespawn& m);
// 53 or 54: the client treats both alike.
NetFrame encodeOnFootKilledNotice(const OnFootKilled& m, ServerMessage type = ServerMessage::OnFootKilled);
NetFrame encode(const PlayerLeft& m);
NetFrame encode(const PlayersAboard& m);
NetFrame encode(const PlayerAboard& m);
NetFrame encode(const PlayerBoards& m);
NetFrame encode(const RemoteSeatChange& m);

std::optional<ServerText> decodeServerText(const NetFrame& f);
std::optional<ServerNotice> decodeServerNotice(const NetFrame& f);
std::optional<RemoveShip> decodeRemoveShip(const NetFrame& f);
std::optional<RemoteDockState> decodeRemoteDockState(const NetFrame& f);
std::optional<ShipRespawn> decodeShipRespawn(const NetFrame& f);
std::optional<PlayerLeft> decodePlayerLeft(const NetFrame& f);
std::optional<PlayersAboard> decodePlayersAboard(const NetFrame& f);
std::optional<PlayerAboard> decodePlayerAboard(const NetFrame& f);
std::optional<PlayerBoards> decodePlayerBoards(const NetFrame& f);
std::optional<RemoteSeatChange> decodeRemoteSeatChange(const NetFrame& f);
