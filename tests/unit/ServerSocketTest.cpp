// The server over real loopback TCP: scripted clients connect to an
// ephemeral port and play the protocol as the game does.
#include <gtest/gtest.h>

#include <memory>

#include "ServerFixture.h"

namespace {
class ServerSocket : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(server.listen("127.0.0.1", 0, error)) << error;
        ASSERT_NE(server.port(), 0);
    }
    SocketServer server{shippedGalaxy(), shippedArmour()};
};
}  // namespace

TEST_F(ServerSocket, HandshakeAsksForTheVersionThenACharacter) {
    ScriptedClient client(server);
    ASSERT_TRUE(client.waitFor(ServerMessage::VersionQuery));
    // A reply cut in two arrives whole.
    client.send(encode(VersionReply{}), 100);
    EXPECT_TRUE(client.waitFor(ServerMessage::ChooseCharacter));
}

TEST_F(ServerSocket, WrongVersionIsToldAndClosed) {
    ScriptedClient client(server);
    ASSERT_TRUE(client.waitFor(ServerMessage::VersionQuery));
    client.send(encode(VersionReply{0.34f}));
    EXPECT_TRUE(client.waitFor(ServerMessage::WrongVersion));
    EXPECT_TRUE(client.waitForClose());
    EXPECT_EQ(server.connectionCount(), 0u);
}

TEST_F(ServerSocket, SeventeenthPlayerFindsTheServerBusy) {
    std::vector<std::unique_ptr<ScriptedClient>> clients;
    for (int i = 0; i < kMaxPlayers; ++i) {
        clients.push_back(std::make_unique<ScriptedClient>(server));
        ASSERT_TRUE(clients.back()->waitFor(ServerMessage::VersionQuery)) << i;
    }
    ScriptedClient late(server);
    EXPECT_TRUE(late.waitFor(ServerMessage::ServerBusy));
    EXPECT_TRUE(late.waitForClose());
    // A freed slot takes the next one in.
    clients.front()->hangUp();
    ScriptedClient next(server);
    EXPECT_TRUE(next.waitFor(ServerMessage::VersionQuery));
}

TEST_F(ServerSocket, TwoPlayersSeeEachOtherFlyTalkAndLeave) {
    ScriptedClient alice(server);
    const int a = alice.join("Alice");
    ASSERT_EQ(a, 0);
    ScriptedClient bob(server);
    const int b = bob.join("Bob");
    ASSERT_EQ(b, 1);

    // Bob's launch showed him the system with Alice's ship; after his own
    // arrival he hears of Alice.
    const int16_t aliceShip = server.core().player(a)->shipId;
    bool sawAliceShip = false;
    for (const auto& m : bob.log)
        if (const auto* d = std::get_if<SystemDescription>(&m))
            for (const ShipRecord& s : d->ships) sawAliceShip = sawAliceShip || (s.shipId == aliceShip && !s.networkAi);
    EXPECT_TRUE(sawAliceShip);
    const auto aliceJoined = bob.waitFor(ServerMessage::PlayerJoined);
    ASSERT_TRUE(aliceJoined);
    const PlayerJoined& j = std::get<PlayerJoined>(*aliceJoined);
    EXPECT_EQ(j.playerId, a);
    EXPECT_EQ(j.name, "Alice");
    EXPECT_EQ(j.shipId, aliceShip);
    EXPECT_TRUE(j.hasShip);
    EXPECT_TRUE(j.shipNetworkDriven);
    // Alice is told of Bob's ship and of Bob.
    const auto bobShip = alice.waitFor(ServerMessage::SystemDescription);
    ASSERT_TRUE(bobShip);
    ASSERT_EQ(std::get<SystemDescription>(*bobShip).ships.size(), 1u);
    EXPECT_EQ(std::get<SystemDescription>(*bobShip).ships[0].shipId, server.core().player(b)->shipId);
    const auto bobJoined = alice.waitFor(ServerMessage::PlayerJoined);
    ASSERT_TRUE(bobJoined);
    EXPECT_EQ(std::get<PlayerJoined>(*bobJoined).name, "Bob");

    // Alice's state, claiming Bob's id and sent a byte at a time, reaches
    // Bob under Alice's slot with the server's tick.
    PilotState state;
    state.playerId = b;
    state.tickCount = 40;
    state.ship.position = {12, -3, 450};
    state.controls[4] = 1;
    alice.send(encode(state), 1);
    const auto relayed = bob.waitFor(ServerMessage::RemotePilotState);
    ASSERT_TRUE(relayed);
    const RemotePilotState& r = std::get<RemotePilotState>(*relayed);
    EXPECT_EQ(r.slot, a);
    EXPECT_EQ(r.state.tickCount, 40);
    EXPECT_EQ(r.state.ship.position, state.ship.position);
    EXPECT_EQ(r.state.controls[4], 1);
    EXPECT_EQ(r.serverTick, server.core().serverTick());

    OnFootState walk;
    walk.position = {1, 2, 3};
    walk.weapon = 2;
    bob.send(encode(walk));
    const auto walked = alice.waitFor(ServerMessage::RemoteOnFootState);
    ASSERT_TRUE(walked);
    EXPECT_EQ(std::get<RemoteOnFootState>(*walked).slot, b);
    EXPECT_EQ(std::get<RemoteOnFootState>(*walked).state.position, walk.position);

    bob.send(encode(ChatText{"hello out there"}));
    for (ScriptedClient* c : {&alice, &bob}) {
        const auto text = c->waitFor(ServerMessage::ServerText);
        ASSERT_TRUE(text);
        EXPECT_EQ(std::get<ServerText>(*text).text, "Bob: hello out there");
    }

    const int16_t bobShipId = server.core().player(b)->shipId;
    bob.hangUp();
    const auto left = alice.waitFor(ServerMessage::PlayerLeft);
    ASSERT_TRUE(left);
    EXPECT_EQ(std::get<PlayerLeft>(*left).playerId, b);
    const auto removed = alice.waitFor(ServerMessage::RemoveShip);
    ASSERT_TRUE(removed);
    EXPECT_EQ(std::get<RemoveShip>(*removed).shipId, bobShipId);
    EXPECT_FALSE(server.core().player(b));
    EXPECT_EQ(server.core().shipsOf(0).size(), server.core().galaxy().systems[0].ships.size() + 1);
}

TEST_F(ServerSocket, GarbageStreamIsCutOff) {
    ScriptedClient client(server);
    ASSERT_TRUE(client.waitFor(ServerMessage::VersionQuery));
    client.send(encode(VersionReply{}));
    std::vector<uint8_t> junk(kNetFrameSize * kGarbageLimit, 0xEE);
    client.sendBytes(junk.data(), junk.size(), 333);
    EXPECT_TRUE(client.waitForClose());
    EXPECT_FALSE(server.core().player(0));
}

namespace {
// Sends a chat line from `from` and waits until each of `to` has it: what
// the server relayed for `from`'s earlier frames has then arrived too.
void barrier(ScriptedClient& from, std::initializer_list<ScriptedClient*> to) {
    from.send(encode(ChatText{"-"}));
    for (ScriptedClient* c : to) ASSERT_TRUE(c->waitFor(ServerMessage::ServerText));
}
}  // namespace

// Both the victim and a witness report the same kill, the victim twice: the
// kill is counted once and each player destroys the ship once.
TEST_F(ServerSocket, KillReportedTwiceIsCountedOnce) {
    ScriptedClient alice(server), bob(server);
    const int a = alice.join("Alice");
    const int b = bob.join("Bob");
    ASSERT_EQ(b, 1);
    const int16_t bobShip = server.core().player(b)->shipId;
    bob.send(encode(ShipKilled{bobShip, a}));
    bob.send(encode(ShipKilled{bobShip, a}));
    alice.send(encode(ShipKilled{bobShip, -1}));
    barrier(alice, {&alice, &bob});
    for (ScriptedClient* c : {&alice, &bob}) {
        EXPECT_EQ(c->waiting(ServerMessage::ShipKilled), 1u);
        const auto killed = c->waitFor(ServerMessage::ShipKilled);
        ASSERT_TRUE(killed);
        EXPECT_EQ(std::get<ShipKilled>(*killed), (ShipKilled{bobShip, a}));
    }
    EXPECT_EQ(server.core().player(a)->kills, 1);
    EXPECT_EQ(server.core().player(b)->shipId, -1);
}

// A neighbour is reached with the ship out on the side of the old system;
// a system that is not a neighbour is refused, and the traveller, whose
// client has already emptied its level, gets its system back.
TEST_F(ServerSocket, TravelGoesOnlyToNeighbours) {
    ScriptedClient alice(server), bob(server);
    const int a = alice.join("Alice");
    const int b = bob.join("Bob");
    // Bob's ship and Bob, as Alice heard of them.
    ASSERT_TRUE(alice.waitFor(ServerMessage::SystemDescription));
    ASSERT_TRUE(alice.waitFor(ServerMessage::PlayerJoined));
    const Galaxy& galaxy = server.core().galaxy();
    const int orrin = 1, vash = 3;  // Orrin borders Kelvane; Vash borders neither
    ASSERT_EQ(galaxy.systems[orrin].name, "Orrin");
    ASSERT_EQ(galaxy.systems[vash].name, "Vash");
    const int16_t aliceShip = server.core().player(a)->shipId;

    alice.log.clear();
    alice.send(encode(TravelRequest{orrin}));
    ASSERT_EQ(alice.arrive("Alice"), a);
    EXPECT_EQ(alice.joined.galaxyNode, orrin);
    EXPECT_EQ(alice.joined.shipId, aliceShip);
    bool toldBobLeft = false;
    for (const auto& m : alice.log)
        if (const auto* left = std::get_if<PlayerLeft>(&m)) toldBobLeft = toldBobLeft || left->playerId == b;
    EXPECT_TRUE(toldBobLeft);
    const std::vector<ShipRecord> ships = alice.describedShips();
    ASSERT_EQ(ships.size(), galaxy.systems[orrin].ships.size() + 1);
    const ShipRecord& own = ships.back();
    EXPECT_EQ(own.shipId, aliceShip);
    EXPECT_EQ(own.flightState, 0);
    const Vector3 expected = normalised(Vector3{galaxy.systems[0].x - galaxy.systems[orrin].x, 0,
                                                galaxy.systems[0].y - galaxy.systems[orrin].y}) * kArrivalDistance;
    EXPECT_NEAR(length(own.position - expected), 0.0f, 1e-2f);
    const auto left = bob.waitFor(ServerMessage::PlayerLeft);
    ASSERT_TRUE(left);
    EXPECT_EQ(std::get<PlayerLeft>(*left).playerId, a);
    const auto removed = bob.waitFor(ServerMessage::RemoveShip);
    ASSERT_TRUE(removed);
    EXPECT_EQ(std::get<RemoveShip>(*removed).shipId, aliceShip);

    // Vash is two jumps away.
    alice.log.clear();
    alice.send(encode(TravelRequest{vash}));
    ASSERT_TRUE(alice.waitFor(ServerMessage::ServerNotice));
    ASSERT_EQ(alice.arrive("Alice"), a);
    EXPECT_EQ(alice.joined.galaxyNode, orrin);
    EXPECT_EQ(alice.describedShips().size(), galaxy.systems[orrin].ships.size() + 1);
    EXPECT_EQ(server.core().player(a)->system, orrin);
    EXPECT_EQ(server.core().shipsOf(0).size(), galaxy.systems[0].ships.size() + 1);
}

// A client that dies in the middle of a frame takes nothing down with it.
TEST_F(ServerSocket, ClientVanishingMidFrameLeavesTheOthersServed) {
    ScriptedClient alice(server), bob(server), carol(server);
    const int a = alice.join("Alice");
    bob.join("Bob");
    const int c = carol.join("Carol");
    ASSERT_EQ(c, 2);
    const NetFrame half = encode(PilotState{});
    carol.sendBytes(half.data(), kNetFrameSize / 2);
    carol.hangUp();
    const auto left = bob.waitFor(ServerMessage::PlayerLeft);
    ASSERT_TRUE(left);
    EXPECT_EQ(std::get<PlayerLeft>(*left).playerId, c);
    EXPECT_FALSE(server.core().player(c));

    PilotState state;
    state.ship.position = {1, 2, 3};
    alice.send(encode(state));
    const auto relayed = bob.waitFor(ServerMessage::RemotePilotState);
    ASSERT_TRUE(relayed);
    EXPECT_EQ(std::get<RemotePilotState>(*relayed).slot, a);
}

// Frames that name another player, or a ship out of the sender's reach,
// act for nobody: Bob hears nothing of them.
TEST_F(ServerSocket, ClaimingAnotherPlayersIdIsRefused) {
    ScriptedClient alice(server), bob(server);
    const int a = alice.join("Alice");
    const int b = bob.join("Bob");
    const int16_t aliceShip = server.core().player(a)->shipId;
    const int16_t bobShip = server.core().player(b)->shipId;
    const int16_t station = server.core().shipsOf(0)[0].id;
    const int16_t fighter = server.core().shipsOf(0)[1].id;  // an AI ship in free flight
    DockState dock{b, 2, station, 0, {}};
    SeatChange seatAsBob;
    seatAsBob.playerId = b;
    seatAsBob.shipId = bobShip;
    SeatChange seatInBobsShip;
    seatInBobsShip.playerId = a;
    seatInBobsShip.shipId = bobShip;
    const NetFrame forged[] = {
        encode(dock),                             // docks Bob's ship
        encode(DockState{a, 2, fighter, 0, {}}),  // docks at a ship with no berths
        encode(seatAsBob),
        encode(seatInBobsShip),
        encode(OnFootKilled{b, a}),     // Bob reporting his own death?
        encode(BoardShip{bobShip}),     // walks into Bob's ship
        encode(ShipKilled{bobShip, a}), // destroys Bob's ship
    };
    for (const NetFrame& f : forged) alice.send(f);
    barrier(alice, {&bob});
    for (const ServerMessage type : {ServerMessage::RemoteDockState, ServerMessage::RemoteSeatChange,
                                     ServerMessage::OnFootKilled, ServerMessage::PlayerBoards,
                                     ServerMessage::ShipKilled})
        EXPECT_EQ(bob.waiting(type), 0u) << static_cast<int>(type);
    EXPECT_EQ(server.core().player(b)->shipId, bobShip);
    EXPECT_EQ(server.core().player(a)->boardedShip, aliceShip);
    EXPECT_EQ(server.core().player(a)->kills, 0);
}

// Docking, boarding and seat changes reach the others under the mover's
// slot; boarding tells the mover who is already aboard and them of it.
TEST_F(ServerSocket, DockBoardAndSeatChangesAreRelayed) {
    ScriptedClient alice(server), bob(server);
    const int a = alice.join("Alice");
    const int b = bob.join("Bob");
    const int16_t station = server.core().shipsOf(0)[0].id;

    // Alice leaves the berth and comes back in.
    alice.send(encode(DockState{a, 0, -1, 0, {}}));
    const DockState back{a, 1, station, 1, {150, -1.5f, 30}};
    alice.send(encode(back));
    for (const DockState& expected : {DockState{a, 0, -1, 0, {}}, back}) {
        const auto docked = bob.waitFor(ServerMessage::RemoteDockState);
        ASSERT_TRUE(docked);
        EXPECT_EQ(std::get<RemoteDockState>(*docked).dock, expected);
    }

    // She walks from her fighter into the station, then Bob follows her.
    alice.send(encode(BoardShip{station}));
    const auto boards = bob.waitFor(ServerMessage::PlayerBoards);
    ASSERT_TRUE(boards);
    EXPECT_EQ(std::get<PlayerBoards>(*boards), (PlayerBoards{a, station}));
    bob.send(encode(BoardShip{station}));
    const auto aboard = bob.waitFor(ServerMessage::PlayersAboard);
    ASSERT_TRUE(aboard);
    EXPECT_EQ(std::get<PlayersAboard>(*aboard).slots, std::vector<int32_t>{a});
    const auto joinsHer = alice.waitFor(ServerMessage::PlayerAboard);
    ASSERT_TRUE(joinsHer);
    EXPECT_EQ(std::get<PlayerAboard>(*joinsHer).slot, b);

    // Back to his own fighter, which is docked to the station, and into
    // its seat.
    const int16_t bobShip = server.core().player(b)->shipId;
    bob.send(encode(BoardShip{bobShip}));
    SeatChange seat;
    seat.playerId = b;
    seat.shipId = bobShip;
    seat.seated = true;
    seat.eye = {0, 1.6f, 0};
    bob.send(encode(seat));
    const auto leftHer = alice.waitFor(ServerMessage::PlayerBoards);
    ASSERT_TRUE(leftHer);
    EXPECT_EQ(std::get<PlayerBoards>(*leftHer), (PlayerBoards{b, bobShip}));
    const auto seated = alice.waitFor(ServerMessage::RemoteSeatChange);
    ASSERT_TRUE(seated);
    EXPECT_EQ(std::get<RemoteSeatChange>(*seated).seat, seat);
}
