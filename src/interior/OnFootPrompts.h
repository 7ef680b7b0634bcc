#pragma once
// The prompts that tell the walking player what Tab and Shift would do
// here, chosen from where the player stands. The key's picture goes into
// the gap of the text.
#include <string>
#include <vector>

#include "config/Controls.h"

class Body;
class Ship;
class ShipInterior;
class SolarSystem;

enum class PromptKey { None, Tab, Shift };

struct OnFootPrompt {
    std::string text;
    PromptKey key = PromptKey::None;
    float y = 0.0f;  // at depth -10
    bool leftArrow = false, rightArrow = false;  // the panel's pages
};

// What the prompts depend on.
struct PromptSituation {
    PlayerActivity activity = OnFoot;
    bool inPilotArea = false;
    bool shipOccupied = false;
    bool inExitArea = false;
    bool shipAttached = false;
    bool nearShip = false;
    bool nearTurret = false;
    bool nearOccupied = false;
    bool nearHasInterior = false;
    bool atPanel = false;
    int panelPage = 0;
    int logPageCount = 0;
    bool atBombSite = false;
    bool atLockedDoor = false;  // a shut door within reach, and no key carried
};

std::vector<OnFootPrompt> onFootPrompts(const PromptSituation& situation);
// The situation of the player standing in ship's interior.
PromptSituation promptSituation(PlayerActivity activity, const Ship& ship, const Body& body,
                                const ShipInterior& interior, const SolarSystem& level);
