#pragma once
// What the multiplayer client asks of the game it runs in. The client owns
// the connection, the remote players and their ships in the level; the game
// owns the player, the menu and the message list, and hears from the client
// through this narrow port (a recording fake in the tests).
#include <cstdint>
#include <string>

#include "net/GalaxyData.h"

class Ship;

// Why a connection ended, for the Connect button and the message list.
enum class NetFailure {
    None,
    Unreachable,   // the connection was never made
    Lost,          // the server closed it or the network dropped it
    ServerBusy,
    WrongVersion,
    JoinTimeout,   // the server never put the player into a system
};

class NetHost {
public:
    virtual ~NetHost() = default;

    virtual void say(const std::string& text, bool highlight) = 0;
    // The server asks for a character: the characters screen.
    virtual void showCharacters() = 0;
    // The first system description after a launch: the old level goes and
    // an empty one takes the server's ships.
    virtual void systemStarting() = 0;
    // The own player-joined message named the player's ship (null when the
    // level has no such ship). `entering` is true once per join: the game
    // starts play in the system the client has just built.
    virtual void ownShipAssigned(Ship* ship, bool entering) = 0;
    // The player's ship as the game knows it: no peer may drive it.
    virtual const Ship* localShip() const = 0;
    // The connection is gone; the level and the remote players stay.
    virtual void connectionEnded(NetFailure why) = 0;
    // The server's galaxy, a frame of systems or links at a time, and the
    // system the player was placed in; a game without a map ignores them.
    virtual void galaxyFrame(const GalaxyData& /*frame*/) {}
    virtual void enteredGalaxyNode(int /*index*/) {}
    // A destroyed ship changed the player's credits by `amount` (negative
    // for a ship of the player's own side).
    virtual void creditsEarned(int32_t /*amount*/) {}
    // The player's ship was destroyed: the character flying it is gone.
    virtual void characterLost() {}
    // The player died on foot: the body goes back to its ship's first
    // berth, whole again.
    virtual void bodyRespawned() {}
};
