// From the seat of a fighter docked in the carrier's bay, the sight line
// that stands in for occlusion queries sees out through the bay's mouth but
// not through the carrier's deck, walls or prow.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/GameWorld.h"
#include "math/Random.h"
#include "space/Ship.h"
#include "space/ShipVisibility.h"
#include "support/GameFolderLinks.h"
#include "support/TempFolder.h"

#include "InGameFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(BayVisibility, FromTheBayOnlyTheMouthLooksOut) {
    if (!fs::exists(kGame / "Models/Valkor-1.obj") || !fs::exists(kGame / "Levels/mission1.mission"))
        GTEST_SKIP() << "no generated game folder";
    TempFolder folder;
    linkGameFolders({"Ships", "Models", "Levels", "Textures", "Planets"});
    int32_t mode = TitleMenu;
    GameWorld world;
    world.appMode = &mode;
    resetGameRandom();
    world.loadLevel("Levels/mission1.mission");
    Ship* fighter = world.player.ship;
    ASSERT_NE(fighter, nullptr);
    Ship* carrier = fighter->carrier;
    ASSERT_NE(carrier, nullptr);
    Ship* raider = nullptr;
    for (const auto& ship : world.solarSystem.ships)
        if (ship->allegiance == 0 && !ship->isTurret) raider = ship.get();
    ASSERT_NE(raider, nullptr);

    const Vector3 eye = fighter->position + carrier->up * 2.6f;
    const auto seenAt = [&](const Vector3& inCarrier) {
        raider->position = carrier->localToWorld(inCarrier);
        return sightLineClear(world.solarSystem, *fighter, *raider, eye);
    };
    const struct {
        const char* where;
        Vector3 at;  // in the carrier's frame, the bay's mouth at z 235
        bool seen;
    } cases[] = {
        {"ahead of the mouth", {-13, -15, 900}, true},
        {"below the deck", {-13, -120, 150}, false},
        {"above the prow", {-13, 150, 150}, false},
        {"behind the carrier", {0, 0, -700}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(seenAt(c.at), c.seen) << c.where;
}

}  // namespace
