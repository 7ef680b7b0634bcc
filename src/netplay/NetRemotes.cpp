// The other players: their departures, the ships the server takes away,
// and their relayed states.
#include <algorithm>

#include "netplay/NetClient.h"
#include "netplay/ShipMirror.h"
#include "space/FlightControls.h"
#include "space/Laser.h"
#include "space/Missile.h"
#include "space/Ship.h"
#include "space/SolarSystem.h"

namespace {
// How many ticks a relayed state is behind the local clock: none when it is
// not behind, and never more than the bound, whatever the sender's tick says.
int stateAge(int32_t localTick, int32_t senderTick) {
    const int64_t age = static_cast<int64_t>(localTick) - senderTick;
    return static_cast<int>(std::clamp<int64_t>(age, 0, NetClient::kMaxStateAge));
}

// A flag that arrives as 0 also ends its hold.
void takeControls(ControlFlags& held, const WireControls& arrived) {
    for (int slot = 0; slot < kControlSlotCount; ++slot) held.set(slot, arrived[static_cast<size_t>(slot)] != 0);
}
}  // namespace

void NetClient::onPlayerLeft(const PlayerLeft& m) {
    auto& slot = remotes_[static_cast<size_t>(m.playerId)];
    if (!slot || m.playerId == playerId_) return;
    host_.say(slot->name + " left the game.", false);
    // Its ship no longer follows a mirror nobody feeds; RemoveShip takes it.
    if (Ship* ship = remoteShip(m.playerId)) ship->pilotName.clear();
    slot.reset();
}

void NetClient::onRemoveShip(const RemoveShip& m) {
    if (stage_ != NetStage::Joined) return;  // the level is still being built
    Ship* ship = level_.findShip(m.shipId);
    // The local player's ship is never taken from under it by a message.
    if (ship == nullptr || ship == host_.localShip()) return;
    for (auto& remote : remotes_)
        if (remote && remote->shipId == m.shipId) remote->shipId = -1;
    std::erase(killsHeard_, m.shipId);  // the id may go to a later ship
    level_.removeShip(ship);
}

void NetClient::onRemotePilotState(const RemotePilotState& m) {
    if (stage_ != NetStage::Joined) return;
    RemotePlayer* remote = remoteAt(m.slot);
    Ship* ship = remoteShip(m.slot);
    if (remote == nullptr || ship == nullptr || protectedShip(ship, false)) return;
    const int age = stateAge(tickCount_, m.state.tickCount);
    remote->activity = Piloting;
    applyShipState(*ship, m.state.ship, level_);
    ship->isRemote = 1;
    if (m.state.reportedAiShip >= 0) {
        // Only an AI ship nobody flies can be reported.
        Ship* ai = level_.findShip(m.state.reportedAiShip);
        if (ai != nullptr && ai->aiControlled != 0 && !protectedShip(ai, true)) {
            applyShipState(*ai, m.state.aiShip, level_);
            ai->aiMode = m.state.aiMode;
            ai->aiTimer = m.state.aiTimer;
            ai->rollDirection = std::clamp(m.state.rollDirection, -1, 1);
            ai->rollTicks = m.state.rollTicks;
            ai->isRemote = 1;
            // Reported by someone: this client leaves it alone for a while.
            ai->aiQuietTicks = kAiQuietAfterState;
            advanceMirror(*ai, age);
        }
    }
    takeControls(remote->controls, m.state.controls);
    advanceMirror(*ship, age);
    tickCount_ = m.serverTick;
}

void NetClient::onRemoteOnFootState(const RemoteOnFootState& m) {
    if (stage_ != NetStage::Joined) return;
    RemotePlayer* remote = remoteAt(m.slot);
    if (remote == nullptr) return;
    const OnFootState& s = m.state;
    remote->activity = OnFoot;
    remote->body.position = s.position;
    remote->body.velocity = s.velocity;
    remote->body.yaw = s.yaw;
    remote->body.pitch = s.pitch;
    // The wire counts weapons from 1; other numbers keep the one in hand.
    if (s.weapon >= 1 && s.weapon <= 3) remote->body.weapon = s.weapon - 1;
    remote->body.ammo = s.ammo;
    takeControls(remote->controls, s.controls);
    const int age = stateAge(tickCount_, s.tickCount);
    remote->body.position += remote->body.velocity * static_cast<float>(age);
    tickCount_ = m.serverTick;
}

void NetClient::flyRemoteShips() {
    for (int slot = 0; slot < remoteCount_; ++slot) {
        RemotePlayer* remote = remoteAt(slot);
        Ship* ship = remoteShip(slot);
        if (remote == nullptr || remote->activity != Piloting || protectedShip(ship, false)) continue;
        const FlightControlResult flown = applyFlightControls(*ship, remote->controls);
        // As the local player's guns: held fire shoots at the gun rate.
        if (flown.fireLasers) fireLasers(*ship);
        else ship->laserCooldownCounter = 0;
        if (flown.fireMissile) fireMissile(*ship);
    }
}
