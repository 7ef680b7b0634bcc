#pragma once
// A carrier link from the wire that would make a ship carry itself, even
// through others, is refused; so is a chain too long to be real.
#include "space/Ship.h"

inline bool carrierLoops(const Ship& ship, const Ship* carrier) {
    for (int depth = 0; carrier != nullptr && depth < 64; ++depth, carrier = carrier->carrier)
        if (carrier == &ship) return true;
    return carrier != nullptr;
}
