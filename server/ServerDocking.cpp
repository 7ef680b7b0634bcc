// Docking, seat changes and boarding, passed on to the others in the system.
// Each names the sender's ship or a ship docked with it; a frame that names
// another player or a ship out of its reach is refused, so no player can
// move another's ship or body.
#include "ServerCore.h"

void ServerCore::onDockState(int slot, const DockState& m) {
    ServerPlayer& p = *players_[slot];
    if (p.stage != PlayerStage::Joined) return;
    ServerShip* own = findShip(p.system, p.shipId);
    const ServerShip* carrier = m.flightState != 0 ? findShip(p.system, m.carrier) : nullptr;
    const bool carrierFits = m.flightState == 0 || (carrier && carrier != own && armour_[carrier->type].berths > 0);
    if (m.playerId != slot || !own || !carrierFits) {
        log("refused: dock state from " + nameOf(slot));
        return;
    }
    own->flightState = m.flightState;
    own->carrier = m.flightState != 0 ? m.carrier : -1;
    own->dockSide = m.flightState != 0 ? m.dockSide : 0;
    own->carrierOffset = m.flightState != 0 ? m.carrierOffset : Vector3{};
    sendToSystem(p.system, slot, encode(RemoteDockState{m}));
}

void ServerCore::onSeatChange(int slot, const SeatChange& m) {
    const ServerPlayer& p = *players_[slot];
    if (p.stage != PlayerStage::Joined) return;
    if (m.playerId != slot || m.shipId < 0 || m.shipId != p.boardedShip) {
        log("refused: seat change from " + nameOf(slot));
        return;
    }
    sendToSystem(p.system, slot, encode(RemoteSeatChange{m}));
}

bool ServerCore::mayBoard(int slot, int16_t id) {
    const ServerPlayer& p = *players_[slot];
    if (id < 0) return false;
    if (id == p.shipId && findShip(p.system, id)) return true;
    if (p.boardedShip < 0) return false;
    // The ship the player is in, and `id`, as the server knows them: a ship
    // of its own or one that came with a carrier's file.
    const ServerShip* inside = findShip(p.system, p.boardedShip);
    const ServerShip* insideCarrier = inside ? nullptr : fileCarrierOf(p.system, p.boardedShip);
    const ServerShip* target = findShip(p.system, id);
    const ServerShip* targetCarrier = target ? nullptr : fileCarrierOf(p.system, id);
    if (!inside && !insideCarrier) return false;
    if (!target && !targetCarrier) return false;
    // Into a ship docked to this one...
    if (target && target->flightState != 0 && target->carrier == p.boardedShip) return true;
    if (targetCarrier && targetCarrier->id == p.boardedShip) return true;
    // ...or out of a docked ship into its carrier.
    if (inside && inside->flightState != 0 && inside->carrier == id) return true;
    return insideCarrier && insideCarrier->id == id;
}

void ServerCore::onBoardShip(int slot, const BoardShip& m) {
    ServerPlayer& p = *players_[slot];
    if (p.stage != PlayerStage::Joined) return;
    if (!mayBoard(slot, m.shipId)) {
        log("refused: boarding ship " + std::to_string(m.shipId) + " by " + nameOf(slot));
        return;
    }
    p.boardedShip = m.shipId;
    // Those already aboard see the mover walk in; it sees them; everyone
    // else learns which ship it is in now.
    PlayersAboard aboard;
    for (int other = 0; other < kMaxPlayers; ++other) {
        if (other == slot || !joinedIn(other, p.system)) continue;
        const ServerPlayer& o = *players_[other];
        if (o.boardedShip == m.shipId) {
            aboard.slots.push_back(other);
            outbox_.send(o.connection, encode(PlayerAboard{slot}));
        } else {
            outbox_.send(o.connection, encode(PlayerBoards{slot, m.shipId}));
        }
    }
    if (!aboard.slots.empty()) outbox_.send(p.connection, encode(aboard));
}
