/*
 * Both paths are macros fixed when this file is compiled.
 */
#include "support/BuildPaths.h"

const char* builtGameDir() { return VALKOR_GAME_DIR; }
const char* sourceTreeDir() { return VALKOR_SOURCE_DIR; }
