// Walking in the real program: in the fighter docked in the carrier's bay,
// Tab stands the pilot up (the seat view gives way to the on-foot view with
// its health and shield bars and the seat's prompt), Shift leaves the
// fighter into the carrier's hangar, and W walks on through it. Steered by
// the program's trace, the same keys then take the player up the ladder to
// the bridge, where Tab reads the log and Right turns its page; back down,
// Tab boards the spare fighter, Tab takes its seat and Shift flies it out.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>

#include "config/Controls.h"
#include "support/CarrierRoutes.h"
#include "support/GameProcess.h"
#include "support/PlayScreen.h"
#include "support/WindowWalker.h"

namespace {

// The health bar's red at the bottom left, in the bars' frame of 650 rows.
bool healthBarShown(const Screenshot& shot) {
    const double k = shot.height / 650.0;
    int red = 0;
    for (int y = shot.height - static_cast<int>(190 * k); y < shot.height - static_cast<int>(20 * k); y += 2)
        for (int x = static_cast<int>(14 * k); x < static_cast<int>(45 * k); ++x) {
            const uint8_t* p = shot.pixel(x, y);
            if (p[0] > 150 && p[1] < 140 && p[2] < 90) ++red;
        }
    return red > 30;
}

// A green prompt in the lower middle of the view.
bool onFootPromptShown(const Screenshot& shot) {
    int green = 0;
    for (int y = shot.height * 3 / 4; y < shot.height; ++y)
        for (int x = shot.width / 5; x < shot.width * 4 / 5; ++x)
            if (hudGreen(shot.pixel(x, y))) ++green;
    return green > 40;
}

// Share of sampled pixels that differ clearly between two shots.
double difference(const Screenshot& a, const Screenshot& b) { return shotDifference(a, b, 0, 3); }

// The log's light cyan letters in the middle of the view, as a share of
// the sampled pixels.
double panelTextShare(const Screenshot& shot) {
    int text = 0;
    for (int y = shot.height / 5; y < shot.height * 4 / 5; ++y)
        for (int x = shot.width / 5; x < shot.width * 4 / 5; ++x) {
            const uint8_t* p = shot.pixel(x, y);
            if (p[0] > 110 && p[0] < 225 && p[1] > 190 && p[2] > 215 && p[2] > p[0] + 25) ++text;
        }
    return static_cast<double>(text) / (shot.width * shot.height * 9 / 25 + 1);
}

constexpr auto kLegTimeout = std::chrono::seconds(300);

}  // namespace

TEST(OnFoot, FromTheBayToTheBridgeLogAndOutInTheSpareFighter) {
    GameProcess game;
    // A smaller window than the default, as a player on a slow machine
    // would choose: the walk is many hundreds of ticks, and every tick
    // waits for its frame.
    ASSERT_EQ(openTheCarrierBay(game, 640, 440), "");
    Screenshot seat;
    ASSERT_TRUE(game.waitForScreen([&](const Screenshot& shot) {
        seat = shot;
        return undockPromptShown(shot);
    })) << "the opening level did not show\n" << game.log();
    EXPECT_FALSE(healthBarShown(seat)) << "no bars while flying";
    PlayTrace firstFighter;
    ASSERT_TRUE(readPlayTrace(game, firstFighter) && firstFighter.activity == Piloting);

    game.key("Tab");
    Screenshot standing;
    ASSERT_TRUE(game.waitForScreen([&](const Screenshot& shot) {
        standing = shot;
        return healthBarShown(shot) && onFootPromptShown(shot);
    })) << "Tab did not stand the pilot up\n" << game.log();
    EXPECT_FALSE(undockPromptShown(standing)) << "the flight HUD's prompt is gone on foot";
    EXPECT_GT(difference(seat, standing), 0.02) << "the on-foot view differs from the seat view";

    game.key("shift");
    Screenshot hangar;
    ASSERT_TRUE(game.waitForScreen([&](const Screenshot& shot) {
        hangar = shot;
        return healthBarShown(shot) && difference(standing, shot) > 0.2;
    })) << "Shift did not take the pilot out into the hangar\n" << game.log();

    game.keyDown("w");
    Screenshot walked;
    const bool moved = game.waitForScreen([&](const Screenshot& shot) {
        walked = shot;
        return healthBarShown(shot) && difference(hangar, shot) > 0.05;
    });
    game.keyUp("w");
    EXPECT_TRUE(moved) << "walking did not change the view";
    EXPECT_EQ(game.log().find("Missing interior"), std::string::npos) << game.log();

    auto toPanel = windowWalker(game);
    ASSERT_TRUE(walkRoute(game, carrier_routes::hangarToLogPanel(*toPanel), kLegTimeout))
        << "the walk to the bridge stopped: " << toPanel->where() << "\n" << game.log();
    ASSERT_TRUE(waitForTrace(game, [](const PlayTrace& t) { return t.activity == AtTerminal; }))
        << "Tab at the panel did not start reading";
    Screenshot firstPage;
    ASSERT_TRUE(game.waitForScreen([&](const Screenshot& shot) {
        firstPage = shot;
        return panelTextShare(shot) > 0.0015;
    })) << "the log's text does not show";
    game.key("Right");
    Screenshot secondPage;
    EXPECT_TRUE(game.waitForScreen([&](const Screenshot& shot) {
        secondPage = shot;
        return panelTextShare(shot) > 0.0015 && difference(firstPage, shot) > 0.01;
    })) << "Right did not turn the log's page";

    auto toFighter = windowWalker(game);
    ASSERT_TRUE(walkRoute(game, carrier_routes::toSpareFighter(*toFighter), kLegTimeout))
        << "the walk to the spare fighter stopped: " << toFighter->where() << "\n" << game.log();
    PlayTrace seated;
    ASSERT_TRUE(waitForTrace(game, [&](const PlayTrace& t) {
        seated = t;
        return t.activity == Piloting && length(t.shipPosition - firstFighter.shipPosition) > 5.0f;
    })) << "Tab, Tab beside the spare fighter did not seat the pilot in it";
    EXPECT_TRUE(game.waitForScreen([](const Screenshot& shot) { return undockPromptShown(shot); }))
        << "the spare fighter's seat shows no undock prompt";
    // Shift lets go of the berth and W, held, flies the fighter out.
    game.keyDown("w");
    game.key("shift");
    EXPECT_TRUE(waitForTrace(game, [&](const PlayTrace& t) {
        return length(t.shipPosition - seated.shipPosition) > 60.0f;
    })) << "Shift and W did not fly the spare fighter out of the bay";
    game.keyUp("w");
    EXPECT_TRUE(game.waitForScreen([](const Screenshot& shot) { return !undockPromptShown(shot); }));
    EXPECT_EQ(game.stop(), 0) << game.log();
}
