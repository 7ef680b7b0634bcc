// Building the server's star system: its ships, record by record, and, with
// the own player-joined message, its nebula, sun, planets and sky.
#include <algorithm>
#include <cstdio>

#include "net/ShipTypes.h"
#include "netplay/CarrierLoops.h"
#include "netplay/NetClient.h"
#include "space/BerthPlacement.h"
#include "space/Ship.h"
#include "space/SolarSystem.h"

namespace {
constexpr const char* kPlanetFiles[] = {
    "Planets/earth.planet",   "Planets/jupiter.planet", "Planets/mars.planet",
    "Planets/mercury.planet", "Planets/neptune.planet", "Planets/pluto.planet",
    "Planets/saturn.planet",  "Planets/uranus.planet",  "Planets/venus.planet"};
constexpr int kPlanetTypes = 9;
constexpr int kSkySets = 3;  // red, purple, green

// The ships a ship file brought with it (turrets, docked ships), in list order.
std::vector<Ship*> carriedBy(const SolarSystem& level, const Ship& carrier) {
    std::vector<Ship*> carried;
    for (const auto& ship : level.ships)
        if (ship->carrier == &carrier) carried.push_back(ship.get());
    return carried;
}
}  // namespace

void NetClient::onSystemDescription(const SystemDescription& m) {
    // Ships also arrive in a system already joined: another player's.
    if (stage_ != NetStage::Joining && stage_ != NetStage::Joined) return;
    if (stage_ == NetStage::Joining && !systemBuilt_) {
        systemBuilt_ = true;
        for (auto& remote : remotes_)
            if (remote) remote->shipId = -1;  // the old level's ships are gone
        killsHeard_.clear();
        host_.systemStarting();
    }
    SystemReply reply;
    for (const ShipRecord& r : m.ships) {
        const char* file = shipFileOfType(r.shipType);
        if (file == nullptr) continue;
        // A ship this client has already (its own, or one described twice)
        // is not made again; the reply tells the server the id it has.
        if (Ship* known = level_.findShip(r.shipId)) {
            reply.entries.push_back({r.shipId, known->shipId, 0, known->hull, known->shield});
            continue;
        }
        const size_t before = level_.ships.size();
        Ship* ship = level_.addShip(file, {0.0f, 0.0f, 0.0f});
        if (ship == nullptr) continue;
        for (const auto& s : level_.ships) s->setCamera(&level_.camera);
        if (r.armourGiven || ship->shipId < r.shipId) ship->shipId = r.shipId;
        if (r.armourGiven) {
            ship->hull = r.hull;
            ship->shield = r.shield;
        }
        const int further = static_cast<int>(level_.ships.size() - before) - 1;
        reply.entries.push_back({r.shipId, ship->shipId, further, ship->hull, ship->shield});
        ship->setPosition(r.position);
        ship->forward = r.forward;
        ship->up = r.up;
        ship->side = r.side;
        ship->rotForce = r.rotForce;
        ship->carrierOffset = r.carrierOffset;
        ship->flightState = r.flightState;
        ship->dockSide = r.dockSide;
        Ship* carrier = level_.findShip(r.carrier);
        ship->carrier = carrier != nullptr && !carrierLoops(*ship, carrier) ? carrier : nullptr;
        if (ship->flightState != FreeFlight && ship->carrier == nullptr) ship->flightState = FreeFlight;
        // A launch docks the ship at a station without an offset: the berth gives it.
        if (ship->carrier != nullptr && ship->flightState == Attached && length(r.carrierOffset) < 1.0f)
            placeAtFirstBerth(*ship, *ship->carrier);
        if (ship->carrier != nullptr && ship->flightState != FreeFlight)
            ship->targetPosition = ship->carrier->localToWorld(ship->carrierOffset);
        if (r.networkAi) {
            ship->aiControlled = 1;
            ship->isRemote = 1;
            ship->remotePosition = r.position;
            ship->remoteSide = r.side;
            ship->remoteUp = r.up;
            ship->remoteForward = r.forward;
            ship->aiQuietTicks = kAiQuietAfterState;
        }
        ship->setAllegiance(r.allegiance);
        int16_t next = static_cast<int16_t>(ship->shipId + 1);
        for (Ship* carried : carriedBy(level_, *ship)) carried->shipId = next++;
        level_.shipIdCounter = std::max<int16_t>(level_.shipIdCounter, next);
    }
    if (m.offeredId >= 0 && playerId_ < 0) {
        playerId_ = m.offeredId;
        reply.takenId = playerId_;
        reply.name = character_.name;
    }
    send(encode(reply));
}

void NetClient::onPlayerJoined(const PlayerJoined& m) {
    if (m.playerId == playerId_) {
        if (stage_ != NetStage::Joining && stage_ != NetStage::Joined) return;
        Ship* ship = m.hasShip ? level_.findShip(m.shipId) : nullptr;
        // The own ship is flown here, whatever a description said of it.
        if (ship != nullptr) ship->isRemote = 0, ship->aiControlled = 0;
        if (stage_ == NetStage::Joined) {
            host_.ownShipAssigned(ship, false);
            return;
        }
        setUpSystem(m);
        stage_ = NetStage::Joined;
        stateTimer_ = 0;
        seatKnown_ = false;
        host_.ownShipAssigned(ship, true);
        return;
    }
    if (stage_ != NetStage::Joining && stage_ != NetStage::Joined) return;
    auto& slot = remotes_[static_cast<size_t>(m.playerId)];
    Ship* ship = m.hasShip ? level_.findShip(m.shipId) : nullptr;
    if (protectedShip(ship, false)) ship = nullptr;
    if (slot) {
        // Only its ship can change; name and kills stay.
        if (m.hasShip && ship != nullptr) {
            slot->shipId = ship->shipId;
            if (m.shipNetworkDriven) ship->isRemote = 1;
        }
        return;
    }
    host_.say(m.name + " has entered the game", false);
    slot.emplace();
    slot->name = m.name;
    slot->kills = m.kills;
    remoteCount_ = std::max(remoteCount_, m.playerId + 1);
    if (ship != nullptr) {
        slot->shipId = ship->shipId;
        ship->isRemote = 1;
        ship->remotePosition = ship->position;
        ship->remoteForward = ship->forward;
        ship->remoteUp = ship->up;
        ship->remoteSide = ship->side;
    }
}

void NetClient::setUpSystem(const PlayerJoined& m) {
    level_.sun.setPosition(m.sunPosition);
    level_.useSun = m.useSun;
    if (m.nebulaPuffs >= 0) {
        Nebulae* nebula = level_.addNebula(m.nebulaPosition, m.nebulaPuffs, static_cast<float>(m.puffSize),
                                           static_cast<float>(m.radiusXZ), static_cast<float>(m.radiusY));
        if (nebula != nullptr) nebula->colour = m.nebulaColour;
    }
    if (m.useSun == 0) level_.sun.setPosition(m.planets[0].position);
    Vector3 direction = level_.sun.position;
    normalise(direction);
    level_.sunDirection = direction;
    for (const PlanetPlacement& p : m.planets)
        if (p.type >= 0 && p.type < kPlanetTypes)
            level_.addPlanet(kPlanetFiles[p.type], p.position, {0.0f, p.spin, 0.0f}, {1.0f, 1.0f, 1.0f}, 0.0f);
    // Sky numbers outside the three sets keep the sky there is.
    if (m.sky >= 0 && m.sky < kSkySets) skySet_ = m.sky;
    level_.skySet = skySet_;
    if (galaxyNode_ < 0) {
        character_.name = m.name;
        host_.say("Welcome Player: " + m.name, false);
    }
    galaxyNode_ = m.galaxyNode;
    host_.enteredGalaxyNode(m.galaxyNode);
}
