#pragma once
// Ship type numbers as the multiplayer messages carry them: each names one
// of the built-in ship files.
inline constexpr int kShipTypeCount = 17;

// The file of a type number (0..16); null for other numbers.
const char* shipFileOfType(int type);
