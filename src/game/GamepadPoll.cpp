// The gamepad poll, once per tick: sticks, triggers and buttons become
// control slots and commands, and the virtual cursor moves.
#include <algorithm>
#include <cmath>

#include "game/CanvasInput.h"
#include "game/GameWorld.h"
#include "game/ShellPort.h"

namespace {

// Normalised deflection (-1..1) past which a left-stick direction holds a flight slot.
constexpr float kStickSlotThreshold = 0.33f;
// Smaller dead zone used for moving the cursor and for looking.
constexpr float kStickMoveThreshold = 0.2f;
// The pad counts as untouched while the absolute sum of the four stick values stays within this.
constexpr float kIdleSum = 0.5f;
constexpr float kCursorSpeed = 10.0f;  // pixels per tick at full deflection
// Map camera target movement per tick at full right-stick deflection.
constexpr float kMapCameraSpeed = 20.0f;

// True only on the poll where a button goes from up to down, compared with the buttons stored at
// the end of the previous poll.
bool pressedNow(uint32_t buttons, uint32_t previous, uint32_t bit) { return (buttons & bit) && !(previous & bit); }

}  // namespace

void CanvasInput::pollGamepad(const GamepadState& pad) {
    // Both Y axes are negated so pushing up reads positive; the right stick takes X from U and Y
    // from R.
    const float lx = normaliseAxis(pad.x);
    const float ly = -normaliseAxis(pad.y);
    const float rx = normaliseAxis(pad.u);
    const float ry = -normaliseAxis(pad.r);
    const uint32_t buttons = pad.buttons;
    const bool piloting = world_.player.activity == Piloting;

    // An untouched pad leaves the keyboard's and mouse's slots alone.
    if (world_.pointer.GamepadIdle != 0 && buttons == 0 && std::fabs(lx + ly + rx + ry) <= kIdleSum) return;

    // These four slots are written on every poll that passes the idle test, so letting the stick
    // go clears what it set.
    world_.setControl(SlotStrafeLeft, lx < -kStickSlotThreshold);
    world_.setControl(SlotStrafeRight, lx > kStickSlotThreshold);
    world_.setControl(SlotAccelerate, ly > kStickSlotThreshold);
    world_.setControl(SlotDecelerate, ly < -kStickSlotThreshold);

    // The cursor moves kCursorSpeed times the deflection, truncated to int: at 0.5 it moves 5
    // pixels and at 0.25 it moves 2.
    if (std::fabs(ly) > kStickMoveThreshold || std::fabs(lx) > kStickMoveThreshold) {
        // Kept on screen, so map and menu clicks never land outside the view.
        world_.pointer.VirtualCursor.x = std::clamp(world_.pointer.VirtualCursor.x + static_cast<int32_t>(kCursorSpeed * lx), 0,
                                            std::max(0, world_.viewportWidth));
        world_.pointer.VirtualCursor.y = std::clamp(world_.pointer.VirtualCursor.y + static_cast<int32_t>(kCursorSpeed * ly), 0,
                                            std::max(0, world_.viewportHeight));
    }

    // A newly pressed A is the click used for crawls, map clicks, the on-foot laser and the menu.
    const bool clicked = pressedNow(buttons, previousButtons, PadA);
    if (clicked && (*world_.appMode == StoryCrawl || *world_.appMode == CreditsCrawl)) world_.enterMissionMap();

    // The cursor's y counts from the top, so it is flipped to count from the bottom, as for
    // menuPointer below.
    if (mapClicksWanted())
        world_.mapClick(world_.pointer.VirtualCursor.x, world_.viewportHeight - world_.pointer.VirtualCursor.y, clicked);

    if (std::fabs(ry) > kStickMoveThreshold || std::fabs(rx) > kStickMoveThreshold) {
        // Look speed is 30 while piloting, 5 with zoom held and 20 otherwise.
        const float k = piloting ? 30.0f : (world_.pointer.zoomHeld ? 5.0f : 20.0f);
        world_.mouseLook(-k * rx, k * ry);
        // On the mission map the same stick also pans the map camera target.
        if (*world_.appMode == MissionMap) world_.moveMapCameraTarget(-kMapCameraSpeed * rx, kMapCameraSpeed * ry);
    }

    world_.setControl(SlotRollRight, buttons & PadRB);
    world_.setControl(SlotRollLeft, buttons & PadLB);

    // Both triggers share the Z axis: left pushes it into the top third,
    // right into the bottom third.
    const float zMin = static_cast<float>(pad.z.min), zRange = static_cast<float>(pad.z.max - pad.z.min);
    const float z = static_cast<float>(pad.z.value);
    // With Z ranging 0..65535, the left trigger reads above 43690 and the right below 21845;
    // values in between fire neither, and a zero range fires neither.
    const bool leftTrigger = zRange > 0 && z > zMin + 2.0f * zRange / 3.0f;
    const bool rightTrigger = zRange > 0 && !leftTrigger && z < zMin + zRange / 3.0f;
    if (leftTrigger || rightTrigger) {
        if (piloting) {
            world_.selectShipWeapon(leftTrigger ? 0 : 1, leftTrigger ? 3 : 4, true);
            world_.setControl(SlotFireLaser, true);
        } else {
            world_.setControl(SlotFireGun, true);
        }
    } else {
        // With no trigger, both fire slots are cleared here; on foot, the A button then writes the
        // laser slot further down.
        world_.setControl(SlotFireLaser, false);
        world_.setControl(SlotFireGun, false);
    }

    if (pressedNow(buttons, previousButtons, PadX)) world_.action();
    if (pressedNow(buttons, previousButtons, PadY)) world_.nextTarget();
    if (pressedNow(buttons, previousButtons, PadBack)) {
        warpToCentre();
        world_.switchPiloting();
    }
    if (pressedNow(buttons, previousButtons, PadStart)) {
        world_.pointer.VirtualCursor = {world_.viewportWidth / 2, world_.viewportHeight / 2};
        escape();
    }
    if (pressedNow(buttons, previousButtons, PadR3)) world_.pointer.zoomHeld = !world_.pointer.zoomHeld;
    if (pressedNow(buttons, previousButtons, PadL3)) world_.CameraMode = static_cast<uint8_t>((world_.CameraMode + 1) % 3);
    // On foot, A drives the laser slot and overrides the trigger state written above; while
    // piloting, the trigger's value stands.
    if (!piloting) world_.setControl(SlotFireLaser, clicked);
    // The missile slot holds only on the poll where B is first pressed, so a held B sets it for a
    // single tick.
    world_.setControl(SlotFireMissile, pressedNow(buttons, previousButtons, PadB));

    // Hat actions run only when the direction changes, so a held direction acts once and a return
    // to centre does nothing.
    if (pad.pov != previousPov) {
        switch (pad.pov) {
            case kHatUp: world_.toggleLight(); break;
            case kHatDown: world_.cycleMouseType(); break;
            case kHatLeft:
                world_.selectHandWeapon(1);
                world_.toggleMissilesArmed();
                break;
            case kHatRight: world_.selectHandWeapon(2); break;
            default: break;
        }
    }

    // Once this is zero, the idle test no longer returns early, and the pad writes its slots every
    // poll until something sets GamepadIdle again.
    world_.pointer.GamepadIdle = 0;
    // Stored after every edge test so each press is seen on exactly one poll.
    previousButtons = buttons;
    previousPov = pad.pov;

    // The menu gets the virtual cursor with y flipped the same way as map clicks.
    if (*world_.appMode == TitleMenu || world_.menuOpen)
        world_.menuPointer(world_.pointer.VirtualCursor.x, world_.viewportHeight - world_.pointer.VirtualCursor.y, clicked);
}
