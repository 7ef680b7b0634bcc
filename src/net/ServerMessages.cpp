/*
 * Encodes and decodes the server's smaller messages. Each encoder starts from a zeroed frame of
 * its type and writes only its own fields; each decoder checks byte 0, reads through one
 * FrameReader, and returns the message only if no read failed. The dock and seat bodies come from
 * putDockState/readDockState and putSeatChange/readSeatChange, so both halves of each pair must
 * agree on the offsets.
 */
#include "net/ServerMessages.h"

#include <charconv>

#include "net/MessageFrame.h"
#include "net/SharedLayouts.h"

// A signal is a frame with only byte 0 set; isSignal looks at nothing past it.
NetFrame encodeSignal(ServerMessage type) { return frameOfType(type); }
bool isSignal(const NetFrame& f, ServerMessage type) { return isType(f, type); }

NetFrame encode(const ServerText& m) {
    NetFrame f = frameOfType(ServerMessage::ServerText);
    putText(f, 1, m.text);
    return f;
}

std::optional<ServerText> decodeServerText(const NetFrame& f) {
    if (!isType(f, ServerMessage::ServerText)) return std::nullopt;
    FrameReader r(f);
    return whenSound(r, ServerText{r.text(1)});
}

NetFrame encode(const ServerNotice& m) {
    NetFrame f = frameOfType(ServerMessage::ServerNotice);
    putText(f, 1, m.text);
    return f;
}

std::optional<ServerNotice> decodeServerNotice(const NetFrame& f) {
    if (!isType(f, ServerMessage::ServerNotice)) return std::nullopt;
    FrameReader r(f);
    return whenSound(r, ServerNotice{r.text(1)});
}

NetFrame encode(const RemoveShip& m) {
    NetFrame f = frameOfType(ServerMessage::RemoveShip);
    putInt16(f, 1, m.shipId);
    return f;
}

std::optional<RemoveShip> decodeRemoveShip(const NetFrame& f) {
    if (!isType(f, ServerMessage::RemoveShip)) return std::nullopt;
    FrameReader r(f);
    // The ship id is not range-checked; any 16-bit value decodes.
    return whenSound(r, RemoveShip{r.int16(1)});
}

NetFrame encode(const RemoteDockState& m) {
    NetFrame f = frameOfType(ServerMessage::RemoteDockState);
    putDockState(f, m.dock);
    return f;
}

std::optional<RemoteDockState> decodeRemoteDockState(const NetFrame& f) {
    if (!isType(f, ServerMessage::RemoteDockState)) return std::nullopt;
    FrameReader r(f);
    return whenSound(r, RemoteDockState{readDockState(r)});
}

NetFrame encode(const ShipRespawn& m) {
    NetFrame f = frameOfType(ServerMessage::ShipRespawn);
    putInt16(f, 1, m.shipId);
    putInt16(f, 3, m.carrier);
    return f;
}

std::optional<ShipRespawn> decodeShipRespawn(const NetFrame& f) {
    if (!isType(f, ServerMessage::ShipRespawn)) return std::nullopt;
    FrameReader r(f);
    ShipRespawn m;
    m.shipId = r.int16(1);
    m.carrier = r.int16(3);
    return whenSound(r, m);
}

// Reuses the client OnFootKilled layout and rewrites only byte 0, so the same body can go out
// under whichever server type the caller passes.
NetFrame encodeOnFootKilledNotice(const OnFootKilled& m, ServerMessage type) {
    NetFrame f = encode(m);
    f[0] = static_cast<uint8_t>(type);
    return f;
}

NetFrame encode(const PlayerLeft& m) {
    NetFrame f = frameOfType(ServerMessage::PlayerLeft);
    // The id travels as decimal text in a text field, not as an integer: slot 7 becomes length
    // byte 2, then '7' and its NUL.
    putText(f, 1, std::to_string(m.playerId));
    return f;
}

std::optional<PlayerLeft> decodePlayerLeft(const NetFrame& f) {
    if (!isType(f, ServerMessage::PlayerLeft)) return std::nullopt;
    FrameReader r(f);
    const std::string text = r.text(1);
    PlayerLeft m;
    // The whole text must parse as one base-10 int32: "12" gives 12, while an empty text, "12a" or
    // a value beyond int32 fails, and a parsed -1 or 16 is then refused by the slot range.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), m.playerId);
    if (error != std::errc{} || end != text.data() + text.size()) r.fail();
    r.inRange(m.playerId, 0, kMaxPlayers - 1);
    return whenSound(r, m);
}

NetFrame encode(const PlayersAboard& m) {
    NetFrame f = frameOfType(ServerMessage::PlayersAboard);
    const size_t count = std::min<size_t>(m.slots.size(), kMaxPlayersAboard);
    putInt32(f, 1, static_cast<int32_t>(count));
    // Slots start at byte 9, so bytes 5..8 stay zero.
    for (size_t i = 0; i < count; ++i) putInt32(f, 9 + 4 * i, m.slots[i]);
    return f;
}

std::optional<PlayersAboard> decodePlayersAboard(const NetFrame& f) {
    if (!isType(f, ServerMessage::PlayersAboard)) return std::nullopt;
    FrameReader r(f);
    // A count outside 0..kMaxPlayersAboard fails before the loop, and the loop stops at the first
    // slot outside 0..15, so a bad frame never grows the vector past the point of failure.
    const int32_t count = r.inRange(r.int32(1), 0, kMaxPlayersAboard);
    PlayersAboard m;
    for (int32_t i = 0; r.ok() && i < count; ++i) m.slots.push_back(readSlot(r, 9 + 4 * i));
    return whenSound(r, m);
}

NetFrame encode(const PlayerAboard& m) {
    NetFrame f = frameOfType(ServerMessage::PlayerAboard);
    putInt32(f, 1, m.slot);
    return f;
}

std::optional<PlayerAboard> decodePlayerAboard(const NetFrame& f) {
    if (!isType(f, ServerMessage::PlayerAboard)) return std::nullopt;
    FrameReader r(f);
    return whenSound(r, PlayerAboard{readSlot(r, 1)});
}

NetFrame encode(const PlayerBoards& m) {
    NetFrame f = frameOfType(ServerMessage::PlayerBoards);
    putInt32(f, 1, m.slot);
    putInt16(f, 5, m.shipId);
    return f;
}

std::optional<PlayerBoards> decodePlayerBoards(const NetFrame& f) {
    if (!isType(f, ServerMessage::PlayerBoards)) return std::nullopt;
    FrameReader r(f);
    PlayerBoards m;
    m.slot = readSlot(r, 1);
    // The ship id at bytes 5..6 may be any 16-bit value; only the slot is checked.
    m.shipId = r.int16(5);
    return whenSound(r, m);
}

NetFrame encode(const RemoteSeatChange& m) {
    NetFrame f = frameOfType(ServerMessage::RemoteSeatChange);
    putSeatChange(f, m.seat);
    return f;
}

std::optional<RemoteSeatChange> decodeRemoteSeatChange(const NetFrame& f) {
    if (!isType(f, ServerMessage::RemoteSeatChange)) return std::nullopt;
    FrameReader r(f);
    return whenSound(r, RemoteSeatChange{readSeatChange(r)});
}
