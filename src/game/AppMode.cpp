/*
 * Holds the program's phase value, which starts at Startup.
 */
#include "game/AppMode.h"

int32_t AppMode = Startup;
