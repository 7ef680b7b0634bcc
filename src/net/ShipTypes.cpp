/*
 * Maps a multiplayer ship type number to the path of its built-in ship file, using a fixed table
 * indexed by type.
 */
#include "net/ShipTypes.h"

const char* shipFileOfType(int type) {
    static constexpr const char* kFiles[kShipTypeCount] = {
        "Ships/Valkor1.ship",       "Ships/spacestation.ship", "Ships/Fighter1.ship",   "Ships/erisblue.ship",
        "Ships/pirateFighter.ship", "Ships/erispirate.ship",   "Ships/asteroidcol.ship", "Ships/aliensat.ship",
        "Ships/spaceStationMP.ship", "Ships/icarus.ship",      "Ships/alien.ship",      "Ships/alien2.ship",
        "Ships/asteroid.ship",      "Ships/asteroid2.ship",    "Ships/icecrys1.ship",   "Ships/icecrys2.ship",
        "Ships/arena_new.ship"};
    // Numbers outside the table, such as -1 or 17, give null; 16 is the last entry.
    return type >= 0 && type < kShipTypeCount ? kFiles[type] : nullptr;
}
