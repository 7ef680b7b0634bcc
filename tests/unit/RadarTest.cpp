// The radar's choice of ships, their colours and where they land.
#include <gtest/gtest.h>

#include "ShipFixture.h"
#include "space/Radar.h"

namespace {

class Radar : public ShipFixture {
protected:
    void SetUp() override {
        ShipFixture::SetUp();
        player = add("fighter.ship");
        ASSERT_NE(player, nullptr);
        player->allegiance = 2;
    }
    // Pixels from the centre of a 256-high view at 90 degrees.
    bool at(const Vector3& world, float& x, float& y) {
        return radarProject(*player, radarPoint(*player, world), 90.0f, 256, x, y);
    }
    Ship* player = nullptr;
};

}  // namespace

TEST_F(Radar, ShowsActiveShipsInRange) {
    writeText("Ships/base.ship", "shipModel: Models/station.obj\ndockingStation: 0 40 0 10 20 10\n");
    Ship* other = add("fighter.ship", {0, 0, 100});
    other->allegiance = 1;
    EXPECT_TRUE(radarShows(*other, *player, 4000));
    EXPECT_FALSE(radarShows(*player, *player, 4000));
    other->position = {0, 0, 4000};
    EXPECT_FALSE(radarShows(*other, *player, 4000));  // at the range limit
    other->position = {0, 0, 100};
    for (uint8_t state : {uint8_t(Detonating), uint8_t(Dormant)}) {
        other->flightState = state;
        EXPECT_FALSE(radarShows(*other, *player, 4000));
    }
    other->flightState = FreeFlight;
    other->allegiance = -1;
    EXPECT_FALSE(radarShows(*other, *player, 4000));  // neutral
    other->allegiance = 1;

    Ship* base = add("base.ship", {0, 0, 200});
    base->allegiance = 1;
    EXPECT_FALSE(radarShows(*base, *player, 4000));  // stations are scenery
    // A turret shows when its carrier is a station or neutral.
    other->isTurret = 1;
    other->carrier = base;
    EXPECT_TRUE(radarShows(*other, *player, 4000));
    Ship* gunship = add("fighter.ship", {0, 0, 300});
    gunship->allegiance = 1;
    other->carrier = gunship;
    EXPECT_FALSE(radarShows(*other, *player, 4000));
    gunship->allegiance = -1;
    EXPECT_TRUE(radarShows(*other, *player, 4000));
    other->carrier = nullptr;
}

TEST_F(Radar, ColoursBySideAndLock) {
    Ship* friendShip = add("fighter.ship", {0, 0, 50});
    friendShip->allegiance = 2;
    Ship* enemy = add("fighter.ship", {0, 0, 60});
    enemy->allegiance = 1;
    player->target = enemy;
    EXPECT_FLOAT_EQ(radarColour(*friendShip, *player, true).z, 1);
    EXPECT_FLOAT_EQ(radarColour(*enemy, *player, false).y, 1);
    const Vector3 locked = radarColour(*enemy, *player, true);
    EXPECT_FLOAT_EQ(locked.x, 1);
    EXPECT_FLOAT_EQ(locked.y, 0.3f);
    player->target = nullptr;
}

TEST_F(Radar, ProjectsAheadBehindAndBeside) {
    player->position = {10, -5, 7};  // everything is relative to the player
    float x = 0, y = 0;
    ASSERT_TRUE(at(player->position, x, y));
    EXPECT_NEAR(x, 0, 1e-3f);
    EXPECT_NEAR(y, 0, 1e-3f);

    // Straight ahead or behind stays on the centre; above lands above, and
    // nearer the eye (behind) lands farther out than ahead.
    ASSERT_TRUE(at(player->position + Vector3{0, 0, 500}, x, y));
    EXPECT_NEAR(x, 0, 1e-3f);
    EXPECT_NEAR(y, 0, 1e-3f);
    float aheadY = 0, behindY = 0;
    ASSERT_TRUE(at(player->position + Vector3{0, 100, 500}, x, aheadY));
    ASSERT_TRUE(at(player->position + Vector3{0, 100, -500}, x, behindY));
    EXPECT_GT(aheadY, 0);
    EXPECT_GT(behindY, aheadY);
    // 100 up, beside the player: 20 radar units at depth 400, focal 128.
    ASSERT_TRUE(at(player->position + Vector3{0, 100, 0}, x, y));
    EXPECT_NEAR(y, 20.0f / 400.0f * 128.0f, 1e-2f);

    // The ship's side (-x at rest) shows on the right.
    ASSERT_TRUE(at(player->position + player->side * 100.0f, x, y));
    EXPECT_NEAR(x, 6.4f, 1e-2f);
    EXPECT_NEAR(y, 0, 1e-3f);

    // Far behind, past the radar's eye: not drawn.
    EXPECT_FALSE(at(player->position + Vector3{0, 0, -2500}, x, y));
}

TEST_F(Radar, ProjectionTurnsWithTheShip) {
    player->angularThrust.y = 1.5707963f;  // a quarter turn
    player->update();
    float x = 0, y = 0;
    ASSERT_TRUE(at(player->position + player->side * 100.0f, x, y));
    EXPECT_NEAR(x, 6.4f, 1e-2f);
    ASSERT_TRUE(at(player->position + player->forward * 100.0f + player->up * 100.0f, x, y));
    EXPECT_NEAR(x, 0, 1e-2f);
    EXPECT_NEAR(y, 20.0f / 420.0f * 128.0f, 1e-2f);
}
