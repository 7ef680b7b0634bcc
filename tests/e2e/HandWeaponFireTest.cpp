// A gun found and fired in the real program: out of the fighter docked in
// the carrier's bay, the walker steps onto the plasma gun and the cells
// lying in the hangar beside the berth; the trace shows the gun owned, '2'
// takes it in hand with both loads in it, and Ctrl held sends its green
// bolts down the hangar, where the view shows them.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "support/CarrierRoutes.h"
#include "support/GameProcess.h"
#include "support/PlayScreen.h"
#include "support/WindowWalker.h"

namespace {

constexpr int kOneLoad = 20;  // what the gun and the cells each hold
const Vector3 kGunPlace{3.0f, carrier_routes::kDeck, 196.0f};
const Vector3 kCells{3.0f, carrier_routes::kDeck, 192.0f};

// The middle of the view, where bolts flying away from the eye gather; the
// gun in hand and its muzzle flash lie lower and to the right.
template <typename F>
void forMiddle(const Screenshot& shot, F&& each) {
    for (int y = shot.height * 3 / 10; y < shot.height * 6 / 10; ++y)
        for (int x = shot.width * 3 / 10; x < shot.width * 7 / 10; ++x) each(x, y);
}

bool plasmaGreen(const uint8_t* p) { return p[1] > 120 && p[1] > p[0] + 50 && p[1] > p[2] + 40; }

// Pixels in the middle that are plasma green now and were clearly less
// green before: the bolts, not the green lamp over the hangar's far door.
int newGreen(const Screenshot& before, const Screenshot& now) {
    int n = 0;
    forMiddle(now, [&](int x, int y) {
        const uint8_t* p = now.pixel(x, y);
        const uint8_t* q = before.pixel(x, y);
        if (plasmaGreen(p) && p[1] > q[1] + 40) ++n;
    });
    return n;
}

// With VALKOR_TEST_SHOTS naming a folder, the frames are kept there as pictures.
void keepShot(const Screenshot& shot, const char* name) {
    const char* folder = std::getenv("VALKOR_TEST_SHOTS");
    if (folder == nullptr || !shot.valid()) return;
    std::ofstream out(std::string(folder) + "/" + name + ".ppm", std::ios::binary);
    out << "P6\n" << shot.width << ' ' << shot.height << "\n255\n";
    out.write(reinterpret_cast<const char*>(shot.rgb.data()), static_cast<std::streamsize>(shot.rgb.size()));
}

}  // namespace

TEST(HandWeaponFire, ThePlasmaGunFromTheHangarFiresBoltsThatShow) {
    GameProcess game;
    ASSERT_EQ(openTheCarrierBay(game, 400, 300), "");
    ASSERT_TRUE(game.waitForScreen(undockPromptShown)) << "the opening level did not show\n" << game.log();
    PlayTrace start;
    ASSERT_TRUE(readPlayTrace(game, start));
    EXPECT_EQ(start.hand, 1) << "the pistol in hand";
    EXPECT_FALSE(start.ownsPlasmaGun);

    auto walker = windowWalker(game);
    walker->press(KeyTab).press(KeyShift).walkTo(kGunPlace, 0.6f).walkTo(kCells, 0.6f);
    ASSERT_TRUE(walkRoute(game, *walker, std::chrono::seconds(60)))
        << "the walk to the gun stopped: " << walker->where() << "\n" << game.log();
    ASSERT_TRUE(waitForTrace(game, [](const PlayTrace& t) { return t.ownsPlasmaGun; }))
        << "stepping on the gun did not give it";

    game.key("2");
    PlayTrace armed;
    ASSERT_TRUE(waitForTrace(game, [&](const PlayTrace& t) {
        armed = t;
        return t.hand == 2;
    })) << "'2' did not take the plasma gun in hand";
    EXPECT_EQ(armed.ammo, 2 * kOneLoad) << "the gun's own load and the cells";

    // Facing down the hangar, the gun risen into view: the frame before the trigger.
    EXPECT_LT(std::cos(armed.view.yaw), -0.8f) << "yaw " << armed.view.yaw;
    ASSERT_TRUE(waitForTrace(game, [&](const PlayTrace& t) { return t.tick > armed.tick + 10; }));
    const Screenshot before = game.screenshot();
    ASSERT_TRUE(before.valid());

    game.keyDown("Control_L");
    int bolts = 0;
    Screenshot firing;
    const bool shown = game.waitForScreen([&](const Screenshot& shot) {
        firing = shot;
        bolts = newGreen(before, shot);
        return bolts > 25;
    }, std::chrono::seconds(15));
    game.keyUp("Control_L");
    keepShot(before, "plasma-before");
    keepShot(firing, "plasma-firing");
    EXPECT_TRUE(shown) << "no bolts in the view (" << bolts << " new green pixels)\n" << game.log();
    PlayTrace fired;
    ASSERT_TRUE(readPlayTrace(game, fired));
    EXPECT_EQ(fired.hand, 2);
    EXPECT_LT(fired.ammo, armed.ammo) << "firing spent shots";
    EXPECT_EQ(game.stop(), 0) << game.log();
}
