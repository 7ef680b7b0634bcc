// The client over real loopback TCP: against scripted servers that refuse,
// close, stall or send garbage, and against the built valkor-server with two
// clients that see each other fly, talk and leave.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <random>

#include "NetClientFixture.h"

namespace {
using namespace netrig;
using Clock = std::chrono::steady_clock;
// A listening socket on an ephemeral loopback port that takes one client.
class ScriptedServer {
public:
    // Binds the listener to loopback with a zero port, since addr is zero-initialised, so the
    // kernel picks a free ephemeral port.
    ScriptedServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        inet_pton(AF_INET, "127.0.0.1", &addr.sin_addr);
        EXPECT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        EXPECT_EQ(listen(listener_, 4), 0);
        socklen_t size = sizeof addr;
        // Reads back the port the kernel chose, which tests pass to the client's connect.
        getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &size);
        port = ntohs(addr.sin_port);
        // A non-blocking listener makes accept() in accepted() return -1 at once when no client is
        // waiting, so it can be polled inside tickUntil without stalling the client's ticks.
        fcntl(listener_, F_SETFL, O_NONBLOCK);
    }
    // Closes the accepted peer before the listener; hangUp leaves peer_ at -1, so a script that
    // already hung up is not closed twice.
    ~ScriptedServer() {
        hangUp();
        ::close(listener_);
    }
    // Tries accept only until a peer is taken; later calls keep that peer and return true.
    bool accepted() {
        if (peer_ < 0) peer_ = accept(listener_, nullptr, nullptr);
        return peer_ >= 0;
    }
    // MSG_NOSIGNAL turns a send to a closed peer into an error return instead of SIGPIPE; the
    // assert requires the whole buffer in one call.
    void send(const void* bytes, size_t size) { ASSERT_EQ(::send(peer_, bytes, size, MSG_NOSIGNAL), ssize_t(size)); }
    void send(const NetFrame& f) { send(f.data(), f.size()); }
    void hangUp() {
        if (peer_ >= 0) ::close(peer_);
        peer_ = -1;
    }
    uint16_t port = 0;

private:
    int listener_ = -1;
    int peer_ = -1;
};

// A port nothing listens on: bound, closed again.
uint16_t closedPort() {
    // The server is destroyed on return, closing its listener, so the returned port was just bound
    // and now has no listener and refuses connections.
    ScriptedServer gone;
    return gone.port;
}
}  // namespace

class NetClientSocket : public ::testing::Test {
protected:
    InGameFolder inGame;
};

TEST_F(NetClientSocket, ANonAnsweringAddressFailsWithoutFreezing) {
    ClientRig rig;
    const uint16_t port = closedPort();
    const auto start = Clock::now();
    // connect must return within 200 ms; the refusal is only found later by ticking.
    rig.connect(port);
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(200)) << "connecting never waits";
    EXPECT_FALSE(rig.client.connected());
    ASSERT_TRUE(tickUntil({&rig}, [&] { return rig.client.stage() == NetStage::Failed; }));
    EXPECT_EQ(rig.client.failure(), NetFailure::Unreachable);
    EXPECT_FALSE(rig.socket.error().empty());
}

// Each case scripts one server behaviour after accept and names the NetFailure the client must
// report: hanging up with no signal is Lost, a busy or wrong-version signal before the hang-up
// gives that reason instead.
TEST_F(NetClientSocket, AServerThatClosesOrRefusesIsToldApart) {
    const struct {
        const char* what;
        std::function<void(ScriptedServer&)> script;
        NetFailure why;
    } cases[] = {
        {"closes at once", [](ScriptedServer& s) { s.hangUp(); }, NetFailure::Lost},
        {"is full", [](ScriptedServer& s) { s.send(encodeSignal(ServerMessage::ServerBusy)); s.hangUp(); },
         NetFailure::ServerBusy},
        {"runs another version",
         [](ScriptedServer& s) {
             s.send(encodeSignal(ServerMessage::VersionQuery));
             s.send(encodeSignal(ServerMessage::WrongVersion));
             s.hangUp();
         },
         NetFailure::WrongVersion},
    };
    for (const auto& c : cases) {
        ScriptedServer server;
        ClientRig rig;
        ASSERT_TRUE(rig.connect(server.port));
        // Both sides must have seen the connection before the script runs, so a hang-up closes a
        // real peer rather than happening before accept.
        ASSERT_TRUE(tickUntil({&rig}, [&] { return server.accepted() && rig.client.connected(); })) << c.what;
        c.script(server);
        ASSERT_TRUE(tickUntil({&rig}, [&] { return rig.client.stage() == NetStage::Failed; })) << c.what;
        EXPECT_EQ(rig.client.failure(), c.why) << c.what;
        // The host must be told of the end exactly once per connection.
        ASSERT_EQ(rig.host.ended.size(), 1u) << c.what;
        EXPECT_EQ(rig.socket.status(), TcpStatus::Failed) << c.what;
    }
}

TEST_F(NetClientSocket, GarbageAndStallsLeaveTheClientUpAndTellingWhy) {
    ScriptedServer server;
    ClientRig rig;
    ASSERT_TRUE(rig.connect(server.port));
    ASSERT_TRUE(tickUntil({&rig}, [&] { return server.accepted() && rig.client.connected(); }));
    server.send(encodeSignal(ServerMessage::VersionQuery));
    server.send(encodeSignal(ServerMessage::ChooseCharacter));
    ASSERT_TRUE(tickUntil({&rig}, [&] { return rig.client.stage() == NetStage::Choosing; }));

    // Frames of noise under every type that carries a payload, so counts,
    // lengths, slots and ids are random, sent in odd pieces.
    const uint8_t types[] = {2, 20, 21, 25, 33, 34, 49, 50, 52, 53, 54, 65, 66, 69, 70, 71, 72, 82, 200};
    // A fixed seed makes the noise the same on every run.
    std::mt19937 random(7);
    // Ten frames per type: with the nineteen types listed, 190 frames.
    std::vector<uint8_t> noise(10 * std::size(types) * kNetFrameSize);
    for (uint8_t& b : noise) b = static_cast<uint8_t>(random());
    // Types cycle by frame index, so frame 0 and frame 19 both get type 2.
    for (size_t i = 0; i * kNetFrameSize < noise.size(); ++i) noise[i * kNetFrameSize] = types[i % std::size(types)];
    // Sends in 333-byte pieces, so send boundaries fall at varying points inside frames and the
    // client must reassemble them.
    for (size_t at = 0; at < noise.size(); at += 333) server.send(noise.data() + at, std::min<size_t>(333, noise.size() - at));
    // Fifty ticks give the client time to read and handle every frame before the stage is checked.
    for (int i = 0; i < 50; ++i) rig.tick();
    EXPECT_EQ(rig.client.stage(), NetStage::Choosing);

    // A launch the server then leaves unanswered times out with a message.
    ASSERT_TRUE(rig.client.launch({"Alice", 0, FactionCode::Service}));
    // Stops as soon as the stage leaves Joining, and never runs more than kJoinTimeoutTicks ticks.
    for (int i = 0; i < NetClient::kJoinTimeoutTicks && rig.client.stage() == NetStage::Joining; ++i) rig.tick();
    EXPECT_EQ(rig.client.failure(), NetFailure::JoinTimeout);
    EXPECT_TRUE(rig.host.heard("The server did not answer the launch"));
}

// Alice lives in a unique_ptr so alice.reset() can destroy her rig mid-test, dropping her
// connection while Bob keeps ticking.
TEST_F(NetClientSocket, TwoPlayersOnTheRealServerSeeEachOtherFlyTalkAndLeave) {
    ServerProcess server;
    ASSERT_NE(server.port, 0);
    auto alice = std::make_unique<ClientRig>();
    ClientRig bob;
    const auto join = [&](ClientRig& rig, const std::string& name) {
        ASSERT_TRUE(rig.connect(server.port));
        ASSERT_TRUE(tickUntil({&rig}, [&] { return rig.client.stage() == NetStage::Choosing; })) << name;
        ASSERT_TRUE(rig.client.launch({name, 0, FactionCode::Service}));
        ASSERT_TRUE(tickUntil({&rig}, [&] { return rig.client.joined(); })) << name;
        ASSERT_NE(rig.host.ship, nullptr) << name << " has its own ship";
    };
    join(*alice, "Alice");
    join(bob, "Bob");
    // The server gives each client its own player id, which is also the slot each uses for the
    // other.
    const int a = alice->client.playerId(), b = bob.client.playerId();
    ASSERT_NE(a, b);

    // Each sees the other's ship, mirrored and named.
    ASSERT_TRUE(tickUntil({alice.get(), &bob}, [&] {
        return alice->client.remoteShip(b) != nullptr && bob.client.remoteShip(a) != nullptr;
    }));
    EXPECT_TRUE(alice->host.heard("Bob has entered the game"));
    EXPECT_TRUE(bob.host.heard("Alice has entered the game"));
    Ship* bobSeenByAlice = alice->client.remoteShip(b);
    EXPECT_NE(bobSeenByAlice, alice->host.ship);
    EXPECT_EQ(bobSeenByAlice->shipId, bob.host.ship->shipId) << "both clients use the server's ids";

    // Bob lets go of the station's berth he starts docked in and flies out
    // ahead, as a pilot leaves it; Alice's copy of his ship follows.
    bob.host.ship->toggleDock(nullptr, 0);
    const Vector3 ahead = bob.host.ship->forward;
    const Vector3 bobStart = bob.host.ship->position;
    // Distance moved along Bob's starting forward direction, so sideways drift does not count.
    const auto flown = [&](const Ship& s) { return dot(s.position - bobStart, ahead); };
    ASSERT_TRUE(tickUntil({alice.get(), &bob}, [&] {
        // Set on every poll so the ship keeps three times its forward vector whatever its own
        // updates do to the velocity.
        bob.host.ship->velocity = ahead * 3.0f;
        return flown(*bobSeenByAlice) > 30;
    })) << "Bob flew " << flown(*bob.host.ship) << ", Alice's copy " << flown(*bobSeenByAlice);
    // It trails by no more than a few state messages' worth of flight.
    EXPECT_NEAR(flown(*bobSeenByAlice), flown(*bob.host.ship), 3.0f * 4 * NetClient::kStateIntervalTicks);

    // Chat comes back to both as the server's line.
    alice->client.sendChat("hello Bob");
    EXPECT_TRUE(tickUntil({alice.get(), &bob}, [&] {
        return bob.host.heard("Alice: hello Bob") && alice->host.heard("Alice: hello Bob");
    }));

    // Alice goes; her ship leaves Bob's system.
    const int16_t aliceShip = alice->host.ship->shipId;
    // Destroying the rig closes Alice's connection; the server then tells Bob she left and removes
    // her ship.
    alice.reset();
    ASSERT_TRUE(tickUntil({&bob}, [&] { return bob.level.findShip(aliceShip) == nullptr; }));
    EXPECT_TRUE(bob.host.heard("Alice left the game."));
    EXPECT_FALSE(bob.client.remote(a));
    EXPECT_EQ(bob.client.stage(), NetStage::Joined);
}

TEST_F(NetClientSocket, TravelToANeighbouringSystemTakesThePlayerOutOfTheOthersView) {
    ServerProcess server;
    ASSERT_NE(server.port, 0);
    ClientRig alice, bob;
    // Both clients join in turn, each waiting for its own join before the next connects.
    for (auto [rig, name] : {std::pair{&alice, "Alice"}, std::pair{&bob, "Bob"}}) {
        ASSERT_TRUE(rig->connect(server.port));
        ASSERT_TRUE(tickUntil({rig}, [&] { return rig->client.stage() == NetStage::Choosing; })) << name;
        ASSERT_TRUE(rig->client.launch({name, 0, FactionCode::Service}));
        ASSERT_TRUE(tickUntil({rig}, [&] { return rig->client.joined(); })) << name;
    }
    const int b = bob.client.playerId();
    ASSERT_TRUE(tickUntil({&alice, &bob}, [&] { return alice.client.remoteShip(b) != nullptr; }));

    // The galaxy frames built Bob's map, and the join placed him on it.
    const GalaxyMap& map = bob.host.galaxy;
    // Requires a galaxy of at least eight nodes, as built from the galaxy frames.
    ASSERT_GE(map.nodeCount(), 8);
    ASSERT_TRUE(map.currentNode.has_value());
    const int from = *map.currentNode;
    EXPECT_EQ(bob.client.galaxyNode(), from);
    int to = -1;
    // Picks the lowest-numbered node linked to the start node.
    for (int n = 0; n < map.nodeCount() && to < 0; ++n)
        if (n != from && map.neighbours(from, n)) to = n;
    ASSERT_GE(to, 0) << "the start system has no neighbour";

    const int16_t bobsOldShip = bob.host.ship->shipId;
    ASSERT_TRUE(bob.client.requestTravel(to));
    ASSERT_TRUE(tickUntil({&alice, &bob}, [&] { return bob.client.joined() && bob.client.galaxyNode() == to; }));
    EXPECT_EQ(map.currentNode, to);
    ASSERT_NE(bob.host.ship, nullptr) << "Bob flies on in the new system";
    // The second element of the last own-ship entry marks an entry like a launch's, as the
    // fixture's first join records true.
    EXPECT_EQ(bob.host.ownShips.back().second, true) << "the new system is entered as a launch's is";
    // Bob's old ship must vanish from Alice's level once he leaves her system.
    ASSERT_TRUE(tickUntil({&alice}, [&] { return alice.level.findShip(bobsOldShip) == nullptr; }));
    EXPECT_FALSE(alice.client.remote(b));
}
