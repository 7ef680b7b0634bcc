// Walking in the real program: in the fighter docked in the carrier's bay,
// Tab stands the pilot up (the seat view gives way to the on-foot view with
// its health and shield bars and the seat's prompt), Shift leaves the
// fighter into the carrier's hangar, and W walks on through it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "support/GameProcess.h"
#include "support/PlayScreen.h"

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

}  // namespace

TEST(OnFoot, TabStandsUpShiftLeavesIntoTheHangarAndWWalks) {
    GameProcess game;
    ASSERT_TRUE(game.start());
    ASSERT_TRUE(game.waitForWindow()) << game.log();
    ASSERT_TRUE(game.waitForTitle()) << game.log();
    game.key("Escape");
    game.key("ctrl+k");  // the opening level, in the fighter docked in the carrier's bay
    Screenshot seat;
    ASSERT_TRUE(game.waitForScreen([&](const Screenshot& shot) {
        seat = shot;
        return undockPromptShown(shot);
    })) << "the opening level did not show\n" << game.log();
    EXPECT_FALSE(healthBarShown(seat)) << "no bars while flying";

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
    EXPECT_EQ(game.stop(), 0) << game.log();
}
