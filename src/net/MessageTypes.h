#pragma once
// Byte 0 of a frame. Several numbers mean different messages in the two
// directions (3, 4, 16, 20, 25, 33, 49, 50, 82), so each direction has its
// own enum and a frame is only ever read with the enum of its direction.
#include <cstdint>

enum class ClientMessage : uint8_t {
    ChatText = 1,
    JoinRequest = 3,
    VersionReply = 4,
    TravelRequest = 16,
    ShipChoice = 17,
    PilotState = 19,
    OnFootState = 20,
    GalaxyReply = 25,
    SystemReply = 33,
    DockState = 49,
    ShipKilled = 50,
    OnFootKilled = 54,
    BoardShip = 81,
    SeatChange = 82,
};

enum class ServerMessage : uint8_t {
    ServerText = 2,
    ChooseCharacter = 3,
    VersionQuery = 4,
    SystemChange = 16,
    RemotePilotState = 20,
    RemoteOnFootState = 21,
    WrongVersion = 24,
    GalaxyData = 25,
    ServerBusy = 32,
    SystemDescription = 33,
    RemoveShip = 34,
    RemoteDockState = 49,
    ShipKilled = 50,
    ShipRespawn = 52,
    OnFootKilledAlt = 53,  // handled exactly like 54
    OnFootKilled = 54,
    PlayerJoined = 65,
    PlayerLeft = 66,
    PlayersAboard = 69,
    PlayerAboard = 70,
    PlayerBoards = 71,
    RemoteSeatChange = 72,
    ServerNotice = 82,
};
