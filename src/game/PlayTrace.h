#pragma once
// One line of where the player is and what they are doing, for a developer
// following a session from outside the window (and for the end-to-end tests,
// which steer the player by it). Written once per tick when asked for.
#include <string>

class GameWorld;

// "tick N activity A at X Y Z yaw R ground G climbing C ship F X Y Z
// hand H ammo A plasma P chain C health L menu M remotes R news TEXT\n": the
// body, the flight state and position of the player's ship (-1 for none),
// then the hand weapon held (1 to 3) with its shots left, whether the two
// found weapons are owned, the body's health, whether the menu is open, how
// many other players' ships are in the level, and the newest line of the
// message list (empty when none).
std::string playTraceLine(const GameWorld& world);

// The trace file named by the environment variable VALKOR_PLAY_TRACE, or
// empty when the variable is unset.
std::string playTracePath();
