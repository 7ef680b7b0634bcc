/*
 * Applies the held control slots to the piloted ship for one tick and reports what the caller must
 * act on. Thrust slots act in any flight state but count as thrusting only when not Attached. Yaw
 * and pitch ramp up through heldAmount; roll is always at full rate.
 */
#include "space/FlightControls.h"

#include <algorithm>

#include "space/Ship.h"

namespace {

constexpr int kFullHold = 10;  // ticks to full turn rate

float heldAmount(ControlFlags& controls, int slot) {
    // Rises by one per held tick and is capped at kFullHold: the first tick gives 0.1, the tenth
    // and later give 1.0. This function never lowers a counter.
    controls.holdCounters[slot] = std::min(controls.holdCounters[slot] + 1, kFullHold);
    return static_cast<float>(controls.holdCounters[slot]) / kFullHold;
}

}  // namespace

FlightControlResult applyFlightControls(Ship& ship, ControlFlags& controls) {
    FlightControlResult result;
    ship.exhaustTarget = 0.1f;
    const bool free = ship.flightState != Attached;
    if (controls.held(SlotAccelerate)) ship.thrustForward();
    if (controls.held(SlotDecelerate)) ship.thrustBackward();
    if (controls.held(SlotStrafeLeft)) ship.strafeLeft();
    if (controls.held(SlotStrafeRight)) ship.strafeRight();
    // The loop covers the four thrust slots, from SlotAccelerate to SlotStrafeRight, by their enum
    // order.
    for (int slot = SlotAccelerate; slot <= SlotStrafeRight; ++slot)
        if (controls.held(slot) && free) result.thrusting = true;
    if (controls.held(SlotRollLeft)) ship.rollLeft(1.0f);
    if (controls.held(SlotRollRight)) ship.rollRight(1.0f);
    if (controls.held(SlotTurnLeft)) ship.yawLeft(heldAmount(controls, SlotTurnLeft));
    if (controls.held(SlotTurnRight)) ship.yawRight(heldAmount(controls, SlotTurnRight));
    if (controls.held(SlotPitchDown)) ship.pitchDown(heldAmount(controls, SlotPitchDown));
    if (controls.held(SlotPitchUp)) ship.pitchUp(heldAmount(controls, SlotPitchUp));
    for (int slot : {SlotTurnLeft, SlotTurnRight, SlotPitchDown, SlotPitchUp})
        if (controls.held(slot)) result.turnedByKeys = true;
    const bool laserHeld = controls.held(SlotFireLaser);
    // Lasers count only in FreeFlight or on a turret; a missile is reported in any state.
    if (laserHeld && (ship.flightState == FreeFlight || ship.isTurret)) result.fireLasers = true;
    if (controls.held(SlotFireMissile)) result.fireMissile = true;
    return result;
}
