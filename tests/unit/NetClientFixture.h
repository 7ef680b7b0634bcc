#pragma once
// A multiplayer client with a real level in the built game folder (the
// server's ship types are the shipped ship files) and a recording host in
// place of the game, fed with frames as the server builds them.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "InGameFolder.h"
#include "support/NetRigs.h"
#include "net/DecodeAny.h"
#include "netplay/NetClient.h"
#include "space/Ship.h"
#include "space/SolarSystem.h"

// The frames in a run of bytes the client queued, decoded as the server would.
inline std::vector<AnyClientMessage> decodeSent(const std::vector<uint8_t>& bytes) {
    std::vector<AnyClientMessage> out;
    EXPECT_EQ(bytes.size() % kNetFrameSize, 0u);
    for (size_t at = 0; at + kNetFrameSize <= bytes.size(); at += kNetFrameSize) {
        NetFrame f;
        std::copy_n(bytes.begin() + static_cast<long>(at), kNetFrameSize, f.begin());
        const auto m = decodeClientMessage(f);
        EXPECT_TRUE(m) << "frame of type " << int(f[0]) << " does not decode";
        if (m) out.push_back(*m);
    }
    return out;
}

template <typename T>
std::vector<T> sentOf(const std::vector<AnyClientMessage>& messages) {
    std::vector<T> out;
    for (const auto& m : messages)
        if (const T* t = std::get_if<T>(&m)) out.push_back(*t);
    return out;
}

// A ship record as the server sends it: armour given, in free flight.
inline ShipRecord shipRecord(int16_t id, uint8_t type, Vector3 at, bool networkAi) {
    ShipRecord r;
    r.shipId = id;
    r.shipType = type;
    r.position = at;
    r.networkAi = networkAi;
    r.hull = 77;
    r.shield = 33;
    return r;
}

inline PlayerJoined joinedMessage(int32_t slot, int16_t shipId, const std::string& name) {
    PlayerJoined m;
    m.playerId = slot;
    m.shipId = shipId;
    m.hasShip = true;
    m.name = name;
    return m;
}

class NetClientFixture : public ::testing::Test {
protected:
    static constexpr int16_t kOwnShip = 100, kAiShip = 132, kBobShip = 164;
    static constexpr int kOwnSlot = 0, kBobSlot = 1;

    void feed(const NetFrame& f) { client.receiveBytes(f); }
    std::vector<AnyClientMessage> sent() { return decodeSent(client.takeOutgoing()); }

    void handshake() {
        client.beginConnecting();
        client.connectionMade();
        feed(encodeSignal(ServerMessage::VersionQuery));
        feed(encodeSignal(ServerMessage::ChooseCharacter));
    }

    // Launched and in a system with the own ship, one AI ship and Bob's.
    void joinWithBob() {
        handshake();
        ASSERT_TRUE(client.launch({"Alice", 2, FactionCode::Service}));
        feed(encode(SystemDescription{kOwnSlot, {shipRecord(kAiShip, 2, {0, 300, 100}, true),
                                                 shipRecord(kBobShip, 2, {60, 0, 500}, false)}}));
        feed(encode(SystemDescription{kOwnSlot, {shipRecord(kOwnShip, 2, {0, 0, 500}, false)}}));
        feed(encode(joinedMessage(kOwnSlot, kOwnShip, "Alice")));
        PlayerJoined bob = joinedMessage(kBobSlot, kBobShip, "Bob");
        bob.shipNetworkDriven = true;
        feed(encode(bob));
        ASSERT_EQ(client.stage(), NetStage::Joined);
        sent();
    }

    Ship* ship(int16_t id) const { return level.findShip(id); }

    InGameFolder inGame;
    SolarSystem level;
    RecordingHost host;
    NetClient client{level, host};
};
