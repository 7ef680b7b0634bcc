#pragma once
// The score and item tables as the game's state fills them.
#include "ui/OverlayTable.h"

class GameWorld;

OverlayTable scoreTableOf(const GameWorld& world);
OverlayTable itemTableOf(const GameWorld& world);
