#pragma once
// What every encoder and decoder starts and ends with.
#include <optional>

#include "net/FrameFields.h"
#include "net/MessageTypes.h"

inline NetFrame frameOfType(ClientMessage type) { return NetFrame{static_cast<uint8_t>(type)}; }
inline NetFrame frameOfType(ServerMessage type) { return NetFrame{static_cast<uint8_t>(type)}; }

inline bool isType(const NetFrame& f, ClientMessage type) { return f[0] == static_cast<uint8_t>(type); }
inline bool isType(const NetFrame& f, ServerMessage type) { return f[0] == static_cast<uint8_t>(type); }

// The decoded message when every read of the frame succeeded.
template <typename Message>
std::optional<Message> whenSound(const FrameReader& r, Message m) {
    if (!r.ok()) return std::nullopt;
    return m;
}

// A player id or slot as the wire carries it: 0..15.
inline int32_t readSlot(FrameReader& r, size_t offset) { return r.inRange(r.int32(offset), 0, kMaxPlayers - 1); }
// A killer or taken id: a slot, or -1 for none.
inline int32_t readSlotOrNone(FrameReader& r, size_t offset) {
    return r.inRange(r.int32(offset), -1, kMaxPlayers - 1);
}
