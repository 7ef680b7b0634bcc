#pragma once
// The hull and shield each ship type starts with, read from the ship files
// of the game folder: the server hands every ship its armour, so all clients
// start a ship alike. Also what the server must know of the ship's layout:
// whether it has berths to dock at, and how many ships its file brings along
// (turrets and docked ships), which take the ids after the ship's own.
#include <array>
#include <string>

#include "net/ShipTypes.h"

struct Armour {
    int hull = 100;
    int shield = 0;
    int berths = 0;
    int subShips = 0;
};

using ArmourTable = std::array<Armour, kShipTypeCount>;

// A missing file or line keeps the defaults above.
ArmourTable readShipArmour(const std::string& gameDir);
