// Kills in a multiplayer game: the kill pass over the ships destroyed here,
// and the server's kill announcements fed to the client as frames.
#include <gtest/gtest.h>

#include "NetClientFixture.h"
#include "net/ShipTypes.h"
#include "space/Laser.h"

namespace {
// The side the fixture's own ship flies for, and another.
constexpr int8_t kOwnSide = 0, kOtherSide = 1;
}  // namespace

using NetKills = NetClientFixture;

TEST_F(NetKills, KillPassCreditsTheDestroyerByWhatItDestroyed) {
    joinWithBob();
    ship(kOwnShip)->setAllegiance(kOwnSide);
    struct Case {
        const char* what;
        int type;
        int8_t allegiance;
        bool byPlayer;
        int32_t credits;  // 0: no change
    } const cases[] = {
        {"a fighter of the other side", 2, kOtherSide, true, 1000},
        {"a fighter of the own side costs as much", 2, kOwnSide, true, -1000},
        {"a neutral rock earns and costs nothing", 12, -1, true, 0},
        {"a station with berths", 1, kOtherSide, true, 10000},
        {"a carrier of the shop's kind is worth less than its berths", 5, kOtherSide, true, 2000},
        {"a ship someone else destroyed", 2, kOtherSide, false, 0},
    };
    int16_t id = 400;
    for (const Case& c : cases) {
        host.credits.clear();
        Ship* victim = level.addShip(shipFileOfType(c.type), {0, 0, -2000});
        ASSERT_NE(victim, nullptr) << c.what;
        victim->shipId = id;
        victim->setAllegiance(c.allegiance);
        victim->killed = 1;
        victim->killerId = c.byPlayer ? kOwnShip : kAiShip;
        client.scoreKills();
        if (c.credits != 0) EXPECT_EQ(host.credits, std::vector<int32_t>{c.credits}) << c.what;
        else EXPECT_TRUE(host.credits.empty()) << c.what;
        // Every destroyed ship is reported once, with no player to blame.
        EXPECT_EQ(sentOf<ShipKilled>(sent()), std::vector<ShipKilled>{(ShipKilled{id, -1})}) << c.what;
        EXPECT_EQ(victim->killed, 0) << c.what;
        client.scoreKills();
        EXPECT_TRUE(sent().empty()) << c.what << ": reported again";
        id = static_cast<int16_t>(id + 40);
    }
    EXPECT_EQ(host.charactersLost, 0);
}

TEST_F(NetKills, LosingTheOwnShipEndsTheCharacterAndBlamesThePlayerFlyingTheDestroyer) {
    struct Case {
        int16_t killerShip;
        int32_t blamed;
    } const cases[] = {{kBobShip, kBobSlot}, {kAiShip, -1}, {-1, -1}};
    joinWithBob();
    Ship* own = ship(kOwnShip);
    shipDestroyed(level, *own);
    int lost = 0;
    for (const Case& c : cases) {
        own->killed = 1;
        own->killerId = c.killerShip;
        client.scoreKills();
        EXPECT_EQ(host.charactersLost, ++lost) << c.killerShip;
        EXPECT_EQ(sentOf<ShipKilled>(sent()), std::vector<ShipKilled>{(ShipKilled{kOwnShip, c.blamed})}) << c.killerShip;
    }
    EXPECT_TRUE(host.credits.empty()) << "the own ship is no kill of the player's";
}

TEST_F(NetKills, AnnouncedKillsCountForTheirKillerAndBlowUpTheShip) {
    joinWithBob();
    ship(kOwnShip)->setAllegiance(kOwnSide);
    ship(kBobShip)->setAllegiance(kOtherSide);

    // The player shot Bob down: Bob's client reported it, the server names
    // the player. The player scores, earns, and sees Bob's ship explode.
    feed(encode(ShipKilled{kBobShip, kOwnSlot}));
    EXPECT_EQ(client.kills(), 1);
    EXPECT_EQ(host.credits, std::vector<int32_t>{1000});
    EXPECT_GT(ship(kBobShip)->deathTimer, 0);

    // Bob destroyed an AI ship... and the player, whose own report comes back.
    feed(encode(ShipKilled{kAiShip, kBobSlot}));
    EXPECT_EQ(client.remote(kBobSlot)->kills, 1);
    EXPECT_GT(ship(kAiShip)->deathTimer, 0);
    feed(encode(ShipKilled{kOwnShip, kBobSlot}));
    EXPECT_EQ(client.remote(kBobSlot)->kills, 2);
    EXPECT_EQ(ship(kOwnShip)->deathTimer, 0) << "only its own damage destroys the player's ship";

    // Nobody, an empty slot or a slot out of range scores nothing; the
    // ship still goes when the frame names a possible slot.
    for (const int32_t killer : {-1, 7, 99, -5}) {
        Ship* rock = level.addShip(shipFileOfType(12), {0, 0, -3000});
        rock->shipId = static_cast<int16_t>(600 + killer);
        feed(encode(ShipKilled{rock->shipId, killer}));
        if (killer == -1 || killer == 7) {
            EXPECT_GT(rock->deathTimer, 0) << killer;
        }
    }
    EXPECT_EQ(client.kills(), 1);
    EXPECT_EQ(client.remote(kBobSlot)->kills, 2);
    EXPECT_EQ(host.credits.size(), 1u);
}

TEST_F(NetKills, KillOfAShipAlreadyDyingCountsOnceAndDestroysItOnce) {
    joinWithBob();
    ship(kOwnShip)->setAllegiance(kOwnSide);
    Ship* ai = ship(kAiShip);
    ai->setAllegiance(kOtherSide);
    ai->isRemote = 0;
    // The player's bolts destroyed it here; the pass credits and reports it.
    shipDestroyed(level, *ai);
    ai->killed = 1;
    ai->killerId = kOwnShip;
    client.scoreKills();
    EXPECT_EQ(host.credits, std::vector<int32_t>{1000});
    for (int i = 0; i < 5; ++i) ai->update();
    const int dying = ai->deathTimer;
    ASSERT_GT(dying, 1);

    // The server announces it, perhaps more than once and naming the player.
    feed(encode(ShipKilled{kAiShip, kOwnSlot}));
    feed(encode(ShipKilled{kAiShip, kOwnSlot}));
    EXPECT_EQ(client.kills(), 1) << "one kill, however often it is announced";
    EXPECT_EQ(host.credits, std::vector<int32_t>{1000}) << "credited by the pass alone";
    EXPECT_EQ(ai->deathTimer, dying) << "the explosion runs on, not from the start";

    // Once the server took the wreck away, its id may come back on a new
    // ship, whose kill counts again.
    feed(encode(RemoveShip{kAiShip}));
    ASSERT_EQ(ship(kAiShip), nullptr);
    Ship* next = level.addShip(shipFileOfType(2), {0, 0, -900});
    next->shipId = kAiShip;
    feed(encode(ShipKilled{kAiShip, kOwnSlot}));
    EXPECT_EQ(client.kills(), 2);
}

TEST_F(NetKills, OnFootDeathPutsTheVictimBackAndScoresTheKiller) {
    joinWithBob();
    feed(encodeOnFootKilledNotice({kOwnSlot, kBobSlot}));
    EXPECT_EQ(host.bodiesRespawned, 1);
    EXPECT_EQ(client.remote(kBobSlot)->kills, 1);
    feed(encodeOnFootKilledNotice({kBobSlot, kOwnSlot}, ServerMessage::OnFootKilledAlt));
    EXPECT_EQ(client.kills(), 1);
    // A victim in an empty slot: nobody died, nobody scores.
    feed(encodeOnFootKilledNotice({9, kOwnSlot}));
    EXPECT_EQ(client.kills(), 1);
}
