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
