/*
 * Advances one shared state per draw and returns bits 16 to 30 of it.
 */
#include "math/Random.h"

namespace {
unsigned long randomState = 1;
}

int gameRandom() {
    randomState = randomState * 1103515245ul + 12345ul;
    return static_cast<int>((randomState / 65536ul) % 32768ul);
}

void resetGameRandom(unsigned int seed) { randomState = seed; }
