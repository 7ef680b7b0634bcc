#pragma once
// Mission 8 at the derelict station Kestrel-9, as a player takes it: the
// flight from the carrier into the station's open bay, and the walks out of
// the fighter, down the corridor to the store room for the key and the
// plasma gun, to the locked door; and, after the fight, through the control
// room to the reactor and back.
#include <vector>

#include "game/KeyCodes.h"
#include "math/Vector3.h"
#include "support/TestWalker.h"

namespace derelict_routes {

inline constexpr float kDeck = -9.0f;
inline constexpr float kEye = kDeck + 2.5f;
inline const Vector3 kKey{6.0f, kEye, -10.0f};
inline const Vector3 kGun{6.0f, kEye, 10.0f};
inline const Vector3 kDoor{-14.0f, kEye, 0.0f};
inline const Vector3 kBombSite{-72.0f, kEye, 0.0f};
// Back in the store room beside the door, out of the control room's sight.
inline const Vector3 kStoreRoomCover{-9.0f, kEye, 4.5f};
// Beside the reactor room's doorway, out of its turret's sight.
inline const Vector3 kReactorCover{-49.0f, kEye, 0.0f};

// Out of the carrier's bay, over the station's ring, down onto the line of
// the station's open bay and in, to its docking area.
inline const std::vector<Vector3> kIntoTheBay{
    {320.0f, 55.0f, 5.0f}, {235.0f, 32.0f, 2.0f}, {175.0f, 2.0f, 0.0f}, {145.0f, -1.0f, 0.0f}, {84.0f, -5.0f, 0.0f}};
// The station's berth among the level's launch berths: after the carrier's two.
inline constexpr int kStationBerth = 2;

// Tab stands up, Shift leaves the fighter into the bay; along the bay and
// the corridor into the store room; the key, the gun, and '2' takes it in hand.
inline TestWalker& toStoreRoom(TestWalker& walker) {
    return walker.press(KeyTab)
        .press(KeyShift)
        .walkTo({52.0f, kEye, 0.0f}, 1.5f)  // before the bay's inner doorway
        .walkTo({20.0f, kEye, 0.0f}, 1.5f)
        .walkTo({10.0f, kEye, -4.0f}, 1.0f)
        .walkTo(kKey, 0.6f)
        .walkTo({6.0f, kEye, 4.0f}, 1.0f)
        .walkTo(kGun, 0.6f)
        .press('2');
}

// Up to the locked door, which the key opens; through it and a step in.
inline TestWalker& throughTheDoor(TestWalker& walker) {
    return walker.walkTo({-6.0f, kEye, 0.0f}, 1.0f).walkTo({-19.0f, kEye, 0.0f}, 1.0f);
}

// Across the control room, over the medical kit, and a step into the
// reactor room's doorway, where the room can be seen whole.
inline TestWalker& acrossTheControlRoom(TestWalker& walker) {
    return walker.walkTo({-49.0f, kEye, 0.0f}, 1.0f).walkTo({-56.0f, kEye, 0.0f}, 1.0f);
}

// Into the reactor room; Shift at the core sets the charge.
inline TestWalker& toTheReactor(TestWalker& walker) {
    return walker.walkTo({-60.0f, kEye, 0.0f}, 1.0f)
        .walkTo(kBombSite + Vector3{3.0f, 0.0f, 0.0f}, 1.0f)
        .press(KeyShift);
}

// All the way back to the bay; Tab beside the fighter boards it, Tab sits down.
inline TestWalker& backToTheFighter(TestWalker& walker, const Vector3& fighter) {
    return walker.walkTo({-54.0f, kEye, 0.0f}, 1.5f)
        .walkTo({-14.0f, kEye, 0.0f}, 1.5f)
        .walkTo({16.0f, kEye, 0.0f}, 1.5f)
        .walkTo({46.0f, kEye, 0.0f}, 1.5f)
        .walkTo({fighter.x - 4.0f, kEye, fighter.z}, 0.8f)
        .press(KeyTab)
        .press(KeyTab);
}

}  // namespace derelict_routes
