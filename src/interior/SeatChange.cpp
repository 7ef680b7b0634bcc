/*
 * Moves the player between the pilot seat, walking, the panel, other ships and a carrier. It works
 * only through the references in SeatChangePlayer and the callbacks in SeatChangeWorld.
 * switchPiloting and seatAction each branch first on the activity, then on where the body stands
 * relative to the interior's markers. Sitting down sets camera offsets and yaw and pitch offset
 * targets toward the seat or panel, and getting up clears them. The body's own yaw and position
 * are kept, so the view eases over by offsets. Boarding and leaving read the old ship's model or
 * position before loadInterior, then re-point p.ship.
 */
#include "interior/SeatChange.h"

#include <cmath>

#include "interior/Body.h"
#include "interior/OnFootAreas.h"
#include "interior/ShipInterior.h"
#include "space/CameraRig.h"
#include "space/Ship.h"
#include "space/SolarSystem.h"

namespace {

constexpr float kHalfTurn = 3.14159f, kTurn = 6.28318f;
// The seat turn has always wrapped by these, a little off pi and 2 pi.
constexpr float kSeatHalfTurn = 3.1459f, kSeatTurn = 6.2918f;
constexpr float kSeatFacing = 1.57f;
constexpr float kPanelStandOff = 0.625f;  // in front of the panel
constexpr float kPanelEyeRise = 2.7f;
constexpr float kPanelPitch = 1.2f;
constexpr int kSettleTicks = 5;
constexpr int kPlacedBomb = 8;
constexpr uint8_t kBombInteraction = 2;
constexpr uint8_t kLogReadInteraction = 1;
constexpr size_t kShortestInteriorName = 4;

// Brings a into -halfTurn..halfTurn by whole turns. With the panel values, 4.0 becomes 4.0 -
// 6.28318 = -2.28318.
float wrapAngle(float a, float halfTurn, float turn) {
    while (a > halfTurn) a -= turn;
    while (a < -halfTurn) a += turn;
    return a;
}

const Vector3 kWeaponPutAway{0.0f, kPutAwayWeaponY, kPutAwayWeaponZ};

// Only the targets of the yaw and pitch offsets are zeroed, so the view eases back rather than
// snapping.
void clearCameraOffsets(Body& body) {
    body.cameraOffset = {};
    body.yawOffsetTarget = body.pitchOffsetTarget = 0.0f;
}

// Zeroes steering, pointer and thrust, so a ship just left carries no input forward.
void clearSteering(Ship& ship) {
    if (ship.camera != nullptr) {
        ship.camera->steerX = ship.camera->steerY = 0.0f;
        ship.camera->pointerX = ship.camera->pointerY = 0.0f;
    }
    ship.thrust = {};
    ship.angularThrust = {};
}

// Standing up and sitting down are one toggle.
void toggleSeat(SeatChangePlayer& p) {
    Body& body = p.body;
    if (p.activity == Piloting) {
        if (p.ship != nullptr) clearSteering(*p.ship);
        body.weaponMotion.offset = {};
        clearCameraOffsets(body);
        p.activity = OnFoot;
        return;
    }
    // Standing still while seated: the body stops, the weapon is put away and the flashlight goes
    // off.
    body.velocity = {};
    body.acceleration = {};
    body.weaponMotion.offset = kWeaponPutAway;
    p.activity = Piloting;
    p.flashlight = false;
}

// The camera moves to the seat and turns along the ship.
void seatCameraTurn(SeatChangePlayer& p, const ShipInterior& interior, bool alongBerths) {
    Body& body = p.body;
    body.cameraOffset = interior.pilotMarker.position - body.position;
    // With berths, the target cancels the body's yaw, for a facing of 0; otherwise it faces
    // kSeatFacing. Example: yaw 0.5 gives 1.57 - 0.5 = 1.07.
    const float target = alongBerths ? -body.yaw : kSeatFacing - body.yaw;
    body.yawOffsetTarget = wrapAngle(target, kSeatHalfTurn, kSeatTurn);
    body.pitchOffsetTarget = -body.pitch;
}

void takeSeatAfterBoarding(SeatChangePlayer& p, SeatChangeWorld& w) {
    Body& body = p.body;
    clearCameraOffsets(body);
    // Offsets and targets are zeroed and the body is set to the seat facing before it settles, so
    // the settling ticks start from a known pose.
    body.yawOffset = body.pitchOffset = 0.0f;
    body.yaw = kSeatFacing;
    body.pitch = 0.0f;
    body.weaponMotion.offset = kWeaponPutAway;
    // Up to five body ticks in the new interior, and none when no tickBody is given.
    for (int i = 0; i < kSettleTicks && w.tickBody; ++i) w.tickBody(body);
    body.eyePosition = body.position;  // the view starts settled in the seat
    seatCameraTurn(p, w.interior, false);
}

void board(SeatChangePlayer& p, SeatChangeWorld& w, Ship& target) {
    // Saved before loadInterior moves the body, so leaving the turret returns to this spot.
    if (target.isTurret) p.turretReturn = p.body.position;
    // An empty name when the player is in no ship.
    const std::string parentModel = p.ship != nullptr ? p.ship->modelFile : std::string();
    w.loadInterior(target, parentModel, target.hasInterior != 0);
    p.ship = &target;
    // A ship without an interior has nowhere to walk, so the player goes straight to the seat.
    if (!target.hasInterior && p.activity != Piloting) toggleSeat(p);
}

void leaveIntoCarrier(SeatChangePlayer& p, SeatChangeWorld& w) {
    Ship& ship = *p.ship;
    Ship& carrier = *ship.carrier;
    Vector3 arrival = ship.carrierOffset;
    // Beside the berth: x - 13 for dockSide 1, x + 13 for any other side. A turret instead returns
    // to the saved spot.
    arrival.x += ship.dockSide == 1 ? -kCarrierArrivalSide : kCarrierArrivalSide;
    if (ship.isTurret) arrival = p.turretReturn;
    w.loadInterior(carrier, carrier.modelFile, false);
    // The position, the previous position and the eye are all set, so they agree at the arrival
    // point.
    p.body.position = p.body.previousPosition = arrival;
    p.body.eyePosition = arrival;
    p.ship = &carrier;
}

bool enterPanel(SeatChangePlayer& p, const Platform& panel) {
    Body& body = p.body;
    if (p.activity == AtTerminal) {
        clearCameraOffsets(body);
        body.weaponMotion.offset = {};
        p.activity = OnFoot;
        return true;
    }
    if (p.activity != OnFoot) return false;
    // Degrees to radians. For a rotation of 90 the stand-off direction is about (1, 0, 0), so the
    // eye goes 0.625 units that way from the panel and 2.7 up.
    const float r = panel.rotation.y * kHalfTurn / 180.0f;
    body.cameraOffset = panel.position + Vector3{std::sin(r), 0.0f, std::cos(r)} * kPanelStandOff - body.position;
    body.cameraOffset.y += kPanelEyeRise;
    // Turns the view to face the panel from its front. Example: yaw 0 and r 0 give pi, which is
    // left as it is.
    body.yawOffsetTarget = wrapAngle(kHalfTurn - (body.yaw - r), kHalfTurn, kTurn);
    body.pitchOffsetTarget = -body.pitch - kPanelPitch;
    body.velocity = {};
    body.acceleration = {};
    body.weaponMotion.offset = kWeaponPutAway;
    p.activity = AtTerminal;
    return true;
}

bool attachedTurret(const Ship& ship) { return ship.isTurret && ship.flightState == Attached; }

}  // namespace

// Another player's ship is marked remote.
bool shipOccupied(const Ship& ship) { return ship.isRemote != 0; }

// Unlike seatCameraTurn, this sets the offsets along with their targets, so the view is in place
// at once with no easing.
void sitAtSeat(Body& body, const ShipInterior& interior, bool alongBerths) {
    body.yaw = kSeatFacing;
    body.pitch = 0.0f;
    body.cameraOffset = interior.pilotMarker.position - body.position;
    body.yawOffset = body.yawOffsetTarget = alongBerths ? -kSeatFacing : 0.0f;
    body.pitchOffset = body.pitchOffsetTarget = 0.0f;
    body.weaponMotion.offset = kWeaponPutAway;
    body.eyePosition = body.position;
}

Vector3 bodyEyeInSpace(const Ship& ship, const Body& body) {
    return interiorToSpace(ship, body.position + body.cameraOffset);
}

SeatChangeResult switchPiloting(SeatChangePlayer& p, SeatChangeWorld& w, uint8_t& interaction) {
    SeatChangeResult result;
    if (p.ship == nullptr) return result;
    Ship& ship = *p.ship;
    // A seated player stands up in a ship with an interior. Otherwise they leave into the carrier
    // when docked; with neither, nothing happens.
    if (p.activity == Piloting) {
        if (ship.hasInterior) {
            toggleSeat(p);
            result.seatChanged = true;
        } else if (ship.flightState == Attached && ship.carrier != nullptr) {
            toggleSeat(p);
            leaveIntoCarrier(p, w);
            result.seatChanged = result.leftIntoCarrier = true;
        }
        return result;
    }
    Ship* near = nearbyShip(w.level, &ship, bodyEyeInSpace(ship, p.body));
    // A ship with an interior that is not a turret can be boarded even with someone in it. Any
    // other ship only when no one else is in it.
    if (near != nullptr && ((!near->isTurret && near->hasInterior) || !shipOccupied(*near))) {
        board(p, w, *near);
        if (p.activity == Piloting) takeSeatAfterBoarding(p, w);
        result.boarded = true;
        return result;
    }
    // Away from the seat, Tab works the panel, if one is near. At the seat, it sits down unless
    // another player has it.
    if (!insideMarkerArea(w.interior.pilotMarker, p.body.position)) {
        if (const Platform* panel = panelNear(w.interior, p.body.position)) {
            result.terminalChanged = enterPanel(p, *panel);
            // Reading the ship's log is what a mission can wait for; a placed
            // bomb outranks it and keeps its value.
            if (result.terminalChanged && p.activity == AtTerminal && w.interior.logFlag == 0 &&
                interaction != kBombInteraction)
                interaction = kLogReadInteraction;
        }
        return result;
    }
    if (shipOccupied(ship)) return result;
    toggleSeat(p);
    seatCameraTurn(p, w.interior, hasBerths(ship));
    result.seatChanged = true;
    return result;
}

SeatChangeResult seatAction(SeatChangePlayer& p, SeatChangeWorld& w, uint8_t& interaction) {
    SeatChangeResult result;
    if (p.ship == nullptr) return result;
    Ship& ship = *p.ship;
    if (p.activity == Piloting) {
        // Seated, the action docks or undocks, except in a turret that is attached.
        if (!attachedTurret(ship)) result.dockChanged = dockAction(ship, w.level.dockingTarget);
        return result;
    }
    // On foot, anywhere but the exit of a docked ship, the action places a bomb at a nearby bomb
    // site, if any.
    if (ship.flightState != Attached || !insideMarkerArea(w.interior.exitMarker, p.body.position)) {
        if (pickUp* site = bombSiteNear(w.interior, p.body.position)) {
            site->itemType = kPlacedBomb;
            interaction = kBombInteraction;
            result.bombPlaced = true;
        }
        return result;
    }
    // A carrier whose interior level name is shorter than 4 characters is not entered.
    if (ship.carrier != nullptr && ship.carrier->interiorLevel.size() >= kShortestInteriorName) {
        leaveIntoCarrier(p, w);
        result.leftIntoCarrier = true;
    }
    return result;
}
