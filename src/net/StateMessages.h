#pragma once
// The state a joined client sends ten times a second, and the same state as
// the server relays it to the other players. The relay puts the server tick
// and the sender's slot in front, so every field of the sender's message
// (from its tick on) moves 4 bytes further; the sender's own player id is
// not relayed.
#include <cstdint>
#include <optional>

#include "math/Vector3.h"
#include "net/NetFrame.h"
#include "net/ShipStateBlock.h"

struct PilotState {
    int32_t playerId = 0;  // not relayed: the server names the slot itself
    int32_t tickCount = 0;
    ShipState ship;
    Vector3 aimOffset;  // aim point minus position, in the ship's frame
    int16_t reportedAiShip = -1;
    ShipState aiShip;  // only with a reported AI ship
    int32_t aiMode = 0, aiTimer = 0, rollDirection = 0, rollTicks = 0;
    WireControls controls{};
    bool operator==(const PilotState&) const = default;
};

enum class HandWeaponCode : int32_t { None = 0, LaserPistol = 1, PlasmaGun = 2, ChainGun = 3 };

struct OnFootState {
    int32_t playerId = 0;  // not relayed
    int32_t tickCount = 0;
    Vector3 position, velocity;
    float yaw = 0.0f, pitch = 0.0f;
    int32_t weapon = 0;  // HandWeaponCode; other values keep the receiver's weapon
    float ammo = 0.0f;
    WireControls controls{};
    bool operator==(const OnFootState&) const = default;
};

struct RemotePilotState {
    int32_t serverTick = 0;
    int32_t slot = 0;
    PilotState state;  // state.playerId carries nothing here
    bool operator==(const RemotePilotState&) const = default;
};

struct RemoteOnFootState {
    int32_t serverTick = 0;
    int32_t slot = 0;
    OnFootState state;  // state.playerId carries nothing here
    bool operator==(const RemoteOnFootState&) const = default;
};

NetFrame encode(const PilotState& m);
NetFrame encode(const OnFootState& m);
NetFrame encode(const RemotePilotState& m);
NetFrame encode(const RemoteOnFootState& m);

std::optional<PilotState> decodePilotState(const NetFrame& f);
std::optional<OnFootState> decodeOnFootState(const NetFrame& f);
std::optional<RemotePilotState> decodeRemotePilotState(const NetFrame& f);
std::optional<RemoteOnFootState> decodeRemoteOnFootState(const NetFrame& f);
