// Players moving between ships and seats: the local player's moves told to
// the server, and the others' moves as the server passes them on.
#include "net/ClientMessages.h"
#include "netplay/NetClient.h"
#include "space/Ship.h"
#include "space/SolarSystem.h"

void NetClient::sendSeatChanges(const LocalPlayerState& local) {
    const int16_t shipId = local.ship != nullptr ? local.ship->shipId : int16_t{-1};
    if (!seatKnown_) {
        // Joining puts the player in its own ship: the server knows that.
        seatKnown_ = true;
        lastShipId_ = shipId;
        lastPiloting_ = local.piloting;
        return;
    }
    if (shipId != lastShipId_) {
        lastShipId_ = shipId;
        // Whoever walked in the ship left behind is no longer around; the
        // server tells who is in the new one.
        for (auto& remote : remotes_)
            if (remote) remote->aboard = false;
        if (shipId >= 0) send(encode(BoardShip{shipId}));
    }
    if (local.piloting == lastPiloting_ || local.ship == nullptr) return;
    lastPiloting_ = local.piloting;
    SeatChange m;
    m.playerId = playerId_;
    m.shipId = shipId;
    m.seated = local.piloting;
    m.eye = local.eye;
    m.yaw = local.viewYaw;
    m.pitch = local.viewPitch;
    m.shipPosition = local.ship->position;
    m.shipVelocity = local.ship->velocity;
    send(encode(m));
}

void NetClient::onAboard(int32_t slot) {
    RemotePlayer* remote = remoteAt(slot);
    if (remote == nullptr || stage_ != NetStage::Joined) return;
    // It walks in the local player's ship, and the body shows where its
    // next state puts it.
    remote->aboard = true;
    if (const Ship* own = host_.localShip()) remote->shipId = own->shipId;
}

void NetClient::onPlayerBoards(const PlayerBoards& m) {
    RemotePlayer* remote = remoteAt(m.slot);
    if (remote == nullptr || stage_ != NetStage::Joined) return;
    const Ship* ship = level_.findShip(m.shipId);
    remote->shipId = ship != nullptr ? ship->shipId : int16_t{-1};
    remote->aboard = false;
}

void NetClient::onRemoteSeatChange(const RemoteSeatChange& m) {
    const SeatChange& seat = m.seat;
    RemotePlayer* remote = remoteAt(seat.playerId);
    if (remote == nullptr || stage_ != NetStage::Joined) return;
    if (seat.seated) {
        remote->activity = Piloting;
        remote->body.position = seat.eye;
        remote->body.velocity = {};
        remote->body.yaw = seat.yaw;
        remote->body.pitch = seat.pitch;
    } else {
        remote->activity = OnFoot;
    }
    // The ship it was in carries on from where the mover saw it.
    Ship* before = remoteShip(seat.playerId);
    if (!protectedShip(before, false)) {
        before->remotePosition = seat.shipPosition;
        before->remoteVelocity = seat.shipVelocity;
    }
    Ship* named = level_.findShip(seat.shipId);
    if (protectedShip(named, false)) return;
    if (seat.seated) remote->shipId = named->shipId;
    // An empty pilot seat leaves the ship to this client's own physics.
    named->isRemote = seat.seated ? 1 : 0;
}
