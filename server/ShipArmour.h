#pragma once
// The hull and shield each ship type starts with, read from the ship files
// of the game folder: the server hands every ship its armour, so all clients
// start a ship alike.
#include <array>
#include <string>

#include "net/ShipTypes.h"

struct Armour {
    int hull = 100;
    int shield = 0;
};

using ArmourTable = std::array<Armour, kShipTypeCount>;

// A missing file or line keeps the defaults above.
ArmourTable readShipArmour(const std::string& gameDir);
