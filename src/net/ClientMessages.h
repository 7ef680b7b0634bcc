#pragma once
// The messages a client sends, each with its encoder and its decoder. A
// decoder returns nothing when byte 0 is not its type or when any count,
// length, index or float of the frame is out of bounds; it never reads past
// the frame. The two state messages are in StateMessages.h.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "math/Vector3.h"
#include "net/NetFrame.h"

struct ChatText {
    std::string text;
    bool operator==(const ChatText&) const = default;
};

// "Launch": an empty text, so byte 1 is 1 and byte 2 is 0.
struct JoinRequest {
    bool operator==(const JoinRequest&) const = default;
};

struct VersionReply {
    float version = kProtocolVersion;
    bool operator==(const VersionReply&) const = default;
};

struct TravelRequest {
    int32_t node = 0;  // galaxy node index
    bool operator==(const TravelRequest&) const = default;
};

struct ShipChoice {
    int32_t choice = 0;  // 0 the first ship of the panel, 1 the second
    bool operator==(const ShipChoice&) const = default;
};

// Faction codes of GalaxyReply.
enum class FactionCode : uint8_t { Alien = 1, Service = 2, Pirate = 3 };

struct GalaxyReply {
    uint8_t extra = 0;  // the character's extra byte
    FactionCode faction = FactionCode::Service;
    bool operator==(const GalaxyReply&) const = default;
};

struct SystemReplyEntry {
    int16_t serverId = 0;
    int16_t shipId = 0;        // the id the client's ship actually got
    int32_t furtherShips = 0;  // turrets and docked ships its ship file added
    int32_t hull = 0;
    int32_t shield = 0;
    bool operator==(const SystemReplyEntry&) const = default;
};

struct SystemReply {
    int32_t takenId = -1;  // the player id taken from this description, -1 none
    std::vector<SystemReplyEntry> entries;
    std::string name;  // sent only with a taken id
    bool operator==(const SystemReply&) const = default;
};
// 17 + 20 * 11 = 237: a twelfth entry would not fit.
inline constexpr int kMaxSystemReplyEntries = 11;

struct DockState {
    int32_t playerId = 0;
    uint8_t flightState = 0;
    int16_t carrier = -1;   // only when flightState is not 0
    int8_t dockSide = 0;    // likewise
    Vector3 carrierOffset;  // likewise
    bool operator==(const DockState&) const = default;
};

struct ShipKilled {
    int16_t shipId = 0;
    int32_t killer = -1;  // player id, -1 none
    bool operator==(const ShipKilled&) const = default;
};

struct OnFootKilled {
    int32_t victim = 0;
    int32_t killer = 0;
    bool operator==(const OnFootKilled&) const = default;
};

struct BoardShip {
    int16_t shipId = 0;
    bool operator==(const BoardShip&) const = default;
};

struct SeatChange {
    int32_t playerId = 0;
    int16_t shipId = 0;
    bool seated = false;
    Vector3 eye;
    float yaw = 0.0f;
    float pitch = 0.0f;
    Vector3 shipPosition;
    Vector3 shipVelocity;
    bool operator==(const SeatChange&) const = default;
};

NetFrame encode(const ChatText& m);
NetFrame encode(const JoinRequest& m);
NetFrame encode(const VersionReply& m);
// The reply echoes the query it answers, with the version written over it.
NetFrame encodeVersionReply(const NetFrame& query, const VersionReply& m);
NetFrame encode(const TravelRequest& m);
NetFrame encode(const ShipChoice& m);
NetFrame encode(const GalaxyReply& m);
// The reply echoes the galaxy frame, bytes 9 and 10 written over it.
NetFrame encodeGalaxyReply(const NetFrame& galaxyData, const GalaxyReply& m);
NetFrame encode(const SystemReply& m);
NetFrame encode(const DockState& m);
NetFrame encode(const ShipKilled& m);
NetFrame encode(const OnFootKilled& m);
NetFrame encode(const BoardShip& m);
NetFrame encode(const SeatChange& m);

std::optional<ChatText> decodeChatText(const NetFrame& f);
std::optional<JoinRequest> decodeJoinRequest(const NetFrame& f);
std::optional<VersionReply> decodeVersionReply(const NetFrame& f);
std::optional<TravelRequest> decodeTravelRequest(const NetFrame& f);
std::optional<ShipChoice> decodeShipChoice(const NetFrame& f);
std::optional<GalaxyReply> decodeGalaxyReply(const NetFrame& f);
std::optional<SystemReply> decodeSystemReply(const NetFrame& f);
std::optional<DockState> decodeDockState(const NetFrame& f);
std::optional<ShipKilled> decodeShipKilled(const NetFrame& f);
std::optional<OnFootKilled> decodeOnFootKilled(const NetFrame& f);
std::optional<BoardShip> decodeBoardShip(const NetFrame& f);
std::optional<SeatChange> decodeSeatChange(const NetFrame& f);
