/*
 * Turns each client message struct into a fixed-size NetFrame and back. Encoders start from
 * frameOfType and write fields at fixed byte offsets; decoders check the type with isType, read
 * the same offsets through a FrameReader, mark bad values with fail or inRange, and pass the
 * reader and the value to whenSound for the optional result.
 */
#include "net/ClientMessages.h"

#include <algorithm>

#include "net/MessageFrame.h"
#include "net/SharedLayouts.h"

namespace {
// Entries start at byte 17 and take 20 bytes each: server id at +0, ship id at +4, then further
// ships, hull and shield at +8, +12 and +16; entry 2 starts at byte 57.
constexpr size_t kReplyEntries = 17;
constexpr size_t kReplyEntrySize = 20;
// A reply entry's count of ships its file added stays far below this.
constexpr int32_t kMaxFurtherShips = 1000;
}  // namespace

NetFrame encode(const ChatText& m) {
    NetFrame f = frameOfType(ClientMessage::ChatText);
    putText(f, 1, m.text);
    return f;
}

std::optional<ChatText> decodeChatText(const NetFrame& f) {
    if (!isType(f, ClientMessage::ChatText)) return std::nullopt;
    FrameReader r(f);
    return whenSound(r, ChatText{r.text(1)});
}

NetFrame encode(const JoinRequest&) {
    NetFrame f = frameOfType(ClientMessage::JoinRequest);
    // An empty text is the request's whole body; the decoder reads nothing past the type.
    putText(f, 1, "");
    return f;
}

std::optional<JoinRequest> decodeJoinRequest(const NetFrame& f) {
    if (!isType(f, ClientMessage::JoinRequest)) return std::nullopt;
    return JoinRequest{};
}

NetFrame encode(const VersionReply& m) {
    return encodeVersionReply(frameOfType(ServerMessage::VersionQuery), m);
}

NetFrame encodeVersionReply(const NetFrame& query, const VersionReply& m) {
    // Built from the query frame, so every byte except the type and the version float at 1 goes
    // back as received.
    NetFrame f = query;
    f[0] = static_cast<uint8_t>(ClientMessage::VersionReply);
    putFloat(f, 1, m.version);
    return f;
}

std::optional<VersionReply> decodeVersionReply(const NetFrame& f) {
    if (!isType(f, ClientMessage::VersionReply)) return std::nullopt;
    FrameReader r(f);
    return whenSound(r, VersionReply{r.finite(1)});
}

NetFrame encode(const TravelRequest& m) {
    NetFrame f = frameOfType(ClientMessage::TravelRequest);
    putInt32(f, 5, m.node);
    return f;
}

std::optional<TravelRequest> decodeTravelRequest(const NetFrame& f) {
    if (!isType(f, ClientMessage::TravelRequest)) return std::nullopt;
    FrameReader r(f);
    const int32_t node = r.int32(5);
    // A negative node number marks the frame unsound.
    if (node < 0) r.fail();
    return whenSound(r, TravelRequest{node});
}

NetFrame encode(const ShipChoice& m) {
    NetFrame f = frameOfType(ClientMessage::ShipChoice);
    putInt32(f, 1, m.choice);
    return f;
}

std::optional<ShipChoice> decodeShipChoice(const NetFrame& f) {
    if (!isType(f, ClientMessage::ShipChoice)) return std::nullopt;
    FrameReader r(f);
    return whenSound(r, ShipChoice{r.int32(1)});
}

NetFrame encode(const GalaxyReply& m) { return encodeGalaxyReply(NetFrame{}, m); }

NetFrame encodeGalaxyReply(const NetFrame& galaxyData, const GalaxyReply& m) {
    // Starts from the galaxy data frame and keeps its bytes except the type, byte 9 and the
    // faction at byte 10; encode(GalaxyReply) passes an empty frame.
    NetFrame f = galaxyData;
    f[0] = static_cast<uint8_t>(ClientMessage::GalaxyReply);
    putByte(f, 9, m.extra);
    putByte(f, 10, static_cast<uint8_t>(m.faction));
    return f;
}

std::optional<GalaxyReply> decodeGalaxyReply(const NetFrame& f) {
    if (!isType(f, ClientMessage::GalaxyReply)) return std::nullopt;
    FrameReader r(f);
    GalaxyReply m;
    m.extra = r.byte(9);
    // Faction codes outside 1..3 fail the frame.
    m.faction = static_cast<FactionCode>(r.inRange(r.byte(10), 1, 3));
    return whenSound(r, m);
}

NetFrame encode(const SystemReply& m) {
    NetFrame f = frameOfType(ClientMessage::SystemReply);
    // Entries past kMaxSystemReplyEntries are dropped, and the count written matches the entries
    // that follow.
    const size_t count = std::min<size_t>(m.entries.size(), kMaxSystemReplyEntries);
    putInt32(f, 9, m.takenId);
    putInt32(f, 13, static_cast<int32_t>(count));
    for (size_t i = 0; i < count; ++i) {
        const SystemReplyEntry& e = m.entries[i];
        const size_t at = kReplyEntries + kReplyEntrySize * i;
        putInt16(f, at, e.serverId);
        putInt16(f, at + 4, e.shipId);
        putInt32(f, at + 8, e.furtherShips);
        putInt32(f, at + 12, e.hull);
        putInt32(f, at + 16, e.shield);
    }
    // A negative taken id sends no name; the decoder skips the name on the same test.
    if (m.takenId < 0) return f;
    // The name must end inside the frame, NUL included.
    const size_t nameAt = kReplyEntries + kReplyEntrySize * count;
    // room counts the bytes from nameAt + 4 to the frame's end, capped at kMaxNameBytes; the
    // length written is the copied bytes plus one for the NUL, so a 5-byte name is sent as 6.
    const size_t room = std::min(kMaxNameBytes, kNetFrameSize - nameAt - 4);
    const size_t length = std::min(m.name.size(), room - 1);
    putInt32(f, nameAt, static_cast<int32_t>(length + 1));
    std::copy_n(m.name.begin(), length, f.begin() + nameAt + 4);
    return f;
}

std::optional<SystemReply> decodeSystemReply(const NetFrame& f) {
    if (!isType(f, ClientMessage::SystemReply)) return std::nullopt;
    FrameReader r(f);
    SystemReply m;
    m.takenId = readSlotOrNone(r, 9);
    const int32_t count = r.inRange(r.int32(13), 0, kMaxSystemReplyEntries);
    // Stops before the loop, because every entry offset and the name's place are computed from
    // count.
    if (!r.ok()) return std::nullopt;
    for (int32_t i = 0; i < count; ++i) {
        const size_t at = kReplyEntries + kReplyEntrySize * i;
        SystemReplyEntry e;
        e.serverId = r.int16(at);
        e.shipId = r.int16(at + 4);
        e.furtherShips = r.inRange(r.int32(at + 8), 0, kMaxFurtherShips);
        e.hull = r.int32(at + 12);
        e.shield = r.int32(at + 16);
        m.entries.push_back(e);
    }
    if (m.takenId >= 0) {
        const size_t nameAt = kReplyEntries + kReplyEntrySize * count;
        // The stored length includes the NUL, so it must be at least 1.
        const int32_t length = r.inRange(r.int32(nameAt), 1, kMaxNameBytes);
        // As for any text, the last byte the name can reach holds its NUL.
        const size_t room = std::min(kMaxNameBytes, kNetFrameSize - nameAt - 4);
        if (r.ok() && static_cast<size_t>(length) > room) r.fail();
        if (r.ok()) m.name = r.bytesAsText(nameAt + 4, std::min<size_t>(length, room - 1));
    }
    return whenSound(r, m);
}

void putDockState(NetFrame& f, const DockState& m) {
    putInt32(f, 1, m.playerId);
    putByte(f, 5, m.flightState);
    // With flight state 0 only the player id and the state are written; readDockState leaves the
    // carrier fields at their defaults on the same test.
    if (m.flightState == 0) return;
    putShipId(f, 9, m.carrier);
    putByte(f, 13, static_cast<uint8_t>(m.dockSide));
    putVector(f, 29, m.carrierOffset);
}

NetFrame encode(const DockState& m) {
    NetFrame f = frameOfType(ClientMessage::DockState);
    putDockState(f, m);
    return f;
}

DockState readDockState(FrameReader& r) {
    DockState m;
    m.playerId = readSlot(r, 1);
    m.flightState = r.byte(5);
    if (m.flightState != 0) {
        m.carrier = r.int16(9);
        m.dockSide = r.signedByte(13);
        m.carrierOffset = r.vector(29);
    }
    return m;
}

std::optional<DockState> decodeDockState(const NetFrame& f) {
    if (!isType(f, ClientMessage::DockState)) return std::nullopt;
    FrameReader r(f);
    return whenSound(r, readDockState(r));
}

NetFrame encode(const ShipKilled& m) {
    NetFrame f = frameOfType(ClientMessage::ShipKilled);
    putInt16(f, 1, m.shipId);
    putInt32(f, 5, m.killer);
    return f;
}

std::optional<ShipKilled> decodeShipKilled(const NetFrame& f) {
    // Both directions number it 50.
    if (!isType(f, ClientMessage::ShipKilled)) return std::nullopt;
    FrameReader r(f);
    ShipKilled m;
    m.shipId = r.int16(1);
    // The killer may be none here, unlike OnFootKilled, where readSlot requires both slots.
    m.killer = readSlotOrNone(r, 5);
    return whenSound(r, m);
}

NetFrame encode(const OnFootKilled& m) {
    NetFrame f = frameOfType(ClientMessage::OnFootKilled);
    putInt32(f, 1, m.victim);
    putInt32(f, 5, m.killer);
    return f;
}

std::optional<OnFootKilled> decodeOnFootKilled(const NetFrame& f) {
    // The server sends the same layout as 53 or 54.
    if (!isType(f, ClientMessage::OnFootKilled) && !isType(f, ServerMessage::OnFootKilledAlt)) return std::nullopt;
    FrameReader r(f);
    OnFootKilled m;
    m.victim = readSlot(r, 1);
    m.killer = readSlot(r, 5);
    return whenSound(r, m);
}

NetFrame encode(const BoardShip& m) {
    NetFrame f = frameOfType(ClientMessage::BoardShip);
    putInt16(f, 1, m.shipId);
    return f;
}

std::optional<BoardShip> decodeBoardShip(const NetFrame& f) {
    if (!isType(f, ClientMessage::BoardShip)) return std::nullopt;
    FrameReader r(f);
    return whenSound(r, BoardShip{r.int16(1)});
}

void putSeatChange(NetFrame& f, const SeatChange& m) {
    putInt32(f, 1, m.playerId);
    putInt16(f, 5, m.shipId);
    // Vectors take 12 bytes: eye at 10..21, yaw and pitch at 22 and 26, position at 30..41,
    // velocity at 42..53.
    putByte(f, 9, m.seated ? 1 : 0);
    putVector(f, 10, m.eye);
    putFloat(f, 22, m.yaw);
    putFloat(f, 26, m.pitch);
    putVector(f, 30, m.shipPosition);
    putVector(f, 42, m.shipVelocity);
}

NetFrame encode(const SeatChange& m) {
    NetFrame f = frameOfType(ClientMessage::SeatChange);
    putSeatChange(f, m);
    return f;
}

SeatChange readSeatChange(FrameReader& r) {
    SeatChange m;
    m.playerId = readSlot(r, 1);
    m.shipId = r.int16(5);
    // Only 0 or 1 is accepted for the seated byte.
    m.seated = r.inRange(r.byte(9), 0, 1) == 1;
    m.eye = r.vector(10);
    m.yaw = r.finite(22);
    m.pitch = r.finite(26);
    m.shipPosition = r.vector(30);
    m.shipVelocity = r.vector(42);
    return m;
}

std::optional<SeatChange> decodeSeatChange(const NetFrame& f) {
    if (!isType(f, ClientMessage::SeatChange)) return std::nullopt;
    FrameReader r(f);
    return whenSound(r, readSeatChange(r));
}
