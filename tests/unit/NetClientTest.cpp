// The multiplayer client fed with frames as bytes: the handshake, a launch
// into a described system, the mirror of another player's ship, chat, the
// ends of a connection, and frames a hostile peer could send.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>

#include "NetClientFixture.h"

namespace {
LocalPlayerState piloting(const Ship* ship) {
    LocalPlayerState s;
    s.ship = ship;
    s.piloting = true;
    s.controls[SlotAccelerate] = 1;
    return s;
}

RemotePilotState bobFlies(int32_t serverTick, int32_t senderTick, Vector3 at, Vector3 velocity) {
    RemotePilotState m;
    m.serverTick = serverTick;
    m.slot = 1;
    m.state.tickCount = senderTick;
    m.state.ship.position = at;
    m.state.ship.velocity = velocity;
    m.state.ship.forward = {0, 0, 1};
    m.state.ship.up = {0, 1, 0};
    m.state.ship.side = {1, 0, 0};
    m.state.ship.hull = 55;
    m.state.ship.shield = 11;
    return m;
}
}  // namespace

using NetClient_ = NetClientFixture;

TEST_F(NetClient_, HandshakeAnswersTheVersionAndOpensTheCharacters) {
    client.beginConnecting();
    EXPECT_FALSE(client.connected()) << "connected only once the connection is made";
    client.connectionMade();
    EXPECT_EQ(client.stage(), NetStage::Handshaking);
    // Before the version is asked only the server's signals count.
    feed(encode(ServerText{"too early"}));
    EXPECT_TRUE(host.said.empty());

    feed(encodeSignal(ServerMessage::VersionQuery));
    const auto replies = sentOf<VersionReply>(sent());
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_FLOAT_EQ(replies[0].version, 0.35f);
    feed(encodeSignal(ServerMessage::ChooseCharacter));
    EXPECT_EQ(client.stage(), NetStage::Choosing);
    EXPECT_EQ(host.charactersShown, 1);
}

TEST_F(NetClient_, LaunchBuildsTheDescribedSystemAndEntersIt) {
    handshake();
    sent();
    ASSERT_TRUE(client.launch({"Alice", 7, FactionCode::Pirate, 1}));
    std::vector<uint8_t> bytes = client.takeOutgoing();
    // The ship the character flies goes first, so the server places it.
    ASSERT_EQ(bytes.size(), 2 * kNetFrameSize);
    NetFrame choice{};
    std::copy(bytes.begin(), bytes.begin() + kNetFrameSize, choice.begin());
    EXPECT_EQ(decodeShipChoice(choice), ShipChoice{1});
    bytes.erase(bytes.begin(), bytes.begin() + kNetFrameSize);
    EXPECT_EQ(bytes[0], 3);
    EXPECT_EQ(bytes[1], 1);
    EXPECT_EQ(std::count(bytes.begin() + 2, bytes.end(), 0), 248) << "JoinRequest is 3, 1, 0 and zeros";

    // Galaxy frames are answered with the character's faction and extra byte.
    GalaxyData nodes;
    nodes.nodes.push_back({0, 0, 0.06f, 1});
    feed(encode(nodes));
    const auto galaxyReplies = sentOf<GalaxyReply>(sent());
    ASSERT_EQ(galaxyReplies.size(), 1u);
    EXPECT_EQ(galaxyReplies[0].faction, FactionCode::Pirate);
    EXPECT_EQ(galaxyReplies[0].extra, 7);

    // A record of an unknown type is skipped and gets no reply entry.
    ShipRecord unknown = shipRecord(120, 17, {}, false);
    feed(encode(SystemDescription{0, {shipRecord(kAiShip, 2, {0, 300, 100}, true), unknown}}));
    feed(encode(SystemDescription{0, {shipRecord(kOwnShip, 2, {0, 0, 500}, false)}}));
    EXPECT_EQ(host.systemsStarted, 1) << "one empty level per launch";
    const auto replies = sentOf<SystemReply>(sent());
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0].takenId, 0);
    EXPECT_EQ(replies[0].name, "Alice");
    ASSERT_EQ(replies[0].entries.size(), 1u);
    EXPECT_EQ(replies[0].entries[0].serverId, kAiShip);
    EXPECT_EQ(replies[0].entries[0].shipId, kAiShip);
    EXPECT_EQ(replies[0].entries[0].hull, 77);
    EXPECT_EQ(replies[1].takenId, -1) << "the id is taken once";
    EXPECT_EQ(client.playerId(), 0);

    Ship* ai = ship(kAiShip);
    ASSERT_NE(ai, nullptr);
    EXPECT_EQ(ai->aiControlled, 1);
    EXPECT_EQ(ai->isRemote, 1);
    EXPECT_EQ(ai->position, (Vector3{0, 300, 100}));
    EXPECT_EQ(ai->remotePosition, ai->position);
    EXPECT_EQ(ai->shield, 33);
    EXPECT_EQ(client.stage(), NetStage::Joining);

    PlayerJoined own = joinedMessage(0, kOwnShip, "Alice");
    own.sky = 2;
    own.nebulaPuffs = 12;
    own.puffSize = 100;
    own.radiusXZ = 500;
    own.radiusY = 100;
    own.nebulaColour = {0.2f, 0.4f, 0.6f};
    own.sunPosition = {0, 0, -100};
    feed(encode(own));
    EXPECT_EQ(client.stage(), NetStage::Joined);
    ASSERT_EQ(host.ownShips.size(), 1u);
    EXPECT_EQ(host.ownShips[0].first, ship(kOwnShip));
    EXPECT_TRUE(host.ownShips[0].second);
    EXPECT_EQ(ship(kOwnShip)->isRemote, 0);
    EXPECT_TRUE(host.heard("Welcome Player: Alice"));
    EXPECT_EQ(level.skySet, 2);
    ASSERT_EQ(level.nebulae.size(), 1u);
    EXPECT_EQ(level.nebulae[0]->colour, own.nebulaColour);
    EXPECT_EQ(level.sunDirection, (Vector3{0, 0, -1}));

    // A repeat only re-assigns the ship: no second nebula, no second welcome.
    own.sky = 1;
    feed(encode(own));
    EXPECT_EQ(level.nebulae.size(), 1u);
    EXPECT_EQ(level.skySet, 2);
    ASSERT_EQ(host.ownShips.size(), 2u);
    EXPECT_FALSE(host.ownShips[1].second);
}

// A launch docks the own ship at the station with no offset: the client
// puts it in the station's first berth, docked, where the station's bay
// lies beside it.
TEST_F(NetClient_, AShipDockedWithoutAnOffsetSitsInTheCarriersFirstBerth) {
    handshake();
    ASSERT_TRUE(client.launch({"Alice", 0, FactionCode::Service}));
    const ShipRecord station = shipRecord(kAiShip, 8, {0, 0, -1500}, true);
    ShipRecord own = shipRecord(kOwnShip, 2, {0, 0, -1500}, false);
    own.flightState = Attached;
    own.carrier = kAiShip;
    feed(encode(SystemDescription{0, {station}}));
    feed(encode(SystemDescription{0, {own}}));
    Ship* carrier = ship(kAiShip);
    Ship* docked = ship(kOwnShip);
    ASSERT_NE(carrier, nullptr);
    ASSERT_NE(docked, nullptr);
    ASSERT_FALSE(carrier->berths.empty());
    EXPECT_EQ(docked->carrier, carrier);
    EXPECT_EQ(docked->flightState, Attached);
    const Vector3 berth = carrier->berths.front().offset;
    EXPECT_NEAR(length(docked->carrierOffset - (berth + Vector3{0, -5.5f, -5.0f})), 0.0f, 1e-3f);
    EXPECT_NEAR(length(docked->position - carrier->localToWorld(docked->carrierOffset)), 0.0f, 1e-3f);
}

TEST_F(NetClient_, StateGoesOutAboutTenTimesASecond) {
    joinWithBob();
    Ship* own = ship(kOwnShip);
    own->setPosition({1, 2, 3});
    for (int i = 0; i < 2 * NetClient::kStateIntervalTicks; ++i) client.tick(piloting(own));
    const auto pilots = sentOf<PilotState>(sent());
    ASSERT_EQ(pilots.size(), 2u);
    EXPECT_EQ(pilots[0].playerId, 0);
    EXPECT_EQ(pilots[0].ship.position, (Vector3{1, 2, 3}));
    EXPECT_EQ(pilots[0].reportedAiShip, -1);
    EXPECT_EQ(pilots[0].controls[SlotAccelerate], 1);
    EXPECT_EQ(pilots[1].tickCount, pilots[0].tickCount + NetClient::kStateIntervalTicks);

    LocalPlayerState walking;
    walking.position = {4, 5, 6};
    walking.weapon = 2;
    for (int i = 0; i < NetClient::kStateIntervalTicks; ++i) client.tick(walking);
    const auto feet = sentOf<OnFootState>(sent());
    ASSERT_EQ(feet.size(), 1u);
    EXPECT_EQ(feet[0].position, (Vector3{4, 5, 6}));
    EXPECT_EQ(feet[0].weapon, 2);
}

TEST_F(NetClient_, AnAiShipNobodyReportedLatelyRidesAlongInTheState) {
    joinWithBob();
    Ship* ai = ship(kAiShip);
    ASSERT_EQ(ai->aiControlled, 1);
    // Ticks of play: the client, then the level's ship pass choosing the
    // AI ship to report. Returns the AI ship ids the states carried.
    const auto play = [&](int ticks) {
        std::vector<int16_t> reported;
        for (int i = 0; i < ticks; ++i) {
            client.tick(piloting(ship(kOwnShip)));
            for (const PilotState& s : sentOf<PilotState>(sent())) {
                reported.push_back(s.reportedAiShip);
                if (s.reportedAiShip == kAiShip) {
                    EXPECT_EQ(s.aiShip.hull, ai->hull);
                    EXPECT_EQ(s.aiMode, ai->aiMode);
                    EXPECT_EQ(ai->aiQuietTicks, 0) << "reporting restarts its quiet count";
                }
            }
            level.update(false);
        }
        return reported;
    };
    // Described by the server as driven from elsewhere: not reported at
    // once, then in the states that follow; never a player's ship.
    const auto early = play(24);
    EXPECT_TRUE(std::all_of(early.begin(), early.end(), [](int16_t id) { return id == -1; }));
    const auto later = play(24);
    ASSERT_FALSE(later.empty());
    EXPECT_EQ(later.back(), kAiShip);

    // Another client's report of it quiets it here for a while.
    RemotePilotState bob = bobFlies(client.tickCount(), client.tickCount(), {60, 0, 500}, {});
    bob.state.reportedAiShip = kAiShip;
    bob.state.aiShip.position = {0, 300, 120};
    feed(encode(bob));
    EXPECT_EQ(ai->aiQuietTicks, NetClient::kAiQuietAfterState);
    const auto quiet = play(24);
    EXPECT_TRUE(std::all_of(quiet.begin(), quiet.end(), [](int16_t id) { return id == -1; }));
}

TEST_F(NetClient_, AnotherPlayersShipFollowsItsStateCarriedForwardByItsAge) {
    joinWithBob();
    EXPECT_TRUE(host.heard("Bob has entered the game"));
    Ship* bob = client.remoteShip(kBobSlot);
    ASSERT_EQ(bob, ship(kBobShip));
    EXPECT_EQ(bob->isRemote, 1);
    for (int i = 0; i < 10; ++i) client.tick({});
    EXPECT_EQ(bob->pilotName, "Bob");

    // Not older than the local clock: the mirror takes the state as it is,
    // and the local clock follows the server's.
    const Vector3 at{100, 0, 500}, velocity{0, 0, 2};
    feed(encode(bobFlies(900, client.tickCount() + 5, at, velocity)));
    EXPECT_EQ(bob->remotePosition, at);
    EXPECT_EQ(bob->hull, 55);
    EXPECT_EQ(client.tickCount(), 900);

    // Five ticks old: carried five ticks along its velocity (with friction).
    feed(encode(bobFlies(1000, client.tickCount() - 5, at, velocity)));
    EXPECT_GT(bob->remotePosition.z, at.z + 4 * velocity.z * 0.9f);
    EXPECT_LT(bob->remotePosition.z, at.z + 5 * velocity.z + 0.001f);

    // The ship then moves towards its mirror on its own updates.
    const float before = length(bob->position - bob->remotePosition);
    for (int i = 0; i < 20; ++i) bob->update();
    EXPECT_LT(length(bob->position - bob->remotePosition), before);
}

TEST_F(NetClient_, DeparturesTakeThePlayerAndItsShipAway) {
    joinWithBob();
    feed(encode(PlayerLeft{kBobSlot}));
    EXPECT_TRUE(host.heard("Bob left the game."));
    EXPECT_FALSE(client.remote(kBobSlot));
    EXPECT_EQ(client.remoteCount(), 2) << "the count of slots is not lowered";
    ASSERT_NE(ship(kBobShip), nullptr) << "the ship goes with its own message";
    feed(encode(RemoveShip{kBobShip}));
    EXPECT_EQ(ship(kBobShip), nullptr);
    // A state for the empty slot changes nothing, the clock included.
    const int32_t clock = client.tickCount();
    feed(encode(bobFlies(clock + 500, 0, {}, {})));
    EXPECT_EQ(client.tickCount(), clock);
}

TEST_F(NetClient_, ChatGoesOutAndServerTextsShow) {
    joinWithBob();
    client.sendChat("hello there");
    const auto chats = sentOf<ChatText>(sent());
    ASSERT_EQ(chats.size(), 1u);
    EXPECT_EQ(chats[0].text, "hello there");
    // A long line is cut to what a frame holds.
    client.sendChat(std::string(300, 'x'));
    EXPECT_EQ(sentOf<ChatText>(sent())[0].text.size(), kMaxTextBytes - 1);

    feed(encode(ServerText{"Bob: hi"}));
    feed(encode(ServerNotice{"Server going down"}));
    ASSERT_GE(host.said.size(), 2u);
    EXPECT_EQ(host.said[host.said.size() - 2], std::make_pair(std::string("Bob: hi"), false));
    EXPECT_EQ(host.said.back(), std::make_pair(std::string("Server going down"), true));
}

TEST_F(NetClient_, RefusalsAndSilenceEndTheConnectionWithTheirReason) {
    const struct {
        ServerMessage signal;
        NetFailure why;
    } refusals[] = {{ServerMessage::ServerBusy, NetFailure::ServerBusy},
                    {ServerMessage::WrongVersion, NetFailure::WrongVersion}};
    for (const auto& r : refusals) {
        host.ended.clear();
        client.beginConnecting();
        client.connectionMade();
        feed(encodeSignal(r.signal));
        EXPECT_EQ(client.stage(), NetStage::Failed);
        EXPECT_EQ(client.failure(), r.why);
        ASSERT_EQ(host.ended.size(), 1u);
        EXPECT_EQ(host.ended[0], r.why);
        EXPECT_TRUE(client.takeOutgoing().empty());
    }

    // A launch the server never answers times out with a message.
    host.ended.clear();
    handshake();
    ASSERT_TRUE(client.launch({"Alice", 0, FactionCode::Service}));
    for (int i = 0; i < NetClient::kJoinTimeoutTicks - 1; ++i) client.tick({});
    EXPECT_EQ(client.stage(), NetStage::Joining);
    client.tick({});
    EXPECT_EQ(client.failure(), NetFailure::JoinTimeout);
    EXPECT_TRUE(host.heard("The server did not answer the launch"));
    ASSERT_EQ(host.ended.size(), 1u);
}

TEST_F(NetClient_, NoPeerDrivesTheLocalShipOrALoop) {
    joinWithBob();
    Ship* own = ship(kOwnShip);
    Ship* ai = ship(kAiShip);
    Ship* bob = ship(kBobShip);
    own->setPosition({0, 0, 500});
    const Vector3 ownAt = own->position;
    const int ownHull = own->hull;

    // A state relayed under the local player's own slot.
    RemotePilotState self = bobFlies(10, 0, {9, 9, 9}, {});
    self.slot = kOwnSlot;
    feed(encode(self));
    // Another player claiming the local ship as its own.
    PlayerJoined thief = joinedMessage(2, kOwnShip, "Mallory");
    thief.shipNetworkDriven = true;
    feed(encode(thief));
    RemotePilotState thiefFlies = bobFlies(11, 0, {9, 9, 9}, {});
    thiefFlies.slot = 2;
    feed(encode(thiefFlies));
    // Bob reporting the local ship, then his own, as an AI ship.
    RemotePilotState report = bobFlies(12, 0, {60, 0, 500}, {});
    report.state.reportedAiShip = kOwnShip;
    report.state.aiShip.position = {9, 9, 9};
    report.state.aiShip.hull = 1;
    feed(encode(report));
    report.state.reportedAiShip = kBobShip;
    feed(encode(report));
    // The server taking the local ship away.
    feed(encode(RemoveShip{kOwnShip}));

    EXPECT_EQ(ship(kOwnShip), own);
    EXPECT_EQ(own->position, ownAt);
    EXPECT_EQ(own->hull, ownHull);
    EXPECT_EQ(own->isRemote, 0);
    EXPECT_EQ(client.remoteShip(2), nullptr);
    EXPECT_EQ(bob->remotePosition, (Vector3{60, 0, 500}));

    // A real AI ship can be reported; a weapon set the ship lacks is refused.
    report.state.reportedAiShip = kAiShip;
    report.state.aiShip.position = {7, 7, 7};
    report.state.aiShip.hull = 42;
    report.state.aiShip.currentWeaponSet = -5;
    feed(encode(report));
    EXPECT_EQ(ai->remotePosition, (Vector3{7, 7, 7}));
    EXPECT_EQ(ai->hull, 42);
    EXPECT_GE(ai->currentWeaponSet, 0);

    // Ages from the far past or the far future run no long loop.
    const auto start = std::chrono::steady_clock::now();
    feed(encode(bobFlies(INT_MAX, INT_MIN, {1, 1, 1}, {1, 0, 0})));
    feed(encode(bobFlies(0, INT_MAX, {1, 1, 1}, {1, 0, 0})));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_TRUE(std::isfinite(bob->remotePosition.x));
}

TEST_F(NetClient_, FramesThatDoNotDecodeChangeNothing) {
    joinWithBob();
    const size_t ships = level.ships.size();
    const auto said = host.said.size();
    std::vector<NetFrame> hostile;
    NetFrame f = encode(PlayersAboard{{1}});
    f[1] = 0xFF, f[2] = 0xFF, f[3] = 0xFF, f[4] = 0x7F;  // two billion slots
    hostile.push_back(f);
    f = encode(joinedMessage(3, kBobShip, "Eve"));
    f[118] = 0xFF, f[119] = 0xFF;  // a name longer than the frame
    hostile.push_back(f);
    f = encode(SystemDescription{0, {shipRecord(300, 2, {}, true)}});
    f[1] = 200;  // two hundred records in a frame of room for two
    hostile.push_back(f);
    f = encode(bobFlies(1, 0, {}, {}));
    f[5] = 16;  // slot 16
    hostile.push_back(f);
    f = encode(PlayerJoined{});
    f[13] = 0xFF, f[14] = 0xFF, f[15] = 0xFF, f[16] = 0x7F;  // a nebula of two billion puffs
    hostile.push_back(f);
    hostile.push_back(NetFrame{200});  // a type nobody sends
    for (const NetFrame& h : hostile) feed(h);
    EXPECT_EQ(level.ships.size(), ships);
    EXPECT_EQ(host.said.size(), said);
    EXPECT_EQ(client.stage(), NetStage::Joined);
    EXPECT_TRUE(client.takeOutgoing().empty());

    // The server removing a ship while the system is still described is ignored.
    client.launch({"Alice", 0, FactionCode::Service});
    feed(encode(RemoveShip{kAiShip}));
    EXPECT_NE(ship(kAiShip), nullptr);
}

TEST_F(NetClient_, FramesArriveWholeHoweverTheBytesAreCut) {
    handshake();
    sent();
    client.launch({"Alice", 0, FactionCode::Service});
    std::vector<uint8_t> bytes;
    for (const NetFrame& f : {encode(SystemDescription{0, {shipRecord(kOwnShip, 2, {}, false)}}),
                              encode(joinedMessage(0, kOwnShip, "Alice")), encode(ServerText{"one"})})
        bytes.insert(bytes.end(), f.begin(), f.end());
    // One byte, then pieces of 248 and 249, then the rest at once.
    client.receiveBytes(std::span(bytes).first(1));
    client.receiveBytes(std::span(bytes).subspan(1, 248));
    EXPECT_EQ(ship(kOwnShip), nullptr) << "nothing before the first frame is whole";
    client.receiveBytes(std::span(bytes).subspan(249, 249));
    EXPECT_NE(ship(kOwnShip), nullptr);
    EXPECT_EQ(client.stage(), NetStage::Joining);
    client.receiveBytes(std::span(bytes).subspan(498));
    EXPECT_EQ(client.stage(), NetStage::Joined);
    EXPECT_TRUE(host.heard("one"));
}
