#pragma once
// What the briefing screen shows and where: the text appears one character
// per frame, line after line; two buttons sit at the lower right. Positions
// are in units of the plane ten units in front of the eye.
#include <array>
#include <string>

#include "space/SolarSystem.h"

namespace briefing {

inline constexpr float kPlaneDepth = -10.0f;
inline constexpr float kTextX = -4.5f, kTextTop = 3.0f, kLineSpacing = 0.2f, kTextScale = 0.15f;
inline constexpr float kButtonBottom = -3.85f, kButtonTop = -3.5f, kButtonTextScale = 0.25f;
inline constexpr float kExitLeft = 3.95f, kExitRight = 4.95f, kExitTextX = 4.0f;
inline constexpr float kLaunchLeft = 2.05f, kLaunchRight = 3.75f, kLaunchTextX = 2.1f;

}  // namespace briefing

using BriefingLines = std::array<std::string, SolarSystem::kBriefingLines>;

// The part of line `index` shown once `revealed` characters of the whole
// briefing are out: earlier lines use theirs up first.
std::string revealedBriefingLine(const BriefingLines& lines, int index, int revealed);
