// The seat view of the real program: in the first camera mode the fighter's
// cockpit is drawn around the pilot; Insert moves on to the mode without it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "support/GameProcess.h"

namespace {

void pause(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

// Share of the pixels of the lower half that differ clearly between two shots.
double lowerHalfDifference(const Screenshot& a, const Screenshot& b) {
    int differing = 0, total = 0;
    for (int y = a.height / 2; y < a.height; y += 2)
        for (int x = 0; x < a.width; x += 2) {
            const uint8_t* p = a.pixel(x, y);
            const uint8_t* q = b.pixel(x, y);
            if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60) ++differing;
            ++total;
        }
    return total > 0 ? static_cast<double>(differing) / total : 0.0;
}

}  // namespace

TEST(SeatView, CockpitSurroundsThePilotUntilInsertChangesTheCamera) {
    GameProcess game;
    ASSERT_TRUE(game.start());
    ASSERT_TRUE(game.waitForWindow()) << game.log();
    ASSERT_TRUE(game.waitForTitle()) << game.log();
    game.key("Escape");  // the menu closes; then the opening level, in the fighter docked in the carrier's bay
    pause(500);
    game.key("ctrl+k");
    pause(3000);
    const Screenshot cockpit = game.screenshot();
    game.key("Insert");
    pause(1500);
    const Screenshot bare = game.screenshot();
    ASSERT_TRUE(cockpit.valid() && bare.valid());
    ASSERT_EQ(cockpit.width, bare.width);
    // The docked ship stands still: what changes is the cockpit around the seat.
    EXPECT_GT(lowerHalfDifference(cockpit, bare), 0.15);
    EXPECT_EQ(game.log().find("Missing interior"), std::string::npos) << game.log();
    EXPECT_EQ(game.stop(), 0) << game.log();
}
