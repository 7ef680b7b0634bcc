#pragma once
// What destroying a ship is worth in credits, by the same rule on the
// client (its own balance) and the server (its tally of each player): a
// small station or a capital ship of the shop's kinds 2000, anything else
// with berths 10000, any other ship 1000. Neutral ships (negative
// allegiance) are worth nothing, and a ship of the killer's own side costs
// what it would have earned.
#include <cstdint>
#include <string>

int32_t killReward(int victimShipType, bool victimHasBerths, int victimAllegiance, int killerAllegiance);

// The ship type number of a ship file ("Ships/Fighter1.ship", with or
// without its folder); -1 for a file no type number names.
int shipTypeOfFile(const std::string& path);
