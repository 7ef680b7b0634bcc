#pragma once
// One message on the wire: every message in both directions is exactly this
// many bytes, byte 0 naming its type. There is no other framing.
#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr size_t kNetFrameSize = 250;
using NetFrame = std::array<uint8_t, kNetFrameSize>;

// Remote players live in slots 0..15; the slot is the player id.
inline constexpr int kMaxPlayers = 16;
// The version the client reports in its VersionReply (the number on the
// title screen); the server accepts only this one.
inline constexpr float kProtocolVersion = 0.35f;
inline constexpr float kVersionTolerance = 1e-4f;
// ControlSlot 0..12 travel as one byte each.
inline constexpr size_t kControlFlagCount = 13;
using WireControls = std::array<uint8_t, kControlFlagCount>;
// A player name with its NUL; PlayerJoined has room for exactly this many
// bytes after its length field.
inline constexpr size_t kMaxNameBytes = 128;
// A text field's length byte can claim at most this much: a text at offset 1
// then ends exactly at the end of the frame.
inline constexpr size_t kMaxTextBytes = 248;
