#pragma once
// The player's held controls: 13 flags, each with a hold counter, filled by
// keyboard, mouse and gamepad and read by the flight and on-foot updates.
#include <cstdint>

enum ControlSlot : int {
    SlotAccelerate = 0,
    SlotDecelerate = 1,
    SlotStrafeLeft = 2,
    SlotStrafeRight = 3,
    SlotRollLeft = 4,
    SlotRollRight = 5,
    SlotPitchDown = 6,
    SlotPitchUp = 7,
    SlotTurnLeft = 8,
    SlotTurnRight = 9,
    SlotFireLaser = 10,
    SlotFireGun = 11,
    SlotFireMissile = 12,
};
inline constexpr int kControlSlotCount = 13;

// Labels shown on the controls screen, by slot.
inline constexpr const char* kControlSlotLabels[kControlSlotCount] = {
    "Accelerate", "Decelerate", "Strafe Left", "Strafe Right", "Roll Left", "Roll Right", "Pitch Down",
    "Pitch Up",   "Turn Left",  "Turn Right",  "Fire Laser", "Fire Gun",  "Fire Missile"};

enum PlayerActivity : int32_t {
    Piloting = 1,
    OnFoot = 2,
    OnMap = 3,
    AtTerminal = 4,
};

enum MouseModeValue : uint8_t {
    MouseLook = 0,
    ScoreView = 1,
    ItemView = 2,
    GalaxyMapSmall = 3,
    GalaxyMapLarge = 4,
};

struct ControlFlags {
    uint8_t flags[kControlSlotCount] = {};
    int32_t holdCounters[kControlSlotCount] = {};  // ticks the slot has been held

    // Clearing a slot also clears its hold counter; setting it keeps the count.
    void set(int slot, bool down) {
        if (slot < 0 || slot >= kControlSlotCount) return;
        flags[slot] = down ? 1 : 0;
        if (!down) holdCounters[slot] = 0;
    }
    bool held(int slot) const { return slot >= 0 && slot < kControlSlotCount && flags[slot] != 0; }
    void clearAll() {
        for (int slot = 0; slot < kControlSlotCount; ++slot) set(slot, false);
    }
};
