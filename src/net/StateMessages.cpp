/*
 * Encodes and decodes the pilot and on-foot states, both as the client sends them and as the
 * server relays them. Each state has one body writer and one body reader that serve both forms,
 * taking a base offset b of 0 for the sent form and 4 for the relayed one. In the sent form the
 * player id sits at 1 and the body's tick at 5. In the relayed form the server tick takes 1, the
 * slot takes 5, and the body's tick moves to 9. Each decoder checks the frame type first and
 * returns nothing for any other type.
 */
#include "net/StateMessages.h"

#include <algorithm>

#include "net/MessageFrame.h"

namespace {
// The relayed forms sit this many bytes further on.
constexpr size_t kRelayShift = 4;

void putControls(NetFrame& f, size_t offset, const WireControls& controls) {
    // Controls take one byte each; in a relayed pilot state they begin at 4 + 233 = 237, and in a
    // relayed on-foot state at 4 + 49 = 53.
    std::copy(controls.begin(), controls.end(), f.begin() + offset);
}

WireControls readControls(FrameReader& r, size_t offset) {
    WireControls controls{};
    for (size_t i = 0; i < kControlFlagCount; ++i) controls[i] = r.byte(offset + i);
    return controls;
}

// Everything from the sender's tick on, at `b` = 0 (sent) or 4 (relayed).
void putPilotBody(NetFrame& f, size_t b, const PilotState& m) {
    putInt32(f, b + 5, m.tickCount);
    putShipState(f, b + 9, m.ship);
    putVector(f, b + 105, m.aimOffset);
    putShipId(f, b + 117, m.reportedAiShip);
    // Without a reported AI ship, the bytes from 121 to 232 past b are not written at all.
    if (m.reportedAiShip >= 0) {
        putShipState(f, b + 121, m.aiShip);
        putInt32(f, b + 217, m.aiMode);
        putInt32(f, b + 221, m.aiTimer);
        putInt32(f, b + 225, m.rollDirection);
        putInt32(f, b + 229, m.rollTicks);
    }
    putControls(f, b + 233, m.controls);
}

PilotState readPilotBody(FrameReader& r, size_t b) {
    PilotState m;
    m.tickCount = r.int32(b + 5);
    m.ship = readShipState(r, b + 9);
    m.aimOffset = r.vector(b + 105);
    // Any negative id means none; the AI block is then not read at all.
    m.reportedAiShip = r.int16(b + 117);
    // Folding to -1 lets a decoded state compare equal to one built with the default id; aiShip
    // and the four AI fields then keep their defaults.
    if (m.reportedAiShip < 0) m.reportedAiShip = -1;
    else {
        m.aiShip = readShipState(r, b + 121);
        m.aiMode = r.int32(b + 217);
        m.aiTimer = r.int32(b + 221);
        m.rollDirection = r.int32(b + 225);
        m.rollTicks = r.int32(b + 229);
    }
    m.controls = readControls(r, b + 233);
    return m;
}

void putOnFootBody(NetFrame& f, size_t b, const OnFootState& m) {
    putInt32(f, b + 5, m.tickCount);
    putVector(f, b + 9, m.position);
    putVector(f, b + 21, m.velocity);
    putFloat(f, b + 33, m.yaw);
    putFloat(f, b + 37, m.pitch);
    putInt32(f, b + 41, m.weapon);
    putFloat(f, b + 45, m.ammo);
    putControls(f, b + 49, m.controls);
}

OnFootState readOnFootBody(FrameReader& r, size_t b) {
    OnFootState m;
    m.tickCount = r.int32(b + 5);
    m.position = r.vector(b + 9);
    m.velocity = r.vector(b + 21);
    m.yaw = r.finite(b + 33);
    m.pitch = r.finite(b + 37);
    m.weapon = r.int32(b + 41);
    m.ammo = r.finite(b + 45);
    m.controls = readControls(r, b + 49);
    return m;
}
}  // namespace

NetFrame encode(const PilotState& m) {
    NetFrame f = frameOfType(ClientMessage::PilotState);
    // The player id takes bytes 1 to 4, just before the body's tick at 5, so writing the body
    // afterwards overwrites nothing.
    putInt32(f, 1, m.playerId);
    putPilotBody(f, 0, m);
    return f;
}

std::optional<PilotState> decodePilotState(const NetFrame& f) {
    if (!isType(f, ClientMessage::PilotState)) return std::nullopt;
    FrameReader r(f);
    PilotState m = readPilotBody(r, 0);
    m.playerId = r.int32(1);
    // The result passes through whenSound, together with the reader, after every field has been
    // read.
    return whenSound(r, m);
}

NetFrame encode(const OnFootState& m) {
    NetFrame f = frameOfType(ClientMessage::OnFootState);
    putInt32(f, 1, m.playerId);
    putOnFootBody(f, 0, m);
    return f;
}

std::optional<OnFootState> decodeOnFootState(const NetFrame& f) {
    if (!isType(f, ClientMessage::OnFootState)) return std::nullopt;
    FrameReader r(f);
    OnFootState m = readOnFootBody(r, 0);
    m.playerId = r.int32(1);
    return whenSound(r, m);
}

NetFrame encode(const RemotePilotState& m) {
    NetFrame f = frameOfType(ServerMessage::RemotePilotState);
    // The server tick and slot fill bytes 1 to 8, where the sent form has only its player id in 1
    // to 4, so the whole body starts kRelayShift bytes later.
    putInt32(f, 1, m.serverTick);
    putInt32(f, 5, m.slot);
    putPilotBody(f, kRelayShift, m.state);
    return f;
}

std::optional<RemotePilotState> decodeRemotePilotState(const NetFrame& f) {
    if (!isType(f, ServerMessage::RemotePilotState)) return std::nullopt;
    FrameReader r(f);
    RemotePilotState m;
    m.serverTick = r.int32(1);
    // The slot goes through readSlot here, while the encoder writes it as a plain 32-bit integer.
    m.slot = readSlot(r, 5);
    m.state = readPilotBody(r, kRelayShift);
    return whenSound(r, m);
}

NetFrame encode(const RemoteOnFootState& m) {
    NetFrame f = frameOfType(ServerMessage::RemoteOnFootState);
    putInt32(f, 1, m.serverTick);
    putInt32(f, 5, m.slot);
    putOnFootBody(f, kRelayShift, m.state);
    return f;
}

std::optional<RemoteOnFootState> decodeRemoteOnFootState(const NetFrame& f) {
    if (!isType(f, ServerMessage::RemoteOnFootState)) return std::nullopt;
    FrameReader r(f);
    RemoteOnFootState m;
    m.serverTick = r.int32(1);
    m.slot = readSlot(r, 5);
    m.state = readOnFootBody(r, kRelayShift);
    return whenSound(r, m);
}
