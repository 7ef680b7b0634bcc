#pragma once
// The walks of mission 7 through the carrier Valkor-1, as a player takes
// them: from the fighter's seat across the hangar, up the ladder to the
// bridge's log panel, and back down to the spare fighter in the other berth.
#include "game/KeyCodes.h"
#include "math/Vector3.h"
#include "support/TestWalker.h"

namespace carrier_routes {

inline constexpr float kDeck = -26.0f, kUpperDeck = 0.0f;
inline const Vector3 kLogPanel{-12.5f, kUpperDeck, 80.0f};

// Tab stands up, Shift leaves the fighter into the hangar.
inline TestWalker& leaveFighter(TestWalker& walker) { return walker.press(KeyTab).press(KeyShift); }

// From anywhere in the hangar up to the bridge; Tab at the panel reads the log.
inline TestWalker& hangarToLogPanel(TestWalker& walker) {
    return walker.walkTo({0.0f, kDeck, 75.0f}, 1.5f)  // the doorway aft out of the hangar
        .walkTo({0.0f, kDeck, 50.0f})
        .climbTowards({0.0f, kDeck, 20.0f}, kUpperDeck)
        .walkTo({3.75f, kUpperDeck, 26.0f}, 0.5f)
        .walkTo({3.75f, kUpperDeck, 36.0f}, 0.5f)
        .walkTo({0.0f, kUpperDeck, 45.0f})
        .walkTo({0.0f, kUpperDeck, 75.0f}, 1.5f)  // the bridge's doorway
        .walkTo(kLogPanel + Vector3{1.5f, 0.0f, 0.0f}, 0.8f)
        .press(KeyTab);
}

inline TestWalker& toLogPanel(TestWalker& walker) { return hangarToLogPanel(leaveFighter(walker)); }

// Tab stops reading; down the shaft and across the hangar to the spare
// fighter's berth, where Tab boards it and Tab sits down.
inline TestWalker& toSpareFighter(TestWalker& walker) {
    return walker.press(KeyTab)
        .walkTo({0.0f, kUpperDeck, 75.0f}, 1.5f)
        .walkTo({0.0f, kUpperDeck, 45.0f})
        .walkTo({0.0f, kUpperDeck, 32.0f}, 0.5f)  // over the shaft: down it goes
        .press(KeySpace)                          // let go of the ladder if it caught
        .walkTo({0.0f, kDeck, 50.0f})
        .walkTo({0.0f, kDeck, 80.0f}, 1.5f)
        .walkTo({8.0f, kDeck, 200.0f}, 0.8f)  // beside the spare fighter, within its reach
        .press(KeyTab)
        .press(KeyTab);
}

}  // namespace carrier_routes
