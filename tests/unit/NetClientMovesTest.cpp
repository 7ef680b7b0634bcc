// Other players moving between ships, seats and berths, and flying on the
// flags of their states, as frames from the server make this client show
// them; and the local player's own moves as this client tells the server.
#include <gtest/gtest.h>

#include "NetClientFixture.h"
#include "space/Laser.h"
#include "space/Missile.h"

namespace {
RemoteSeatChange bobSeat(int16_t shipId, bool seated) {
    RemoteSeatChange m;
    m.seat.playerId = 1;
    m.seat.shipId = shipId;
    m.seat.seated = seated;
    m.seat.eye = {3, 4.5f, -2};
    m.seat.yaw = 0.5f;
    m.seat.pitch = -0.25f;
    m.seat.shipPosition = {70, 0, 520};
    m.seat.shipVelocity = {0, 0, 1};
    return m;
}

// Where each laser's ring of bolts stands: a shot moves it on.
std::vector<int> boltRings(Ship& ship) {
    std::vector<int> rings;
    for (const LaserWeapon& laser : lasersOf(ship)) rings.push_back(laser.nextBolt);
    return rings;
}

int missilesInFlight(const Ship& ship) {
    int n = 0;
    for (const auto& missile : ship.missiles) n += missileIdle(*missile) ? 0 : 1;
    return n;
}
}  // namespace

class NetClientMoves : public NetClientFixture {
protected:
    // Bob's state as the server relays it, holding the given flags.
    void bobHolds(std::initializer_list<int> slots) {
        Ship* bob = ship(kBobShip);
        RemotePilotState m;
        m.serverTick = client.tickCount();
        m.slot = kBobSlot;
        m.state.tickCount = client.tickCount();
        m.state.ship.position = bob->position;
        m.state.ship.forward = bob->forward;
        m.state.ship.up = bob->up;
        m.state.ship.side = bob->side;
        m.state.ship.hull = bob->hull;
        m.state.ship.shield = bob->shield;
        m.state.ship.target = -1;
        m.state.ship.charge = LaserWeapon::kStartCharge;  // the sender's guns are charged
        for (int slot : slots) m.state.controls[static_cast<size_t>(slot)] = 1;
        feed(encode(m));
    }
    // One game tick as the game runs it: the client first, then the ships.
    void tickGame() {
        client.tick({});
        for (const auto& s : level.ships) s->update();
    }
    // Game ticks on which the ship fired its lasers.
    int ticksFiring(Ship& ship, int ticks) {
        int firing = 0;
        for (int i = 0; i < ticks; ++i) {
            const std::vector<int> before = boltRings(ship);
            tickGame();
            firing += boltRings(ship) != before ? 1 : 0;
        }
        return firing;
    }
};

TEST_F(NetClientMoves, AnotherPlayerWalksInAndOutOfTheLocalShipAndTakesSeats) {
    joinWithBob();
    const RemotePlayer& bob = *client.remote(kBobSlot);

    // Bob leaves his seat and walks into the local player's ship.
    feed(encode(bobSeat(kBobShip, false)));
    EXPECT_EQ(bob.activity, OnFoot);
    EXPECT_EQ(ship(kBobShip)->isRemote, 0) << "an empty seat leaves the ship to local physics";
    EXPECT_EQ(ship(kBobShip)->remotePosition, (Vector3{70, 0, 520}));
    feed(encode(PlayerAboard{kBobSlot}));
    EXPECT_TRUE(bob.aboard);
    EXPECT_EQ(client.remoteShip(kBobSlot), ship(kOwnShip));
    EXPECT_EQ(ship(kOwnShip)->isRemote, 0);
    EXPECT_EQ(ship(kOwnShip)->pilotName, "") << "the local ship is never named for a visitor";
    client.tick({});
    EXPECT_EQ(ship(kOwnShip)->pilotName, "");

    // He goes back to his own ship: gone from the interior.
    feed(encode(PlayerBoards{kBobSlot, kBobShip}));
    EXPECT_FALSE(bob.aboard);
    EXPECT_EQ(client.remoteShip(kBobSlot), ship(kBobShip));

    // And sits down at its controls: his ship is driven by his states again.
    feed(encode(bobSeat(kBobShip, true)));
    EXPECT_EQ(bob.activity, Piloting);
    EXPECT_EQ(bob.body.position, (Vector3{3, 4.5f, -2}));
    EXPECT_FLOAT_EQ(bob.body.yaw, 0.5f);
    EXPECT_EQ(ship(kBobShip)->isRemote, 1);

    // A list of those aboard, as a player boarding finds them.
    feed(encode(PlayersAboard{{kBobSlot}}));
    EXPECT_TRUE(bob.aboard);
    feed(encode(PlayerLeft{kBobSlot}));
    EXPECT_FALSE(client.remote(kBobSlot));
}

TEST_F(NetClientMoves, MovesNamingTheLocalShipOrNothingChangeNoShip) {
    joinWithBob();
    const RemotePlayer& bob = *client.remote(kBobSlot);
    // Slots that are empty or the own change nothing.
    RemoteSeatChange stray = bobSeat(kBobShip, true);
    stray.seat.shipPosition = {1, 1, 1};
    for (int32_t slot : {7, kOwnSlot}) {
        stray.seat.playerId = slot;
        feed(encode(stray));
    }
    EXPECT_EQ(ship(kBobShip)->remotePosition, (Vector3{60, 0, 500}));
    feed(encode(PlayerBoards{kOwnSlot, kBobShip}));
    feed(encode(PlayerBoards{7, kBobShip}));
    feed(encode(PlayerAboard{kOwnSlot}));
    feed(encode(PlayersAboard{{7, 15, kOwnSlot}}));
    EXPECT_FALSE(client.remote(7));
    EXPECT_FALSE(bob.aboard);

    // A seat taken "in" the local ship neither hands it to Bob nor makes
    // it follow a mirror.
    feed(encode(bobSeat(kOwnShip, true)));
    EXPECT_EQ(ship(kOwnShip)->isRemote, 0);
    EXPECT_EQ(client.remoteShip(kBobSlot), ship(kBobShip));
    // A ship the level does not have leaves Bob without one.
    feed(encode(PlayerBoards{kBobSlot, 9999}));
    EXPECT_EQ(client.remoteShip(kBobSlot), nullptr);
}

TEST_F(NetClientMoves, AnotherPlayersShipDocksAndLetsGo) {
    joinWithBob();
    constexpr int16_t kStation = 196;
    feed(encode(SystemDescription{-1, {shipRecord(kStation, 1, {0, 0, 900}, false)}}));
    Ship* station = ship(kStation);
    ASSERT_NE(station, nullptr);
    Ship* bob = ship(kBobShip);

    RemoteDockState dock;
    dock.dock.playerId = kBobSlot;
    dock.dock.flightState = DockingApproach;
    dock.dock.carrier = kStation;
    dock.dock.dockSide = 0;
    dock.dock.carrierOffset = {0, -5, 20};
    feed(encode(dock));
    EXPECT_EQ(bob->flightState, DockingApproach);
    EXPECT_EQ(bob->carrier, station);
    EXPECT_EQ(bob->targetPosition, station->localToWorld({0, -5, 20}));
    // A second docking while it is not in free flight is stale: the ship
    // keeps its berth rather than being toggled off it.
    dock.dock.carrierOffset = {0, -5, 40};
    feed(encode(dock));
    EXPECT_EQ(bob->flightState, DockingApproach);
    EXPECT_EQ(bob->carrierOffset, (Vector3{0, -5, 20}));

    dock.dock.flightState = 0;
    feed(encode(dock));
    EXPECT_EQ(bob->flightState, FreeFlight);
    EXPECT_EQ(bob->carrier, nullptr);

    // Nobody docks the local ship, nor a ship into itself.
    dock.dock.flightState = DockingApproach;
    dock.dock.playerId = kOwnSlot;
    feed(encode(dock));
    EXPECT_EQ(ship(kOwnShip)->flightState, FreeFlight);
    dock.dock.playerId = kBobSlot;
    dock.dock.carrier = kBobShip;
    feed(encode(dock));
    EXPECT_EQ(bob->flightState, FreeFlight);
}

TEST_F(NetClientMoves, AnotherPilotsHeldFireShootsItsLasersAndMissiles) {
    joinWithBob();
    Ship* bob = ship(kBobShip);
    ASSERT_FALSE(lasersOf(*bob).empty());
    ASSERT_FALSE(bob->missiles.empty());
    ASSERT_GT(bob->missilesLeft, 0);

    // Held fire shoots at the gun's rate on the ticks between states, until
    // a state lets go.
    bobHolds({SlotFireLaser});
    EXPECT_GE(ticksFiring(*bob, 12), 2);
    bobHolds({});
    EXPECT_EQ(ticksFiring(*bob, 12), 0);

    const int missilesBefore = bob->missilesLeft;
    bobHolds({SlotFireMissile});
    tickGame();
    EXPECT_EQ(missilesInFlight(*bob), 1);
    EXPECT_EQ(bob->missilesLeft, missilesBefore - 1);

    // Nothing fires from the local ship, whatever Bob holds.
    bobHolds({SlotFireLaser});
    EXPECT_EQ(ticksFiring(*ship(kOwnShip), 4), 0);
}

TEST_F(NetClientMoves, TheLocalPlayersBoardingAndSeatsAreToldToTheServer) {
    joinWithBob();
    feed(encode(PlayerAboard{kBobSlot}));
    LocalPlayerState local;
    local.ship = ship(kOwnShip);
    local.piloting = true;
    // The join already put the player in its pilot seat: nothing to tell.
    client.tick(local);
    const auto first = sent();
    EXPECT_TRUE(sentOf<BoardShip>(first).empty());
    EXPECT_TRUE(sentOf<SeatChange>(first).empty());

    // Leaving the pilot seat.
    local.piloting = false;
    local.eye = {1, 2, 3};
    local.viewYaw = 0.75f;
    client.tick(local);
    const auto seats = sentOf<SeatChange>(sent());
    ASSERT_EQ(seats.size(), 1u);
    EXPECT_EQ(seats[0].playerId, kOwnSlot);
    EXPECT_EQ(seats[0].shipId, kOwnShip);
    EXPECT_FALSE(seats[0].seated);
    EXPECT_EQ(seats[0].eye, (Vector3{1, 2, 3}));
    EXPECT_FLOAT_EQ(seats[0].yaw, 0.75f);
    EXPECT_EQ(seats[0].shipPosition, ship(kOwnShip)->position);

    // Boarding a docked ship and sitting down in it: the board goes first,
    // and those aboard the ship left behind are no longer around.
    local.ship = ship(kAiShip);
    local.piloting = true;
    client.tick(local);
    const auto out = sent();
    ASSERT_GE(out.size(), 2u);
    ASSERT_TRUE(std::holds_alternative<BoardShip>(out[0]));
    EXPECT_EQ(std::get<BoardShip>(out[0]).shipId, kAiShip);
    const auto sat = sentOf<SeatChange>(out);
    ASSERT_EQ(sat.size(), 1u);
    EXPECT_TRUE(sat[0].seated);
    EXPECT_EQ(sat[0].shipId, kAiShip);
    EXPECT_FALSE(client.remote(kBobSlot)->aboard);

    // Nothing more while nothing changes.
    for (int i = 0; i < 3; ++i) client.tick(local);
    const auto quiet = sent();
    EXPECT_TRUE(sentOf<SeatChange>(quiet).empty());
    EXPECT_TRUE(sentOf<BoardShip>(quiet).empty());
}
