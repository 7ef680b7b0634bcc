// The 250-byte messages: every type survives encode and decode, the bytes
// land where the layouts put them, and hostile frames are refused.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "net/DecodeAny.h"
#include "net/FrameFields.h"

namespace {
// Every field gets a value other than its default, so a decoder that dropped or zeroed any one of
// them would fail the equality check; the seed lets two ships in one message differ, and the 1e6f
// depth and the -3 shield cover large and negative values.
ShipState sampleShip(float seed) {
    ShipState s;
    s.position = {seed, -2.5f, 1e6f};
    s.velocity = {0.5f, 0.25f, -7.0f};
    s.angularVelocity = {0.01f, -0.02f, 0.03f};
    s.forward = {0, 0, 1};
    s.up = {0, 1, 0};
    s.side = {1, 0, 0};
    s.hull = 87;
    s.shield = -3;
    s.currentWeaponSet = 2;
    s.target = 1234;
    s.lockCounter = 40;
    s.charge = 0.75f;
    return s;
}

// The own ship and the AI ship get different seeds (10 and -20), so swapping the two blocks would
// change the value; reportedAiShip is 200 rather than -1, so the decoder reads the AI block
// instead of skipping it.
PilotState samplePilot() {
    PilotState m;
    m.playerId = 3;
    m.tickCount = 123456;
    m.ship = sampleShip(10.0f);
    m.aimOffset = {1, 2, 3};
    m.reportedAiShip = 200;
    m.aiShip = sampleShip(-20.0f);
    m.aiMode = 4;
    m.aiTimer = -9;
    m.rollDirection = -1;
    m.rollTicks = 15;
    // The flags alternate 0, 1, 0, 1, so an array shifted by one place decodes to a different
    // value.
    for (size_t i = 0; i < kControlFlagCount; ++i) m.controls[i] = static_cast<uint8_t>(i % 2);
    return m;
}

// The negative tick and the single set flag at index 12 check that signed ticks and an isolated
// control bit survive.
OnFootState sampleOnFoot() {
    OnFootState m;
    m.playerId = 2;
    m.tickCount = -5;
    m.position = {1, 2, 3};
    m.velocity = {-1, 0, 0.5f};
    m.yaw = 1.57f;
    m.pitch = -0.2f;
    m.weapon = 3;
    m.ammo = 42.0f;
    m.controls[12] = 1;
    return m;
}

PlayerJoined sampleJoined() {
    PlayerJoined m;
    m.playerId = 15;
    m.kills = 7;
    m.shipId = 300;
    m.hasShip = true;
    m.nebulaPuffs = 60;
    m.puffSize = 900;
    m.radiusXZ = 6000;
    m.radiusY = 1500;
    m.nebulaColour = {0.7f, 0.3f, 0.3f};
    m.nebulaPosition = {2000, 0, -12000};
    m.sunPosition = {4000, 1500, -20000};
    m.planets[0] = {0, {-6000, -800, -9000}, 0.0005f};
    m.planets[1] = {8, {9000, 1200, -15000}, 0.0003f};
    m.useSun = 1;
    m.sky = 2;
    m.galaxyNode = 4;
    m.shipNetworkDriven = true;
    m.name = "Ilsa Varn";
    return m;
}

// Record b starts as a copy of a, so it shares a's hull, shield and networkAi, then names a as its
// carrier (100). The hostile cases below patch the record count at offset 1 and the leading value
// 5 at offset 5.
SystemDescription sampleSystem() {
    ShipRecord a;
    a.shipId = 100;
    a.shipType = 8;
    a.allegiance = -1;
    a.position = {0, 0, -1500};
    a.networkAi = true;
    a.hull = 20000;
    a.shield = 5000;
    ShipRecord b = a;
    b.shipId = 132;
    b.shipType = 2;
    b.allegiance = 3;
    b.flightState = 2;
    b.dockSide = -1;
    b.carrierOffset = {0.5f, 0, 0};
    b.carrier = 100;
    b.rotForce = {0.1f, 0.2f, 0.3f};
    return {5, {a, b}};
}

// Encodes, decodes, and checks both the value and the re-encoded bytes.
template <typename Message, typename Decode>
testing::AssertionResult roundTrips(const Message& m, Decode decode) {
    // Encoding and decoding go through the real codec; decode is passed in so one helper serves
    // every message type.
    const NetFrame frame = encode(m);
    const auto back = decode(frame);
    if (!back) return testing::AssertionFailure() << "refused its own encoding";
    if (!(*back == m)) return testing::AssertionFailure() << "decoded to a different value";
    // Comparing whole frames also catches bytes that differ after a trip through the decoder, even
    // when the decoded value compares equal.
    if (encode(*back) != frame) return testing::AssertionFailure() << "re-encoding changed the bytes";
    return testing::AssertionSuccess();
}

// The name is kept next to a deferred check so the loop below can report which message failed.
struct RoundTripCase {
    const char* name;
    std::function<testing::AssertionResult()> check;
};
}  // namespace

TEST(NetCodec, EveryMessageRoundTrips) {
    // The slot value 4 here is the field the hostile cases patch at offset 5 with 16 or -1.
    RemotePilotState relayedPilot{9000, 4, samplePilot()};
    relayedPilot.state.playerId = 0;  // the relay carries the slot instead
    RemoteOnFootState relayedFoot{9001, 15, sampleOnFoot()};
    relayedFoot.state.playerId = 0;
    // The flag decides which list a frame carries: false sends nodes and true sends links, so each
    // sample leaves the other list empty.
    const GalaxyData nodes{false, {{0, 0, 0.06f, 1}, {2.5f, 1.2f, 0.05f, 2}}, {}};
    const GalaxyData links{true, {}, {{0, 1}, {1, 5}}};
    const SeatChange seat{2, 150, true, {1, 2, 3}, 0.5f, -0.5f, {10, 20, 30}, {0, 0, -1}};
    const DockState dock{1, 2, 100, -1, {0.5f, 0, 0}};

    // Lambdas that use the locals above capture by reference; the rest build their message inside
    // the call.
    const RoundTripCase cases[] = {
        {"ChatText", [] { return roundTrips(ChatText{"hello there"}, decodeChatText); }},
        {"JoinRequest", [] { return roundTrips(JoinRequest{}, decodeJoinRequest); }},
        {"VersionReply", [] { return roundTrips(VersionReply{0.35f}, decodeVersionReply); }},
        {"TravelRequest", [] { return roundTrips(TravelRequest{5}, decodeTravelRequest); }},
        {"ShipChoice", [] { return roundTrips(ShipChoice{1}, decodeShipChoice); }},
        {"PilotState", [] { return roundTrips(samplePilot(), decodePilotState); }},
        {"OnFootState", [] { return roundTrips(sampleOnFoot(), decodeOnFootState); }},
        {"GalaxyReply", [] { return roundTrips(GalaxyReply{7, FactionCode::Pirate}, decodeGalaxyReply); }},
        {"SystemReply",
         [] {
             return roundTrips(SystemReply{3, {{100, 100, 2, 20000, 5000}, {132, 140, 0, 100, 60}}, "Ilsa"},
                               decodeSystemReply);
         }},
        {"SystemReply no id", [] { return roundTrips(SystemReply{-1, {{100, 101, 0, 1, 2}}, ""}, decodeSystemReply); }},
        {"DockState", [&] { return roundTrips(dock, decodeDockState); }},
        {"DockState undock", [] { return roundTrips(DockState{1, 0, -1, 0, {}}, decodeDockState); }},
        {"ShipKilled", [] { return roundTrips(ShipKilled{132, -1}, decodeShipKilled); }},
        {"OnFootKilled", [] { return roundTrips(OnFootKilled{2, 9}, decodeOnFootKilled); }},
        {"BoardShip", [] { return roundTrips(BoardShip{164}, decodeBoardShip); }},
        {"SeatChange", [&] { return roundTrips(seat, decodeSeatChange); }},
        {"ServerText", [] { return roundTrips(ServerText{"Ilsa: hello"}, decodeServerText); }},
        {"ServerNotice", [] { return roundTrips(ServerNotice{"The gate opens"}, decodeServerNotice); }},
        {"RemotePilotState", [&] { return roundTrips(relayedPilot, decodeRemotePilotState); }},
        {"RemoteOnFootState", [&] { return roundTrips(relayedFoot, decodeRemoteOnFootState); }},
        {"GalaxyData nodes", [&] { return roundTrips(nodes, decodeGalaxyData); }},
        {"GalaxyData links", [&] { return roundTrips(links, decodeGalaxyData); }},
        {"SystemDescription", [] { return roundTrips(sampleSystem(), decodeSystemDescription); }},
        {"RemoveShip", [] { return roundTrips(RemoveShip{132}, decodeRemoveShip); }},
        {"RemoteDockState", [&] { return roundTrips(RemoteDockState{dock}, decodeRemoteDockState); }},
        {"ShipRespawn", [] { return roundTrips(ShipRespawn{132, 100}, decodeShipRespawn); }},
        {"PlayerJoined", [] { return roundTrips(sampleJoined(), decodePlayerJoined); }},
        {"PlayerLeft", [] { return roundTrips(PlayerLeft{12}, decodePlayerLeft); }},
        {"PlayersAboard", [] { return roundTrips(PlayersAboard{{0, 5, 15}}, decodePlayersAboard); }},
        {"PlayerAboard", [] { return roundTrips(PlayerAboard{6}, decodePlayerAboard); }},
        {"PlayerBoards", [] { return roundTrips(PlayerBoards{6, 164}, decodePlayerBoards); }},
        {"RemoteSeatChange", [&] { return roundTrips(RemoteSeatChange{seat}, decodeRemoteSeatChange); }},
    };
    // Each check runs on its own, so one failure does not hide the others, and the streamed name
    // labels the failure.
    for (const RoundTripCase& c : cases) EXPECT_TRUE(c.check()) << c.name;

    // These messages carry only a type number, so they go through encodeSignal and come back as
    // Signal alternatives.
    for (ServerMessage signal : {ServerMessage::ChooseCharacter, ServerMessage::VersionQuery,
                                 ServerMessage::SystemChange, ServerMessage::WrongVersion, ServerMessage::ServerBusy}) {
        const auto any = decodeServerMessage(encodeSignal(signal));
        ASSERT_TRUE(any);
        // std::get throws if the variant holds anything but a Signal, and gtest reports that as a
        // failure.
        EXPECT_EQ(std::get<Signal>(*any).type, signal);
    }
    // 53 is the same message as 54.
    const auto alt = decodeServerMessage(encodeOnFootKilledNotice({1, 2}, ServerMessage::OnFootKilledAlt));
    // The alternate type decodes to a plain OnFootKilled equal to {1, 2}, so the value keeps no
    // trace of which number was sent.
    ASSERT_TRUE(alt);
    EXPECT_EQ(std::get<OnFootKilled>(*alt), (OnFootKilled{1, 2}));
}

// Numbers that mean different messages in the two directions are read by
// the decoder of the direction.
TEST(NetCodec, ReusedTypeNumbersDecodeByDirection) {
    const NetFrame onFoot = encode(sampleOnFoot());  // 20 from a client
    const auto asClient = decodeClientMessage(onFoot);
    ASSERT_TRUE(asClient);
    EXPECT_TRUE(std::holds_alternative<OnFootState>(*asClient));
    const NetFrame relayed = encode(RemotePilotState{1, 2, {}});  // 20 from the server
    const auto asServer = decodeServerMessage(relayed);
    ASSERT_TRUE(asServer);
    EXPECT_TRUE(std::holds_alternative<RemotePilotState>(*asServer));
    // Type 99 with every other byte zero is known in neither direction, so both decoders must
    // return empty.
    NetFrame unknown{};
    unknown[0] = 99;
    EXPECT_FALSE(decodeClientMessage(unknown));
    EXPECT_FALSE(decodeServerMessage(unknown));
}

TEST(NetCodec, BytesLandWhereTheLayoutsPutThem) {
    NetFrame join{};
    // A join request is type 3 in byte 0 and 1 in byte 1, with all remaining bytes zero.
    join[0] = 3;
    join[1] = 1;
    EXPECT_EQ(encode(JoinRequest{}), join);

    // A long chat line is cut to 248 bytes with a 0 in the frame's last byte.
    const NetFrame chat = encode(ChatText{std::string(300, 'x')});
    // The 248 counted bytes end with the 0 at offset 249, the frame's last byte, so the decoded
    // text keeps 247 characters, the last of them at offset 248.
    EXPECT_EQ(chat[1], 248);
    EXPECT_EQ(chat[248], 'x');
    EXPECT_EQ(chat[249], 0);
    EXPECT_EQ(decodeChatText(chat)->text, std::string(247, 'x'));

    // Ids of none go out as a 32-bit -1, so the two bytes after them are 0xFF.
    PilotState plain;
    plain.ship.target = -1;
    plain.reportedAiShip = -1;
    const NetFrame pilot = encode(plain);
    // Each offset must hold four 0xFF bytes, the little-endian two's-complement form of a 32-bit
    // -1.
    for (size_t at : {9 + 84, 117})
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(pilot[at + i], 0xFF) << at + i;
    // Little-endian: the tick 0x01020304 at offset 5.
    plain.tickCount = 0x01020304;
    const NetFrame ticked = encode(plain);
    // The low byte 0x04 sits at offset 5 and the high byte 0x01 at offset 8, so the tick spans
    // offsets 5 to 8.
    EXPECT_EQ(ticked[5], 0x04);
    EXPECT_EQ(ticked[8], 0x01);

    // The relay moves every field from the sender's tick on by four bytes.
    const PilotState sent = samplePilot();
    const NetFrame own = encode(sent);
    const NetFrame relay = encode(RemotePilotState{77, 4, sent});
    // Offsets 5 to 245 of the client frame (241 bytes) must equal offsets 9 to 249 of the relay.
    // 245 + 4 = 249 is the relay's last byte, so nothing past offset 245 of the client frame can
    // be relayed.
    EXPECT_TRUE(std::equal(own.begin() + 5, own.begin() + 246, relay.begin() + 9));
    const NetFrame foot = encode(sampleOnFoot());
    const NetFrame footRelay = encode(RemoteOnFootState{77, 4, sampleOnFoot()});
    // The on-foot state is shorter: offsets 5 to 61 (57 bytes) reappear at 9 to 65.
    EXPECT_TRUE(std::equal(foot.begin() + 5, foot.begin() + 62, footRelay.begin() + 9));

    // The version reply echoes the query.
    NetFrame query = encodeSignal(ServerMessage::VersionQuery);
    query[100] = 0xAB;
    // The reply is built from the query frame, so the marker at offset 100 survives while byte 0
    // becomes type 4; the empty second argument still decodes to version 0.35.
    const NetFrame reply = encodeVersionReply(query, {});
    EXPECT_EQ(reply[0], 4);
    EXPECT_EQ(reply[100], 0xAB);
    EXPECT_FLOAT_EQ(decodeVersionReply(reply)->version, 0.35f);
}

TEST(NetCodec, HostileFramesAreRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Hostile {
        const char* name;
        bool fromServer;  // read with the decoder of its direction
        std::function<NetFrame()> make;
    };
    // Takes the frame by value, overwrites one 32-bit field and returns the copy, so a case can
    // forge a count, length or slot that encode would never write.
    auto patched = [](NetFrame f, size_t at, int32_t value) {
        putInt32(f, at, value);
        return f;
    };
    // The cases cover text lengths past the 250 bytes, counts above their limits, slots of 16 or
    // below zero, non-finite floats, and enum or flag bytes outside their range.
    const Hostile cases[] = {
        {"text length past the frame", true, [] { NetFrame f = encode(ServerText{"hi"}); f[1] = 249; return f; }},
        {"chat length past the frame", false, [] { NetFrame f = encode(ChatText{"hi"}); f[1] = 255; return f; }},
        {"three ship records", true, [&] { return patched(encode(sampleSystem()), 1, 3); }},
        {"negative ship records", true, [&] { return patched(encode(sampleSystem()), 1, -1); }},
        {"offered id 16", true, [&] { return patched(encode(sampleSystem()), 5, 16); }},
        {"19 galaxy nodes", true, [&] { return patched(encode(GalaxyData{}), 1, 19); }},
        {"31 galaxy links", true, [&] { return patched(encode(GalaxyData{true, {}, {}}), 1, 31); }},
        {"negative link index", true, [] { return encode(GalaxyData{true, {}, {{0, -4}}}); }},
        {"61 players aboard", true, [&] { return patched(encode(PlayersAboard{}), 1, 61); }},
        {"aboard slot 16", true, [] { return encode(PlayersAboard{{1, 16}}); }},
        {"name length past the frame", true, [&] { return patched(encode(sampleJoined()), 118, 129); }},
        {"name length zero", true, [&] { return patched(encode(sampleJoined()), 118, 0); }},
        {"joined slot 16", true, [&] { return patched(encode(sampleJoined()), 1, 16); }},
        {"huge nebula", true, [&] { return patched(encode(sampleJoined()), 13, 2000000000); }},
        {"12 reply entries", false, [&] { return patched(encode(SystemReply{}), 13, 12); }},
        {"reply name past the frame", false,
         [&] {
             // With eleven entries and the name "a", the patch writes 10 at offset 17 + 220 = 237,
             // a name length that cannot fit in what remains of the frame.
             SystemReply r{0, std::vector<SystemReplyEntry>(11), "a"};
             return patched(encode(r), 17 + 220, 10);
         }},
        {"relayed slot 16", true, [&] { return patched(encode(RemotePilotState{}), 5, 16); }},
        {"relayed slot -1", true, [&] { return patched(encode(RemoteOnFootState{}), 5, -1); }},
        {"NaN ship position", false,
         [&] {
             PilotState p = samplePilot();
             p.ship.position.x = nan;
             return encode(p);
         }},
        {"infinite AI charge", false,
         [&] {
             PilotState p = samplePilot();
             p.aiShip.charge = -inf;
             return encode(p);
         }},
        {"NaN yaw on foot", false,
         [&] {
             OnFootState p = sampleOnFoot();
             p.yaw = nan;
             return encode(p);
         }},
        {"NaN version", false, [&] { return encode(VersionReply{nan}); }},
        {"NaN node size", true, [&] { return encode(GalaxyData{false, {{0, 0, nan, 1}}, {}}); }},
        {"player left not a number", true, [] { NetFrame f = encode(PlayerLeft{1}); f[2] = 'x'; return f; }},
        {"player left slot 16", true, [] { return encode(PlayerLeft{16}); }},
        {"negative travel node", false, [] { return encode(TravelRequest{-1}); }},
        {"faction 4", false, [] { return encode(GalaxyReply{0, static_cast<FactionCode>(4)}); }},
        {"seated 2", false, [] { NetFrame f = encode(SeatChange{}); f[9] = 2; return f; }},
    };
    // A case must be refused by the decoder of its own direction, since the same type number can
    // mean another message in the other direction.
    for (const Hostile& c : cases) {
        const NetFrame f = c.make();
        // Only has_value is checked, so each case passes as long as the decoder returns empty; how
        // it detected the problem is not tested.
        EXPECT_FALSE(c.fromServer ? decodeServerMessage(f).has_value() : decodeClientMessage(f).has_value()) << c.name;
    }
}

// The AI ship block is only read when a ship is named, so what a sender left
// in it then does not matter.
TEST(NetCodec, UnnamedAiBlockIsIgnored) {
    PilotState p = samplePilot();
    // With -1 as the reported AI ship, the sender names no AI ship, and the block after that id is
    // not read.
    p.reportedAiShip = -1;
    NetFrame f = encode(p);
    // Offset 121 is four bytes past offset 117, one of the -1 ids checked in the layout test. A
    // NaN there would be refused if the block were read, as the "infinite AI charge" case shows.
    putFloat(f, 121, std::numeric_limits<float>::quiet_NaN());
    const auto back = decodePilotState(f);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->reportedAiShip, -1);
    // The decoded AI ship is a default ShipState rather than the sample's values, so the unnamed
    // block's contents are dropped rather than copied.
    EXPECT_EQ(back->aiShip, ShipState{});
}
