#pragma once
// One decoder per direction: byte 0 picks the message, and the result is
// empty for a type the direction does not have as well as for a frame its
// decoder refuses.
#include <optional>
#include <variant>

#include "net/ClientMessages.h"
#include "net/GalaxyData.h"
#include "net/PlayerJoined.h"
#include "net/ServerMessages.h"
#include "net/StateMessages.h"
#include "net/SystemDescription.h"

using AnyClientMessage =
    std::variant<ChatText, JoinRequest, VersionReply, TravelRequest, ShipChoice, PilotState, OnFootState,
                 GalaxyReply, SystemReply, DockState, ShipKilled, OnFootKilled, BoardShip, SeatChange>;

// A message with no payload, by its type.
struct Signal {
    ServerMessage type;
    bool operator==(const Signal&) const = default;
};

using AnyServerMessage =
    std::variant<Signal, ServerText, ServerNotice, RemotePilotState, RemoteOnFootState, GalaxyData,
                 SystemDescription, RemoveShip, RemoteDockState, ShipKilled, ShipRespawn, OnFootKilled,
                 PlayerJoined, PlayerLeft, PlayersAboard, PlayerAboard, PlayerBoards, RemoteSeatChange>;

std::optional<AnyClientMessage> decodeClientMessage(const NetFrame& f);
std::optional<AnyServerMessage> decodeServerMessage(const NetFrame& f);
