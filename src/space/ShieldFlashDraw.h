#pragma once
// The flash of a ship's shield where a shot struck it: the energy picture on
// the shield bubble, bright at the struck spot, spreading and fading over
// the half second after the hit.
class Ship;

inline constexpr int kShieldFlashTicks = 30;

// Draws nothing unless the shield still holds and was hit within the last
// kShieldFlashTicks ticks, and the bubble and its picture are loaded.
void drawShieldFlash(const Ship& ship);
