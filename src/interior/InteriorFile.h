#pragma once
// Interior level files ("Levels/<name>.txt"): the models an interior is built
// from, the platforms placed from them, lights, glows, pick-ups, enemies,
// docking areas, the pilot seat and exit areas, and the pages of the log.
#include <array>
#include <istream>
#include <string>

#include "render/Texture.h"

class ShipInterior;
class playerBase;

struct InteriorReadOptions {
    // The three cockpit screens (radar, ship, target) and the panel, shown
    // by the models' screen materials 1..4.
    std::array<TextureHandle, 4> screens{};
    std::string parentShipModel;  // used when the file names none
    bool startAtExit = false;     // the body starts at the exit marker, else at the seat
    bool connected = false;       // enemies come from the server while connected
    // Where the list of the interior's models is written for the editor;
    // empty writes none.
    std::string platformListPath = "Levels/platformList.txt";
};

// Reads path into interior and puts body (when given) at the seat or the
// exit. False, with the interior untouched, when the file cannot be opened.
bool readInterior(ShipInterior& interior, const std::string& path, const InteriorReadOptions& options,
                  playerBase* body = nullptr);
bool readInterior(ShipInterior& interior, std::istream& in, const InteriorReadOptions& options,
                  playerBase* body = nullptr);

// Writes the interior, replacing path only once the whole file is written.
// False, with the reason on standard error, when it cannot be written.
bool writeInterior(const ShipInterior& interior, const std::string& path);
std::string interiorText(const ShipInterior& interior);
