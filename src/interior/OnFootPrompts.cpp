/*
 * Chooses the walking player's prompts in two steps. promptSituation gathers the facts from the
 * area queries, the ship and the interior into a PromptSituation. onFootPrompts then reads only
 * that situation and turns it into texts, each with its key and its row height at depth 10. Only
 * the on-foot and terminal activities get prompts.
 */
#include "interior/OnFootPrompts.h"

#include "interior/Body.h"
#include "interior/InteriorDoors.h"
#include "interior/OnFootAreas.h"
#include "interior/SeatChange.h"
#include "interior/ShipInterior.h"
#include "space/Ship.h"

namespace {
// Row heights at depth 10, which promptRowY maps to pixels; the seat and ship prompts share the
// same height.
constexpr float kSeatRow = -3.1f, kExitRow = -3.5f, kShipRow = -3.1f, kPanelRow = -4.0f;
constexpr float kDoorRow = -4.4f;  // below the panel's row: a door may stand beside a panel
}  // namespace

std::vector<OnFootPrompt> onFootPrompts(const PromptSituation& s) {
    std::vector<OnFootPrompt> prompts;
    // Any other activity gets an empty list.
    if (s.activity != OnFoot && s.activity != AtTerminal) return prompts;
    // The pilot area is tested before the exit area, so at most one of these two prompts appears.
    if (s.inPilotArea) {
        // The run of spaces in each text leaves the gap where the key's picture is drawn.
        if (s.shipOccupied) prompts.push_back({"CAN'T PILOT UNTIL THIS FOOL GETS UP", PromptKey::None, kSeatRow});
        else prompts.push_back({"PRESS     TO PILOT SHIP", PromptKey::Tab, kSeatRow});
    } else if (s.inExitArea) {
        if (s.shipAttached) prompts.push_back({"PRESS     TO LEAVE SHIP", PromptKey::Shift, kExitRow});
        else prompts.push_back({"CAN'T LEAVE SHIP UNLESS DOCKED", PromptKey::None, kExitRow});
    }
    // Tested independently of the seat and exit areas, so a ship prompt can join a seat prompt at
    // the same row height.
    if (s.nearShip) {
        if (s.nearTurret) {
            if (s.nearOccupied) prompts.push_back({"TURRET IS IN USE", PromptKey::None, kShipRow});
            else prompts.push_back({"PRESS     TO MAN TURRET", PromptKey::Tab, kShipRow});
        } else if (!s.nearHasInterior && s.nearOccupied) {
            prompts.push_back({"SHIP FULL", PromptKey::None, kShipRow});
        } else {
            prompts.push_back({"PRESS     TO BOARD SHIP", PromptKey::Tab, kShipRow});
        }
    }
    if (s.atPanel) {
        OnFootPrompt panel{s.activity == AtTerminal ? "PRESS     TO STOP READING" : "PRESS     TO READ PANEL",
                           PromptKey::Tab, kPanelRow};
        // With logPageCount 3, page 0 shows only the right arrow and page 3 shows only the left
        // one.
        panel.leftArrow = s.panelPage > 0;
        panel.rightArrow = s.panelPage < s.logPageCount;
        prompts.push_back(panel);
    } else if (s.atBombSite) {
        prompts.push_back({"PRESS     TO PLACE BOMB", PromptKey::Shift, kPanelRow});
    }
    if (s.atLockedDoor) prompts.push_back({"LOCKED: THE DOOR NEEDS A KEY", PromptKey::None, kDoorRow});
    return prompts;
}

PromptSituation promptSituation(PlayerActivity activity, const Ship& ship, const Body& body,
                                const ShipInterior& interior, const SolarSystem& level) {
    PromptSituation s;
    s.activity = activity;
    s.inPilotArea = insideMarkerArea(interior.pilotMarker, body.position);
    s.shipOccupied = shipOccupied(ship);
    s.inExitArea = insideMarkerArea(interior.exitMarker, body.position);
    s.shipAttached = ship.flightState == Attached;
    // The nearby ship is searched for from the player's eye in space coordinates, and the first
    // match wins.
    if (const Ship* near = nearbyShip(level, &ship, bodyEyeInSpace(ship, body))) {
        s.nearShip = true;
        s.nearTurret = near->isTurret != 0;
        s.nearOccupied = shipOccupied(*near);
        s.nearHasInterior = near->hasInterior != 0;
    }
    s.atPanel = panelNear(interior, body.position) != nullptr;
    s.panelPage = interior.panelPage;
    s.logPageCount = interior.logPageCount;
    s.atBombSite = bombSiteNear(interior, body.position) != nullptr;
    // A carried key hides the locked-door prompt.
    s.atLockedDoor = !carriesKey(body) && shutDoorNear(interior, body.position) != nullptr;
    return s;
}
