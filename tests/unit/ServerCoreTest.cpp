// The server's rules driven directly, frame by frame, with no sockets.
#include <gtest/gtest.h>

#include <algorithm>

#include "ServerFixture.h"

namespace {
struct CoreRig {
    RecordingOutbox outbox;
    ServerCore core{shippedGalaxy(), shippedArmour(), outbox};

    // Handshake and launch as the game does it, answering each frame.
    void launch(ConnectionId c, FactionCode faction, const std::string& name) {
        core.onConnect(c);
        core.onFrame(c, encode(VersionReply{}));
        relaunch(c, faction, name);
    }

    // "Launch" on a connection past the version check.
    void relaunch(ConnectionId c, FactionCode faction, const std::string& name) {
        const size_t from = outbox.sent[c].size();
        core.onFrame(c, encode(JoinRequest{}));
        for (size_t i = from; i < outbox.sent[c].size(); ++i) {
            const NetFrame f = outbox.sent[c][i];
            if (f[0] == static_cast<uint8_t>(ServerMessage::GalaxyData))
                core.onFrame(c, encodeGalaxyReply(f, {0, faction}));
            if (const auto d = decodeSystemDescription(f))
                core.onFrame(c, encode(SystemReply{d->offeredId, {}, name}));
        }
    }

    size_t count(ConnectionId c, ServerMessage type) { return outbox.of(c, type).size(); }
};
}  // namespace

TEST(ServerCore, LaunchDescribesTheSystemWithTheNewShipLast) {
    CoreRig rig;
    rig.launch(7, FactionCode::Pirate, "Ilsa");
    const ServerPlayer* p = rig.core.player(0);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->stage, PlayerStage::Joined);
    EXPECT_EQ(p->name, "Ilsa");

    // Every galaxy node in order, then the links.
    std::vector<GalaxyNodeRecord> nodes;
    for (const auto& m : rig.outbox.of(7, ServerMessage::GalaxyData))
        for (const auto& n : std::get<GalaxyData>(m).nodes) nodes.push_back(n);
    ASSERT_EQ(nodes.size(), rig.core.galaxy().systems.size());
    EXPECT_EQ(nodes[1].x, rig.core.galaxy().systems[1].x);

    std::vector<ShipRecord> ships;
    for (const auto& m : rig.outbox.of(7, ServerMessage::SystemDescription)) {
        EXPECT_EQ(std::get<SystemDescription>(m).offeredId, 0);
        for (const ShipRecord& s : std::get<SystemDescription>(m).ships) ships.push_back(s);
    }
    ASSERT_EQ(ships.size(), rig.core.galaxy().systems[0].ships.size() + 1);
    const ShipRecord& own = ships.back();
    EXPECT_EQ(own.shipType, 4);  // the pirates' fighter
    EXPECT_EQ(own.hull, 60);     // from Ships/pirateFighter.ship
    EXPECT_FALSE(own.networkAi);
    EXPECT_TRUE(own.armourGiven);
    // Docked at the station, which the client turns into its first berth.
    const ShipRecord& station = ships[0];
    EXPECT_EQ(station.shipType, 8);
    EXPECT_EQ(own.flightState, 2);
    EXPECT_EQ(own.carrier, station.shipId);
    EXPECT_LT(length(own.carrierOffset), 1.0f);
    for (size_t i = 0; i + 1 < ships.size(); ++i) EXPECT_TRUE(ships[i].networkAi);

    const auto joined = rig.outbox.of(7, ServerMessage::PlayerJoined);
    ASSERT_EQ(joined.size(), 1u);
    const PlayerJoined& j = std::get<PlayerJoined>(joined[0]);
    EXPECT_EQ(j.shipId, own.shipId);
    EXPECT_TRUE(j.hasShip);
    EXPECT_EQ(j.galaxyNode, 0);
    EXPECT_EQ(j.name, "Ilsa");
    EXPECT_EQ(j.sunPosition, rig.core.galaxy().systems[0].sun);
}

TEST(ServerCore, ShipIdsLeaveRoomForEachShipsOwnShips) {
    CoreRig rig;
    rig.launch(1, FactionCode::Service, "A");
    rig.launch(2, FactionCode::Alien, "B");
    std::vector<int> ids;
    for (size_t s = 0; s < rig.core.galaxy().systems.size(); ++s)
        for (const ServerShip& ship : rig.core.shipsOf(static_cast<int>(s))) ids.push_back(ship.id);
    std::sort(ids.begin(), ids.end());
    for (size_t i = 1; i < ids.size(); ++i) EXPECT_GE(ids[i] - ids[i - 1], kShipIdStride);
    EXPECT_EQ(rig.core.shipsOf(0).back().type, 10);  // the aliens' ship
}

TEST(ServerCore, VersionMustMatch) {
    for (const float version : {0.35f, 0.35009f, 0.3502f, 0.34f, 1.0f}) {
        CoreRig rig;
        rig.core.onConnect(1);
        rig.core.onFrame(1, encode(VersionReply{version}));
        const bool accepted = std::fabs(version - 0.35f) <= 1e-4f;
        EXPECT_EQ(rig.outbox.sent[1].back()[0],
                  static_cast<uint8_t>(accepted ? ServerMessage::ChooseCharacter : ServerMessage::WrongVersion))
            << version;
        EXPECT_EQ(rig.outbox.closed.size(), accepted ? 0u : 1u) << version;
        EXPECT_EQ(rig.core.player(0) != nullptr, accepted) << version;
    }
}

TEST(ServerCore, PeerSendingGarbageIsDropped) {
    CoreRig rig;
    rig.core.onConnect(1);
    rig.core.onFrame(1, encode(VersionReply{}));
    NetFrame junk{};
    junk[0] = 99;
    for (int i = 0; i + 1 < kGarbageLimit; ++i) rig.core.onFrame(1, junk);
    // Frames it cannot use yet are ignored, not counted.
    rig.core.onFrame(1, encode(PilotState{}));
    EXPECT_TRUE(rig.outbox.closed.empty());
    NetFrame nan = encode(VersionReply{});
    putFloat(nan, 1, std::numeric_limits<float>::quiet_NaN());
    rig.core.onFrame(1, nan);
    EXPECT_EQ(rig.outbox.closed, std::vector<ConnectionId>{1});
    EXPECT_FALSE(rig.core.player(0));
}

TEST(ServerCore, FloodingPeerIsDropped) {
    CoreRig rig;
    rig.core.advanceClock(0);
    rig.core.onConnect(1);
    for (int i = 0; i < kMaxFramesPerSecond; ++i) rig.core.onFrame(1, encode(ShipChoice{0}));
    EXPECT_TRUE(rig.outbox.closed.empty());
    rig.core.advanceClock(1000);  // a new second, a new allowance
    for (int i = 0; i <= kMaxFramesPerSecond; ++i) rig.core.onFrame(1, encode(ShipChoice{0}));
    EXPECT_EQ(rig.outbox.closed, std::vector<ConnectionId>{1});
}

TEST(ServerCore, TickAdvancesEveryThirtyMilliseconds) {
    CoreRig rig;
    rig.core.advanceClock(1000);
    EXPECT_EQ(rig.core.serverTick(), 0);
    rig.core.advanceClock(1029);
    EXPECT_EQ(rig.core.serverTick(), 0);
    rig.core.advanceClock(1030);
    EXPECT_EQ(rig.core.serverTick(), 1);
    rig.core.advanceClock(1000 + 30 * 100 + 5);  // a late call catches up
    EXPECT_EQ(rig.core.serverTick(), 100);
}

// The relay names the sender by its connection's slot, whatever id the
// message claims, and only AI ships take a reported state.
TEST(ServerCore, RelayTrustsTheConnectionNotTheMessage) {
    CoreRig rig;
    rig.launch(1, FactionCode::Service, "A");
    rig.launch(2, FactionCode::Service, "B");
    const int16_t shipOfB = rig.core.player(1)->shipId;
    PilotState forged;
    forged.playerId = 1;  // claims to be B
    forged.ship.position = {5, 6, 7};
    forged.reportedAiShip = shipOfB;  // and tries to move B's ship
    forged.aiShip.position = {99, 99, 99};
    rig.core.onFrame(1, encode(forged));

    const auto relayed = rig.outbox.of(2, ServerMessage::RemotePilotState);
    ASSERT_EQ(relayed.size(), 1u);
    EXPECT_EQ(std::get<RemotePilotState>(relayed[0]).slot, 0);
    EXPECT_TRUE(rig.outbox.of(1, ServerMessage::RemotePilotState).empty());
    for (const ServerShip& s : rig.core.shipsOf(0)) {
        if (s.id == rig.core.player(0)->shipId) {
            EXPECT_EQ(s.state.position, (Vector3{5, 6, 7}));
        }
        if (s.id == shipOfB) {
            EXPECT_NE(s.state.position, (Vector3{99, 99, 99}));
        }
    }
}

// Whoever a player meets, its client has that player's ship first: also a
// player who arrived while this one was still answering its description,
// and one whose ship took the id of a ship that has left.
TEST(ServerCore, EveryPlayerMetArrivesAfterItsShip) {
    CoreRig rig;
    auto shipBeforePlayer = [&](ConnectionId c, int slot) {
        const int16_t ship = rig.core.player(slot)->shipId;
        int shipAt = -1, playerAt = -1;
        const auto& frames = rig.outbox.sent[c];
        for (int i = 0; i < static_cast<int>(frames.size()); ++i) {
            if (const auto d = decodeSystemDescription(frames[i]))
                for (const ShipRecord& r : d->ships)
                    if (r.shipId == ship) shipAt = i;
            if (const auto j = decodePlayerJoined(frames[i]); j && j->playerId == slot) playerAt = i;
        }
        return shipAt >= 0 && shipAt < playerAt;
    };

    // A is described the system, then waits with its reply while B joins.
    rig.core.onConnect(1);
    rig.core.onFrame(1, encode(VersionReply{}));
    rig.core.onFrame(1, encode(JoinRequest{}));
    for (const NetFrame& f : std::vector<NetFrame>(rig.outbox.sent[1]))
        if (f[0] == static_cast<uint8_t>(ServerMessage::GalaxyData)) rig.core.onFrame(1, encodeGalaxyReply(f, {}));
    std::vector<NetFrame> heldDescriptions;
    for (const NetFrame& f : rig.outbox.sent[1])
        if (decodeSystemDescription(f)) heldDescriptions.push_back(f);
    rig.launch(2, FactionCode::Service, "B");
    for (size_t i = 0; i < heldDescriptions.size(); ++i) rig.core.onFrame(1, encode(SystemReply{0, {}, "A"}));
    ASSERT_EQ(rig.core.player(0)->stage, PlayerStage::Joined);
    EXPECT_TRUE(shipBeforePlayer(1, 1));
    EXPECT_TRUE(shipBeforePlayer(2, 0));

    // B leaves; C's ship takes B's old id.
    const int16_t oldId = rig.core.player(1)->shipId;
    rig.core.onDisconnect(2);
    rig.outbox.sent[1].clear();
    rig.launch(3, FactionCode::Service, "C");
    ASSERT_EQ(rig.core.player(1)->shipId, oldId);
    EXPECT_TRUE(shipBeforePlayer(1, 1));
}

// Every client reports a ship it saw blow up: the first report counts, the
// wreck goes after the removal delay and an AI ship comes back from the
// roster, whole, after the respawn delay.
TEST(ServerCore, DestroyedAiShipIsRemovedThenComesBack) {
    CoreRig rig;
    rig.core.advanceClock(0);
    rig.launch(1, FactionCode::Service, "A");
    rig.launch(2, FactionCode::Service, "B");
    const ServerShip victim = rig.core.shipsOf(0)[1];
    ASSERT_LT(victim.owner, 0);
    PilotState report;  // A's client saw it badly hurt
    report.reportedAiShip = victim.id;
    report.aiShip.hull = 5;
    rig.core.onFrame(1, encode(report));
    rig.outbox.sent.clear();

    rig.core.advanceClock(1000);
    rig.core.onFrame(1, encode(ShipKilled{victim.id, -1}));
    rig.core.onFrame(2, encode(ShipKilled{victim.id, -1}));
    for (ConnectionId c : {1u, 2u}) {
        const auto killed = rig.outbox.of(c, ServerMessage::ShipKilled);
        ASSERT_EQ(killed.size(), 1u) << c;
        EXPECT_EQ(std::get<ShipKilled>(killed[0]), (ShipKilled{victim.id, -1}));
    }
    rig.core.advanceClock(1000 + kShipRemovalDelayMs - 1);
    EXPECT_EQ(rig.count(1, ServerMessage::RemoveShip), 0u);
    rig.core.advanceClock(1000 + kShipRemovalDelayMs);
    for (ConnectionId c : {1u, 2u}) {
        const auto removed = rig.outbox.of(c, ServerMessage::RemoveShip);
        ASSERT_EQ(removed.size(), 1u) << c;
        EXPECT_EQ(std::get<RemoveShip>(removed[0]).shipId, victim.id);
    }
    // A report that comes after the removal finds nothing to kill.
    rig.core.onFrame(2, encode(ShipKilled{victim.id, -1}));
    EXPECT_EQ(rig.count(2, ServerMessage::ShipKilled), 1u);

    rig.core.advanceClock(1000 + kAiRespawnDelayMs - 1);
    EXPECT_EQ(rig.count(1, ServerMessage::SystemDescription), 0u);
    rig.core.advanceClock(1000 + kAiRespawnDelayMs);
    for (ConnectionId c : {1u, 2u}) {
        const auto described = rig.outbox.of(c, ServerMessage::SystemDescription);
        ASSERT_EQ(described.size(), 1u) << c;
        const SystemDescription& d = std::get<SystemDescription>(described[0]);
        EXPECT_EQ(d.offeredId, -1);
        ASSERT_EQ(d.ships.size(), 1u);
        EXPECT_EQ(d.ships[0].shipType, victim.type);
        EXPECT_EQ(d.ships[0].position, victim.state.position);
        EXPECT_EQ(d.ships[0].hull, victim.state.hull);
        EXPECT_TRUE(d.ships[0].networkAi);
    }
    EXPECT_EQ(rig.core.shipsOf(0).size(), rig.core.galaxy().systems[0].ships.size() + 2);
}

// Who may report which kill, and whose kill it counts as.
TEST(ServerCore, KillReportsAreTakenOnlyFromThoseWhoMayMakeThem) {
    enum Whose { OwnShip, OthersShip, NoShip };
    const struct {
        const char* what;
        Whose ship;
        int32_t killer;
        bool accepted;
        int32_t told;  // the killer the players hear of
    } cases[] = {
        {"own ship, shot by A", OwnShip, 0, true, 0},
        {"own ship, no killer", OwnShip, -1, true, -1},
        {"own ship, shot by itself", OwnShip, 1, true, -1},
        {"own ship, by a player not here", OwnShip, 9, true, -1},
        {"A's ship", OthersShip, 1, false, 0},
        {"an id no ship has", NoShip, 0, false, 0},
    };
    for (const auto& c : cases) {
        CoreRig rig;
        rig.launch(1, FactionCode::Service, "A");
        rig.launch(2, FactionCode::Service, "B");  // the reporter, slot 1
        const int16_t id = c.ship == OwnShip ? rig.core.player(1)->shipId
                           : c.ship == OthersShip ? rig.core.player(0)->shipId
                                                  : int16_t{5};
        rig.outbox.sent.clear();
        rig.core.onFrame(2, encode(ShipKilled{id, c.killer}));
        const auto killed = rig.outbox.of(1, ServerMessage::ShipKilled);
        ASSERT_EQ(killed.size(), c.accepted ? 1u : 0u) << c.what;
        EXPECT_EQ(rig.count(2, ServerMessage::ShipKilled), killed.size()) << c.what;
        EXPECT_EQ(rig.core.player(0)->kills, c.accepted && c.told == 0 ? 1 : 0) << c.what;
        EXPECT_EQ(rig.core.player(1)->kills, 0) << c.what;
        if (!c.accepted) continue;
        EXPECT_EQ(std::get<ShipKilled>(killed[0]), (ShipKilled{id, c.told})) << c.what;
        EXPECT_EQ(rig.core.player(1)->shipId, -1) << c.what;
    }
}

// The destroyer of another player's ship earns what the game pays for it,
// judged by the sides the factions' ships fly for: a ship of its own side
// costs as much. A kill with nobody to blame earns nobody anything.
TEST(ServerCore, KillOfAnotherPlayerEarnsItsDestroyerCredits) {
    CoreRig rig;
    std::vector<std::string> lines;
    rig.core.setLog([&](const std::string& line) { lines.push_back(line); });
    rig.launch(1, FactionCode::Service, "Ann");
    rig.launch(2, FactionCode::Pirate, "Bo");
    rig.launch(3, FactionCode::Service, "Cy");
    const auto sideOf = [&](int slot) {
        for (const ServerShip& s : rig.core.shipsOf(0))
            if (s.id == rig.core.player(slot)->shipId) return int(s.allegiance);
        return -99;
    };
    EXPECT_EQ(sideOf(0), 0);
    EXPECT_EQ(sideOf(1), 1);
    const int16_t bo = rig.core.player(1)->shipId, cy = rig.core.player(2)->shipId;

    rig.core.onFrame(2, encode(ShipKilled{bo, 0}));
    EXPECT_EQ(rig.core.player(0)->credits, 1000);
    rig.core.onFrame(3, encode(ShipKilled{cy, 0}));
    EXPECT_EQ(rig.core.player(0)->credits, 0) << "Cy flew for Ann's side";
    EXPECT_EQ(rig.core.player(0)->kills, 2);
    rig.core.onFrame(1, encode(ShipKilled{rig.core.shipsOf(0)[1].id, -1}));
    for (int slot : {0, 1, 2}) EXPECT_EQ(rig.core.player(slot)->credits, 0) << slot;
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "kill: ship " + std::to_string(bo) + " of slot 1 \"Bo\" by slot 0 \"Ann\" (1000 credits)"),
              lines.end());
}

// A player whose ship was destroyed flies nothing until it launches again;
// its wreck still leaves the other screens.
TEST(ServerCore, DeadPlayerHasNoShipUntilItsNextLaunch) {
    CoreRig rig;
    rig.core.advanceClock(0);
    rig.launch(1, FactionCode::Service, "A");
    rig.launch(2, FactionCode::Service, "B");
    const int16_t wreck = rig.core.player(1)->shipId;
    rig.core.onFrame(2, encode(ShipKilled{wreck, 0}));
    rig.core.onFrame(2, encode(TravelRequest{1}));  // nothing to travel in
    EXPECT_EQ(rig.core.player(1)->system, 0);
    rig.outbox.sent.clear();
    rig.relaunch(2, FactionCode::Service, "B");
    const int16_t fresh = rig.core.player(1)->shipId;
    EXPECT_GE(fresh, 0);
    EXPECT_NE(fresh, wreck);  // the wreck still holds its id
    EXPECT_EQ(rig.core.player(1)->kills, 0);
    EXPECT_EQ(rig.core.player(0)->kills, 1);
    rig.core.advanceClock(kShipRemovalDelayMs);
    const auto removed = rig.outbox.of(1, ServerMessage::RemoveShip);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(std::get<RemoveShip>(removed[0]).shipId, wreck);
    EXPECT_EQ(rig.core.player(1)->shipId, fresh);
}

// The operator's log: a line for each join, kill, travel and leave, with
// the slot and name, and one for each refusal.
TEST(ServerCore, LogsOneLinePerJoinKillTravelAndLeave) {
    CoreRig rig;
    std::vector<std::string> lines;
    rig.core.setLog([&](const std::string& line) { lines.push_back(line); });
    rig.launch(1, FactionCode::Service, "Ann");
    rig.launch(2, FactionCode::Service, "Bo");
    const int16_t aiShip = rig.core.shipsOf(0)[1].id;
    rig.core.onFrame(1, encode(ShipKilled{aiShip, -1}));
    rig.core.onFrame(1, encode(ShipKilled{rig.core.player(1)->shipId, -1}));
    rig.core.onFrame(2, encode(TravelRequest{2}));
    rig.core.onDisconnect(1);
    const std::vector<std::string> expected = {
        "join: slot 0 \"Ann\" in Kelvane",
        "join: slot 1 \"Bo\" in Kelvane",
        "kill: ship " + std::to_string(aiShip) + " (AI) by none",
        "refused: slot 0 \"Ann\" reports the ship of slot 1 \"Bo\" killed",
        "travel: slot 1 \"Bo\" from Kelvane to Thessa",
        "leave: slot 0 \"Ann\"",
    };
    EXPECT_EQ(lines, expected);
}

// A player who hangs up while still answering its description was never
// announced, but its ship was already shown to one who joined meanwhile:
// that one is told to remove the ship, and of nobody leaving.
TEST(ServerCore, ShipOfAPlayerLostMidArrivalIsRemovedWhereverItWasShown) {
    CoreRig rig;
    rig.core.onConnect(1);
    rig.core.onFrame(1, encode(VersionReply{}));
    rig.core.onFrame(1, encode(JoinRequest{}));
    for (const NetFrame& f : std::vector<NetFrame>(rig.outbox.sent[1]))
        if (f[0] == static_cast<uint8_t>(ServerMessage::GalaxyData)) rig.core.onFrame(1, encodeGalaxyReply(f, {}));
    const int16_t lost = rig.core.player(0)->shipId;
    rig.launch(2, FactionCode::Service, "B");
    bool shown = false;
    for (const auto& m : rig.outbox.of(2, ServerMessage::SystemDescription))
        for (const ShipRecord& r : std::get<SystemDescription>(m).ships) shown = shown || r.shipId == lost;
    ASSERT_TRUE(shown);
    rig.core.onDisconnect(1);
    const auto removed = rig.outbox.of(2, ServerMessage::RemoveShip);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(std::get<RemoveShip>(removed[0]).shipId, lost);
    EXPECT_EQ(rig.count(2, ServerMessage::PlayerLeft), 0u);
}

// Only the victim reports its death on foot; everyone in the system hears
// of it, the victim too (its body goes back to the berth on that message),
// and the killer's count goes up.
TEST(ServerCore, OnFootKillComesFromTheVictimOnly) {
    const struct {
        ConnectionId sender;
        OnFootKilled report;
        bool accepted;
    } cases[] = {
        {2, {1, 0}, true},   // B shot by A
        {1, {1, 0}, false},  // A reports B dead
        {2, {1, 1}, false},  // B killed by B
        {2, {1, 5}, false},  // by nobody in the system
    };
    for (const auto& c : cases) {
        CoreRig rig;
        rig.launch(1, FactionCode::Service, "A");
        rig.launch(2, FactionCode::Service, "B");
        rig.outbox.sent.clear();
        rig.core.onFrame(c.sender, encode(c.report));
        const std::string what = std::to_string(c.sender) + " " + std::to_string(c.report.killer);
        for (ConnectionId to : {1u, 2u}) {
            const auto heard = rig.outbox.of(to, ServerMessage::OnFootKilled);
            ASSERT_EQ(heard.size(), c.accepted ? 1u : 0u) << what;
            if (c.accepted) {
                EXPECT_EQ(std::get<OnFootKilled>(heard[0]), c.report) << what;
            }
        }
        EXPECT_EQ(rig.core.player(0)->kills, c.accepted ? 1 : 0) << what;
    }
}

// The ship of the next launch: a shop ship or the faction's own, chosen
// before the launch or while docked. A ship the shop does not sell, or a
// choice made out in free flight, is refused and the earlier choice stands.
TEST(ServerCore, ShipChoiceComesFromADockedPlayerAndShapesTheNextLaunch) {
    CoreRig rig;
    std::vector<std::string> lines;
    rig.core.setLog([&](const std::string& line) { lines.push_back(line); });
    const auto ownType = [&] {
        const ServerPlayer* p = rig.core.player(0);
        for (const ServerShip& s : rig.core.shipsOf(p->system))
            if (s.id == p->shipId) return int(s.type);
        return -1;
    };
    rig.core.onConnect(1);
    rig.core.onFrame(1, encode(VersionReply{}));
    rig.core.onFrame(1, encode(ShipChoice{1}));
    rig.relaunch(1, FactionCode::Pirate, "P");
    EXPECT_EQ(ownType(), 3) << "the Eris, not the pirates' fighter";

    // Docked at the station after the launch: a choice is taken.
    rig.core.onFrame(1, encode(ShipChoice{0}));
    rig.core.onFrame(1, encode(ShipChoice{2}));   // no third shop ship
    rig.core.onFrame(1, encode(ShipChoice{-2}));
    EXPECT_EQ(rig.core.player(0)->shipChoice, 0);

    // Undocked: nothing is chosen out in space.
    rig.core.onFrame(1, encode(DockState{0, 0, -1, 0, {}}));
    rig.core.onFrame(1, encode(ShipChoice{-1}));
    EXPECT_EQ(rig.core.player(0)->shipChoice, 0);
    const auto refusals = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.starts_with("refused: ship choice");
    });
    EXPECT_EQ(refusals, 3);

    rig.relaunch(1, FactionCode::Pirate, "P");
    EXPECT_EQ(ownType(), 2) << "the Aphex";
    rig.core.onFrame(1, encode(ShipChoice{-1}));
    rig.relaunch(1, FactionCode::Pirate, "P");
    EXPECT_EQ(ownType(), 4) << "the faction's own again";
}
