// Taking a ship out of a level leaves nothing pointing at it: carriers,
// targets, escorts, locks, candidates, the editor's selection, the player's
// ship and the lights it brought.
#include <gtest/gtest.h>

#include "ShipFixture.h"

namespace {

class ShipRemovalTest : public ShipFixture {
protected:
    // Adds a carrier whose file brings one light, two turrets and one docked fighter. These give
    // the removal references and lights to clear.
    void SetUp() override {
        ShipFixture::SetUp();
        writeText("Ships/turret.ship", "shipModel: Models/box.obj\nisTurret: 1\n");
        writeText("Ships/carrier.ship",
                  "shipModel: Models/station.obj\ndockingStation: 0 40 0 10 20 10\n"
                  "Light: 0 50 0 0.1 0 0 0 0 1 1 1\n"
                  "dockedShip: turret.ship 0 32 0 0 1 0 0 2 0 0 1 0 1 0 -1 0 0\n"
                  "dockedShip: turret.ship 0 -32 0 1 1 0 0 2 0 0 1 0 1 0 -1 0 0\n"
                  "dockedShip: fighter.ship 20 0 0 0 0 0 0 2 0 0 1 0 1 0 -1 0 0\n");
    }
};

TEST_F(ShipRemovalTest, EveryReferenceToARemovedShipIsCleared) {
    Ship* carrier = add("carrier.ship", {0, 0, 0});
    ASSERT_NE(carrier, nullptr);
    // The carrier plus the three ships its dockedShip rows create.
    ASSERT_EQ(level.ships.size(), 4u);
    Ship* loose = level.ships[3].get();  // the docked fighter
    ASSERT_EQ(loose->carrier, carrier);
    Ship* hunter = add("fighter.ship", {0, 0, 400});
    Ship* player = add("fighter.ship", {0, 0, -400});
    Ship* external = carrier;
    // Registers a pointer held outside the level, which removal is expected to set to null.
    level.watchShipReference(&external);
    level.setPlayerShip(player);
    hunter->target = carrier;
    hunter->escortShip = carrier;
    hunter->engagedBy = carrier;
    player->missileTarget = carrier;
    level.targetCandidates = {hunter, carrier};
    level.dockingTarget = carrier;
    level.markedParent = carrier;
    level.selected = carrier;
    level.selection = {hunter, carrier};
    // The one light comes from the carrier's Light row.
    ASSERT_EQ(level.lightCount, 1);

    level.removeShip(carrier);

    // Six ships before removal (the carrier, two turrets, the docked fighter, hunter and player).
    // The carrier and both turrets go, but the docked fighter stays and flies free.
    EXPECT_EQ(level.ships.size(), 3u);  // both turrets went with it
    EXPECT_EQ(loose->carrier, nullptr);
    EXPECT_EQ(loose->flightState, FreeFlight);
    EXPECT_EQ(hunter->target, nullptr);
    EXPECT_EQ(hunter->escortShip, nullptr);
    EXPECT_EQ(hunter->engagedBy, nullptr);
    EXPECT_EQ(player->missileTarget, nullptr);
    EXPECT_TRUE(level.targetCandidates.empty());  // a lost target empties them
    EXPECT_EQ(level.dockingTarget, nullptr);
    EXPECT_EQ(level.markedParent, nullptr);
    EXPECT_EQ(level.selected, nullptr);
    EXPECT_EQ(level.selection, std::vector<GameBase*>{hunter});
    EXPECT_EQ(external, nullptr);
    EXPECT_EQ(level.lightCount, 0);
    EXPECT_TRUE(level.lights.empty());
    // The rest keeps flying (under ASan any stale pointer would show here).
    loose->velocity = {0, 0, 1};
    // Fifty ticks after the removal go through every remaining ship, its state and the level's
    // lists, so any dangling pointer left behind is used here.
    for (int i = 0; i < 50; ++i) level.update(false);
    EXPECT_EQ(level.playerShip, player);
}

TEST_F(ShipRemovalTest, RemovalAskedForDuringATickHappensAtItsEnd) {
    Ship* a = add("fighter.ship", {0, 0, 0});
    Ship* b = add("fighter.ship", {0, 0, 100});
    Ship* player = a;
    level.watchShipReference(&player);
    level.setPlayerShip(a);
    b->target = a;
    // A ship marked during a tick is removed only after that tick's updates. The same cleanup then
    // runs, so the target, the player ship and the watched pointer are all cleared.
    a->pendingRemoval = true;  // as a ship destroyed during the updates marks itself
    level.update(false);
    ASSERT_EQ(level.ships.size(), 1u);
    EXPECT_EQ(level.ships[0].get(), b);
    EXPECT_EQ(b->target, nullptr);
    EXPECT_EQ(level.playerShip, nullptr);
    EXPECT_EQ(player, nullptr);
}

TEST_F(ShipRemovalTest, ClearingTheLevelClearsWatchedPointers) {
    Ship* player = add("fighter.ship");
    level.watchShipReference(&player);
    // Clearing the level counts as removing every ship, so watched pointers are nulled as well.
    level.clearLevel();
    EXPECT_EQ(player, nullptr);
    EXPECT_EQ(level.playerShip, nullptr);
}

TEST_F(ShipRemovalTest, PlayerSideIsTwoForTheShipAndWhatItCarries) {
    Ship* carrier = add("carrier.ship");
    level.setPlayerShip(carrier);
    // Every ship the carrier file created, turrets and docked fighter included, is expected to
    // take the player's side along with the carrier.
    for (const auto& ship : level.ships) EXPECT_EQ(ship->allegiance, 2);
}

}  // namespace
