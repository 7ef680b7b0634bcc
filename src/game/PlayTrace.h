#pragma once
// One line of where the player is and what they are doing, for a developer
// following a session from outside the window (and for the end-to-end tests,
// which steer the player by it). Written once per tick when asked for.
#include <string>

class GameWorld;

// "tick N activity A at X Y Z yaw R ground G climbing C ship F X Y Z\n":
// the body, then the flight state and position of the player's ship (-1 for
// none).
std::string playTraceLine(const GameWorld& world);

// The trace file named by the environment variable VALKOR_PLAY_TRACE, or
// empty when the variable is unset.
std::string playTracePath();
