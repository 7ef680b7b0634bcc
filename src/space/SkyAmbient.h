#pragma once
// The soft light the sky throws on ships: without it a ship between the
// player and the sun shows only its unlit side, a black cut-out. It takes
// the hue of what fills the sky (the level's nebulae, else the sky set) at
// a fixed, modest strength, so sunlit sides still read as lit.
#include <span>

#include "math/Vector3.h"

inline constexpr float kSkyAmbientStrength = 0.3f;  // of the brightest channel

// skySet: the sky set's index (0 red, 1 purple, 2 green); nebulaColours:
// the level's nebulae. Each channel lies in 0..kSkyAmbientStrength.
Vector3 skyAmbient(int skySet, std::span<const Vector3> nebulaColours);
