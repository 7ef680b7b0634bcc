/*
 * Turns a raw frame into one typed message for each direction of travel. Byte 0 is cast to that
 * direction's enum, the switch hands the frame to the matching decoder, and widen lifts the
 * decoder's optional result into the direction's variant. A byte that names no enumerator falls
 * out of the switch, and a refused frame stays empty through widen, so the caller gets the same
 * empty result for both. The server side reuses the client's ShipKilled and OnFootKilled types and
 * decoders, whose numbers 50 and 54 are the same in both enums.
 */
#include "net/DecodeAny.h"

namespace {
// Moves the decoded message into the variant alternative of its type; an empty decoder result
// stays empty instead of becoming a default-built alternative.
template <typename Any, typename Message>
std::optional<Any> widen(std::optional<Message> m) {
    if (!m) return std::nullopt;
    return Any{std::move(*m)};
}
}  // namespace

std::optional<AnyClientMessage> decodeClientMessage(const NetFrame& f) {
    using A = AnyClientMessage;
    // The cast is defined for any byte because ClientMessage's underlying type is uint8_t; a
    // server-only number such as 2 matches no case here.
    switch (static_cast<ClientMessage>(f[0])) {
        case ClientMessage::ChatText: return widen<A>(decodeChatText(f));
        case ClientMessage::JoinRequest: return widen<A>(decodeJoinRequest(f));
        case ClientMessage::VersionReply: return widen<A>(decodeVersionReply(f));
        case ClientMessage::TravelRequest: return widen<A>(decodeTravelRequest(f));
        case ClientMessage::ShipChoice: return widen<A>(decodeShipChoice(f));
        case ClientMessage::PilotState: return widen<A>(decodePilotState(f));
        case ClientMessage::OnFootState: return widen<A>(decodeOnFootState(f));
        case ClientMessage::GalaxyReply: return widen<A>(decodeGalaxyReply(f));
        case ClientMessage::SystemReply: return widen<A>(decodeSystemReply(f));
        case ClientMessage::DockState: return widen<A>(decodeDockState(f));
        case ClientMessage::ShipKilled: return widen<A>(decodeShipKilled(f));
        case ClientMessage::OnFootKilled: return widen<A>(decodeOnFootKilled(f));
        case ClientMessage::BoardShip: return widen<A>(decodeBoardShip(f));
        case ClientMessage::SeatChange: return widen<A>(decodeSeatChange(f));
    }
    return std::nullopt;
}

std::optional<AnyServerMessage> decodeServerMessage(const NetFrame& f) {
    using A = AnyServerMessage;
    const auto type = static_cast<ServerMessage>(f[0]);
    switch (type) {
        // These five types carry nothing after byte 0, so no decoder runs and the rest of the
        // frame is ignored; the Signal keeps the type so the caller can tell them apart.
        case ServerMessage::ChooseCharacter:
        case ServerMessage::VersionQuery:
        case ServerMessage::SystemChange:
        case ServerMessage::WrongVersion:
        case ServerMessage::ServerBusy: return A{Signal{type}};
        case ServerMessage::ServerText: return widen<A>(decodeServerText(f));
        case ServerMessage::ServerNotice: return widen<A>(decodeServerNotice(f));
        case ServerMessage::RemotePilotState: return widen<A>(decodeRemotePilotState(f));
        case ServerMessage::RemoteOnFootState: return widen<A>(decodeRemoteOnFootState(f));
        case ServerMessage::GalaxyData: return widen<A>(decodeGalaxyData(f));
        case ServerMessage::SystemDescription: return widen<A>(decodeSystemDescription(f));
        case ServerMessage::RemoveShip: return widen<A>(decodeRemoveShip(f));
        case ServerMessage::RemoteDockState: return widen<A>(decodeRemoteDockState(f));
        case ServerMessage::ShipKilled: return widen<A>(decodeShipKilled(f));
        case ServerMessage::ShipRespawn: return widen<A>(decodeShipRespawn(f));
        case ServerMessage::OnFootKilledAlt:
        case ServerMessage::OnFootKilled: return widen<A>(decodeOnFootKilled(f));
        case ServerMessage::PlayerJoined: return widen<A>(decodePlayerJoined(f));
        case ServerMessage::PlayerLeft: return widen<A>(decodePlayerLeft(f));
        case ServerMessage::PlayersAboard: return widen<A>(decodePlayersAboard(f));
        case ServerMessage::PlayerAboard: return widen<A>(decodePlayerAboard(f));
        case ServerMessage::PlayerBoards: return widen<A>(decodePlayerBoards(f));
        case ServerMessage::RemoteSeatChange: return widen<A>(decodeRemoteSeatChange(f));
    }
    return std::nullopt;
}
