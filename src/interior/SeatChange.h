#pragma once
// Taking and leaving seats: Tab (switchPiloting) and Shift (action) move
// the player between the pilot seat, walking, the panel, other ships and
// turrets, and the carrier a docked ship sits in.
#include <cstdint>
#include <functional>
#include <string>

#include "config/Controls.h"
#include "math/Vector3.h"

class Body;
class Ship;
class ShipInterior;
class SolarSystem;

// The player's side of a seat change: references into the player object.
struct SeatChangePlayer {
    PlayerActivity& activity;
    Ship*& ship;           // the ship the player is in (its interior is loaded)
    Body& body;
    Vector3& turretReturn;  // where the body stood before manning a turret
    bool& flashlight;
};

// What the seat changes need from the game around them.
struct SeatChangeWorld {
    ShipInterior& interior;
    SolarSystem& level;
    // Reads the interior of ship with parentModel as its parent model and puts
    // the body at the exit marker (startAtExit) or at the seat.
    std::function<bool(Ship& ship, const std::string& parentModel, bool startAtExit)> loadInterior;
    std::function<void(Body&)> tickBody;  // one body tick in the loaded interior
};

// What happened, for the reports to other players and the mission.
struct SeatChangeResult {
    bool seatChanged = false;
    bool boarded = false;
    bool leftIntoCarrier = false;
    bool dockChanged = false;
    bool bombPlaced = false;
    bool terminalChanged = false;
};

inline constexpr float kCarrierArrivalSide = 13.0f;  // units beside a docked ship's berth
inline constexpr float kPutAwayWeaponY = -12.0f, kPutAwayWeaponZ = 10.0f;

// Whether another player sits in the ship.
bool shipOccupied(const Ship& ship);
// The body's eye, carried by the ship it is in.
Vector3 bodyEyeInSpace(const Ship& ship, const Body& body);

// The body as a pilot who starts a level in the seat finds it: facing along
// the ship, the view settled.
void sitAtSeat(Body& body, const ShipInterior& interior, bool alongBerths);

// `interaction` is the mission's interaction value: reading a log panel sets 1.
SeatChangeResult switchPiloting(SeatChangePlayer& player, SeatChangeWorld& world, uint8_t& interaction);
SeatChangeResult seatAction(SeatChangePlayer& player, SeatChangeWorld& world, uint8_t& interaction);
