// The seat view of the real program: in the first camera mode the fighter's
// cockpit is drawn around the pilot; Insert moves on to the mode without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "support/GameProcess.h"
#include "support/PlayScreen.h"

namespace {

// Share of the pixels of the lower half that differ clearly between two shots.
double lowerHalfDifference(const Screenshot& a, const Screenshot& b) { return shotDifference(a, b, a.height / 2, 2); }

}  // namespace

TEST(SeatView, CockpitSurroundsThePilotUntilInsertChangesTheCamera) {
    GameProcess game;
    ASSERT_TRUE(game.start());
    ASSERT_TRUE(game.waitForWindow()) << game.log();
    ASSERT_TRUE(game.waitForTitle()) << game.log();
    game.key("Escape");  // the menu closes; then the opening level, in the fighter docked in the carrier's bay
    game.key("ctrl+k");
    Screenshot cockpit;
    ASSERT_TRUE(game.waitForScreen([&](const Screenshot& shot) {
        cockpit = shot;
        return undockPromptShown(shot);
    })) << "the opening level did not show\n" << game.log();
    game.key("Insert");
    // The docked ship stands still: what changes is the cockpit around the seat.
    Screenshot bare;
    game.waitForScreen([&](const Screenshot& shot) {
        bare = shot;
        return shot.width == cockpit.width && shot.height == cockpit.height &&
               lowerHalfDifference(cockpit, shot) > 0.15;
    });
    ASSERT_TRUE(bare.valid());
    ASSERT_EQ(cockpit.width, bare.width);
    EXPECT_GT(lowerHalfDifference(cockpit, bare), 0.15);
    EXPECT_EQ(game.log().find("Missing interior"), std::string::npos) << game.log();
    EXPECT_EQ(game.stop(), 0) << game.log();
}
