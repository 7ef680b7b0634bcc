#pragma once
// How the menu reaches the game's settings and state.
#include "ui/MenuSystem.h"

class GameWorld;

// Pointers into `world` for the screens, its sound bank for the interface
// sounds, and the shell's connection state. The live mouse button is left
// for the caller to add, since only the window shell can read it.
MenuLinks menuLinksOf(GameWorld& world);
