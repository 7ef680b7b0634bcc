#pragma once
// Which ships the player can target: the candidates found in the view each
// frame, the automatic choice, the lock tone, and the threat call-outs.
#include "math/Vector3.h"

class Ship;
class SolarSystem;
class TargetView;

// The level's targeting state besides its candidate list and voice cooldown.
struct TargetingState {
    int targetUnseenTicks = 0;  // ticks since the target's marker was last drawn
    int candidateTicks = 0;     // ticks since a ship became the first of an empty list
    int lockToneCountdown = 0;
    int inRangeCooldown = 0;
    // Threat flags of the last scan; they start set so that the first scan
    // calls nothing out.
    bool hostileInRange = true, hostileInView = true, threatBehind = true, threatLeft = true, threatRight = true;
};

// Marker rows at or below this are ships that are not candidates.
inline constexpr int kNoMarker = -900;
inline constexpr int kDroppedMarker = -1000;
// The missile lock counts up to this on the target.
inline constexpr int kLockFull = 45;

// Takes every entry of the ship out of the candidates when it is marked as
// one, then marks it as none.
void removeCandidate(SolarSystem& level, Ship& ship);

// Once per frame while the player pilots: finds the ships the player can
// target from the eye along viewDirection, marks them, and calls out threats.
void scanTargets(SolarSystem& level, const Vector3& eye, const Vector3& viewDirection, const TargetView& view);

// First in each tick, also while editing: the automatic target choice.
void automaticTargetStep(SolarSystem& level);
// Later in each tick, with the editor inactive: the lock tone and the voice
// cooldowns.
void lockToneAndCooldownStep(SolarSystem& level);
