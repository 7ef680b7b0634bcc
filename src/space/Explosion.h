#pragma once
// How a dying ship's explosion moves on once per drawn frame: its debris
// chunks drift and spin, a station's chunks sit in its core, the fireball
// eases towards its size. Drawing reads what this leaves.
class Ship;

namespace explosion {
inline constexpr int kShipEnd = 200, kTurretEnd = 100, kStationEnd = 450;  // death ticks
inline constexpr int kStationSecondPhase = 250;
inline constexpr float kChunkDrift = 0.015f;  // of the model's reach per frame
inline constexpr float kFireballGrowth = 0.015f;
inline constexpr float kFireballEase = 1.1f;
}  // namespace explosion

// The death tick at which the ship's explosion is over.
int explosionEnd(const Ship& ship);
// One drawn frame of the ship's explosion; nothing for a living ship, one
// without a model, or once the explosion is over.
void explosionFrameStep(Ship& ship);
