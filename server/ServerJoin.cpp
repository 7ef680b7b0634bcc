// Launching into a system: galaxy frames, then the system's ships, then the
// player-joined messages, each step waiting for the client's replies.
#include <algorithm>

#include "ServerCore.h"

namespace {
// Every launch places the player in system 0, the first system line of the galaxy file.
constexpr int kStartSystem = 0;

// The ship a character flies: its faction's, or the one bought in the shop.
uint8_t shipTypeFor(FactionCode faction, int choice) {
    // A shop choice overrides the faction: choice 1 gives type 3 whatever the faction, while -1
    // falls through to the faction's ship.
    if (choice == 0) return 2;
    if (choice == 1) return 3;
    switch (faction) {
        case FactionCode::Pirate: return 4;
        case FactionCode::Alien: return 10;
        case FactionCode::Service: break;
    }
    return 2;
}

std::string cleanName(const std::string& name, int slot) {
    // Cuts to the length limit first, then replaces byte by byte, so a multi-byte character
    // becomes several '?'.
    std::string clean = name.substr(0, kMaxPlayerName);
    for (char& c : clean)
        if (c < 32 || c > 126) c = '?';
    // An empty name becomes "Player N" with N one more than the slot.
    return clean.empty() ? "Player " + std::to_string(slot + 1) : clean;
}
}  // namespace

void ServerCore::onJoinRequest(int slot) {
    // A relaunch after losing the ship starts over.
    leaveSystem(slot);
    // leaveSystem returns at once for a player in no system, so a first launch only sends the
    // galaxy.
    sendGalaxy(slot);
}

void ServerCore::sendGalaxy(int slot) {
    ServerPlayer& p = *players_[slot];
    int frames = 0;
    GalaxyData nodes;
    for (const StarSystem& s : galaxy_.systems) {
        nodes.nodes.push_back({s.x, s.y, s.size, s.kind});
        // A node frame goes out when it is full or at the last system; readGalaxy refuses an empty
        // galaxy, so at least one is sent.
        if (nodes.nodes.size() == kMaxGalaxyNodesPerFrame || &s == &galaxy_.systems.back()) {
            outbox_.send(p.connection, encode(nodes));
            nodes.nodes.clear();
            ++frames;
        }
    }
    GalaxyData links;
    links.links = true;
    // A galaxy without links sends no link frame at all.
    for (size_t i = 0; i < galaxy_.links.size(); ++i) {
        links.linkRecords.push_back({galaxy_.links[i].first, galaxy_.links[i].second});
        if (links.linkRecords.size() == kMaxGalaxyLinksPerFrame || i + 1 == galaxy_.links.size()) {
            outbox_.send(p.connection, encode(links));
            links.linkRecords.clear();
            ++frames;
        }
    }
    p.stage = PlayerStage::AwaitingGalaxyReply;
    // One GalaxyReply is awaited for each frame sent, node and link frames alike.
    p.pendingReplies = frames;
}

void ServerCore::onGalaxyReply(int slot, const GalaxyReply& m) {
    ServerPlayer& p = *players_[slot];
    if (p.stage != PlayerStage::AwaitingGalaxyReply) return;
    // The faction is taken from every reply, so the last one decides.
    p.faction = m.faction;
    if (--p.pendingReplies <= 0) placeInSystem(slot);
}

void ServerCore::placeInSystem(int slot) {
    ServerPlayer& p = *players_[slot];
    ServerShip ship;
    ship.id = newShipId();
    ship.type = shipTypeFor(p.faction, p.shipChoice);
    ship.owner = slot;
    ship.allegiance = allegianceOf(p.faction);
    // The slot at kMaxPlayers/2 sits at x = 0, and each slot either side lies 60 units further
    // along x.
    ship.state.position = {kSpawnSpacing * (slot - kMaxPlayers / 2), 0.0f, kSpawnZ};
    ship.state.forward = {0, 0, 1};
    ship.state.up = {0, 1, 0};
    ship.state.side = {1, 0, 0};
    ship.state.hull = armour_[ship.type].hull;
    ship.state.shield = armour_[ship.type].shield;
    p.system = kStartSystem;
    // Docked at the system's station: a carrier offset under 1 makes the
    // client put the ship in the station's first berth.
    for (const ServerShip& s : ships_[p.system]) {
        // The first live AI ship with berths takes the newcomer; player ships are skipped. Its
        // carrier offset stays zero, under 1, so the client docks it in the first berth.
        if (s.destroyed || s.owner >= 0 || armour_[s.type].berths == 0) continue;
        ship.flightState = 2;
        ship.carrier = s.id;
        ship.state.position = s.state.position;
        break;
    }
    p.shipId = ship.id;
    p.boardedShip = ship.id;
    p.launching = true;
    // Pushed before describeSystem so findShip finds it and it goes last in the description.
    ships_[p.system].push_back(ship);
    describeSystem(slot);
}

void ServerCore::describeSystem(int slot) {
    ServerPlayer& p = *players_[slot];
    std::vector<ShipRecord> records;
    p.knownShips.clear();
    // Ships in free flight first, so a docked ship finds its carrier made;
    // the player's own ship last.
    auto add = [&](const ServerShip& s) {
        records.push_back(recordOf(s));
        p.knownShips.push_back(s.id);
    };
    // Two passes over the same list: free-flying ships in the first, docked ones in the second.
    for (const bool docked : {false, true})
        for (const ServerShip& s : ships_[p.system])
            if (!s.destroyed && s.id != p.shipId && (s.flightState != 0) == docked) add(s);
    if (const ServerShip* own = findShip(p.system, p.shipId)) add(*own);
    // The player's slot is offered as its id; onSystemReply takes a name only from a reply that
    // accepts it.
    p.pendingReplies = sendSystemDescription(slot, records, slot);
    p.stage = PlayerStage::AwaitingSystemReply;
}

ShipRecord ServerCore::recordOf(const ServerShip& ship) const {
    ShipRecord r;
    r.shipId = ship.id;
    r.shipType = ship.type;
    r.allegiance = ship.allegiance;
    r.armourGiven = true;
    r.position = ship.state.position;
    r.forward = ship.state.forward;
    r.up = ship.state.up;
    r.side = ship.state.side;
    r.networkAi = ship.owner < 0;
    r.hull = ship.state.hull;
    r.shield = ship.state.shield;
    r.flightState = ship.flightState;
    r.dockSide = ship.dockSide;
    r.carrierOffset = ship.carrierOffset;
    r.carrier = ship.carrier;
    return r;
}

int ServerCore::sendSystemDescription(int slot, const std::vector<ShipRecord>& records, int32_t offeredId) {
    int frames = 0;
    // The frames == 0 condition sends one empty description when there are no records, so the
    // client still has something to reply to.
    for (size_t i = 0; i < records.size() || frames == 0; i += kMaxShipRecordsPerFrame) {
        SystemDescription d;
        d.offeredId = offeredId;
        for (size_t k = i; k < records.size() && k < i + kMaxShipRecordsPerFrame; ++k) d.ships.push_back(records[k]);
        outbox_.send(players_[slot]->connection, encode(d));
        ++frames;
    }
    return frames;
}

void ServerCore::onSystemReply(int slot, const SystemReply& m) {
    ServerPlayer& p = *players_[slot];
    if (p.stage != PlayerStage::AwaitingSystemReply) return;
    // A reply that does not take this slot leaves the name unset, and finishJoin then gives the
    // default.
    if (m.takenId == slot) p.name = cleanName(m.name, slot);
    if (--p.pendingReplies <= 0) finishJoin(slot);
}

void ServerCore::finishJoin(int slot) {
    ServerPlayer& p = *players_[slot];
    if (p.name.empty()) p.name = cleanName("", slot);
    p.stage = PlayerStage::Joined;
    // Only launches are logged; an arrival by travel has launching false.
    if (p.launching) log("join: " + nameOf(slot) + " in " + galaxy_.systems[p.system].name);
    p.launching = false;
    outbox_.send(p.connection, encode(joinedMessage(slot, true)));
    for (int other = 0; other < kMaxPlayers; ++other) {
        const auto& o = players_[other];
        if (other == slot || !o || o->stage != PlayerStage::Joined || o->system != p.system) continue;
        // Each side gets the other's ship before the other: a player who
        // joined while this one waited for its replies is not in its
        // description yet.
        introduceShip(slot, o->shipId);
        outbox_.send(p.connection, encode(joinedMessage(other, false)));
        // Each player's ship is introduced to the other before the joined message that names it.
        introduceShip(other, p.shipId);
        outbox_.send(o->connection, encode(joinedMessage(slot, false)));
    }
    // Ships that came back while this player was answering its description.
    for (const ServerShip& s : ships_[p.system])
        if (!s.destroyed) introduceShip(slot, s.id);
}

void ServerCore::introduceShip(int slot, int16_t shipId) {
    ServerPlayer& p = *players_[slot];
    // knownShips prevents sending a record twice; leaveSystem removes an id from it when that ship
    // is removed.
    if (std::find(p.knownShips.begin(), p.knownShips.end(), shipId) != p.knownShips.end()) return;
    if (const ServerShip* ship = findShip(p.system, shipId)) {
        sendSystemDescription(slot, {recordOf(*ship)}, -1);
        p.knownShips.push_back(shipId);
    }
}

PlayerJoined ServerCore::joinedMessage(int slot, bool forSelf) const {
    const ServerPlayer& p = *players_[slot];
    PlayerJoined m;
    m.playerId = slot;
    m.kills = p.kills;
    m.shipId = p.shipId;
    // After its ship is destroyed, shipId is -1 and the message reports no ship.
    m.hasShip = p.shipId >= 0;
    m.shipNetworkDriven = !forSelf;
    m.name = p.name;
    // Other players learn only identity and ship; the system's scenery goes to the player itself.
    if (!forSelf) return m;
    const StarSystem& s = galaxy_.systems[p.system];
    m.nebulaPuffs = s.nebulaPuffs;
    m.puffSize = s.puffSize;
    m.radiusXZ = s.radiusXZ;
    m.radiusY = s.radiusY;
    m.nebulaColour = s.nebulaColour;
    m.nebulaPosition = s.nebulaPosition;
    m.sunPosition = s.sun;
    m.planets[0] = s.planets[0];
    m.planets[1] = s.planets[1];
    m.useSun = s.useSun;
    m.sky = s.sky;
    m.galaxyNode = p.system;
    return m;
}
