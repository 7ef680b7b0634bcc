// Pointing and clicking between missions: nodes on the map, the briefing's
// "Launch" and "Exit", and the choices after a failed mission.
#include <cmath>
#include <cstdlib>

#include "game/CampaignMap.h"
#include "game/GameWorld.h"
#include "space/Ship.h"

namespace {

// π to single precision, used only to turn the field of view from degrees to radians.
constexpr float kPi = 3.14159265358979f;
// The briefing's buttons lie this far in front of the eye, in its units.
constexpr float kBriefingDepth = 10.0f;
// A rectangle as left, bottom, right and top edges, with left below right and bottom below top. It
// holds briefing-plane units before projected() and window pixels after.
struct Box {
    float left, bottom, right, top;
};
// Both buttons lie below the view's centre on the right, in briefing-plane units at
// kBriefingDepth. Their x ranges (2.05–3.75 and 3.95–4.95) do not overlap.
constexpr Box kLaunchButton{2.05f, -3.85f, 3.75f, -3.5f};
constexpr Box kExitButton{3.95f, -3.85f, 4.95f, -3.5f};

// The comparisons are strict, so a pointer exactly on an edge is outside.
bool inside(float px, float py, const Box& box) {
    return px > box.left && px < box.right && py > box.bottom && py < box.top;
}

// A box of the briefing plane in window pixels.
Box projected(const Box& box, int W, int H, float fovDegrees) {
    const float w = static_cast<float>(W), h = static_cast<float>(std::max(H, 1));
    // Cotangent of half the vertical field of view, the scale a perspective projection applies.
    // For 90 degrees, tan(45°) = 1 and f = 1.
    const float f = 1.0f / std::tan(fovDegrees * kPi / 360.0f);
    // Dividing by the depth does the perspective divide, and h / w corrects x for the aspect. With
    // W = 800, H = 600 and 90 degrees, sx = 0.075 and sy = 0.1. The Launch box then maps to x
    // 461.5–512.5 and y 184.5–195.
    const float sx = f * h / w / kBriefingDepth, sy = f / kBriefingDepth;
    // Maps -1..1 device coordinates to 0..W and 0..H pixels with the origin bottom left, as
    // mapClick's flipped cursor uses.
    auto toX = [&](float x) { return (x * sx + 1.0f) * 0.5f * w; };
    auto toY = [&](float y) { return (y * sy + 1.0f) * 0.5f * h; };
    return {toX(box.left), toY(box.bottom), toX(box.right), toY(box.top)};
}

// A linear scan of the first neighbourCount entries, matching by address.
bool isNeighbour(const MissionNode& node, const MissionNode* other) {
    for (int k = 0; k < node.neighbourCount; ++k)
        if (node.neighbours[static_cast<size_t>(k)] == other) return true;
    return false;
}

}  // namespace

namespace campaign {

BriefingButton briefingButtonAt(float px, float py, int W, int H, float fovDegrees) {
    if (inside(px, py, projected(kLaunchButton, W, H, fovDegrees))) return BriefingButton::Launch;
    if (inside(px, py, projected(kExitButton, W, H, fovDegrees))) return BriefingButton::Exit;
    return BriefingButton::None;
}

// All offsets scale with the height alone. At H = 650, unit is 1; at W = 1300, Continue spans x
// 835.7–997.7, Exit 1017.7–1095.7 and Difficulty 302–440.
EndPanelChoice endPanelChoiceAt(float px, float py, int W, int H) {
    const float w = static_cast<float>(W), h = static_cast<float>(H);
    const float unit = h / 650.0f;  // the panel's text scales with the height
    // One row band 26 units tall whose top is at h / 9. At H = 650 that is y 46.2–72.2.
    if (py < h / 9 - 26 * unit || py > h / 9) return EndPanelChoice::None;
    const float choices = w / 7 + w / 2, difficulty = w / 13;
    if (px >= choices && px <= choices + 162 * unit) return EndPanelChoice::Continue;
    if (px >= choices + 182 * unit && px <= choices + 260 * unit) return EndPanelChoice::Exit;
    if (px >= difficulty + 202 * unit && px <= difficulty + 340 * unit) return EndPanelChoice::Difficulty;
    return EndPanelChoice::None;
}

}  // namespace campaign

void GameWorld::mapClick(int x, int y, bool clicked) {
    // Window y grows downward, so it is flipped to the bottom-left origin of the nodes' screen
    // positions.
    const int cursorX = x, cursorY = viewportHeight - y;
    pointer.VirtualCursor = {cursorX, cursorY};

    if (*appMode == MissionMap) {
        std::string launchFile;
        for (const auto& n : solarSystem.nodes) {
            MissionNode& node = *n;
            // Every node's hover is cleared on each call, so only nodes inside the hit square on
            // this call show a hover label.
            node.hovered = 0;
            // A square test, not a circle: a node is hit only when both axes are under 10 pixels
            // away.
            if (std::abs(cursorX - node.screenX) >= campaign::kHitRadius ||
                std::abs(cursorY - node.screenY) >= campaign::kHitRadius)
                continue;
            if (clicked) {
                // Looked up afresh for every node: flying to one node makes
                // it the destination the next node under the cursor sees.
                MissionNode* destination = campaign::destinationNode(solarSystem, campaign.destinationNodeID);
                // A click on an unlocked neighbour of the destination flies there. A click on the
                // destination itself picks its mission. Anything else is only hovered.
                if (destination != nullptr && isNeighbour(node, destination) && node.locked == 0) {
                    if (player.ship != nullptr) campaign::startTravel(*player.ship, *destination, node);
                    // The destination moves at once, before the ship arrives, so the ring, the
                    // names and the next click already use the new node.
                    campaign.destinationNodeID = node.nodeId;
                } else if (&node == destination) {
                    campaign.currentMissionNode = node.nodeId;
                    launchFile = node.missionFile;
                }
            }
            node.hovered = 1;
        }
        // The launch waits until after the loop so every node's hover is settled. A file shorter
        // than four characters launches nothing.
        if (launchFile.size() >= campaign::kMinFileLength) {
            const int commanderLine = campaign::kCommanderVoiceLine;
            loadLevel(launchFile);  // records the progress while the map is still loaded
            *appMode = MissionBriefing;
            if (solarSystem.commanderVoice.size() >= campaign::kMinFileLength) soundBank.playVoice(commanderLine);
        }
        return;
    }

    // From here on, only clicks count: the briefing and the end panel ignore hovering.
    if (!clicked) return;
    const float px = static_cast<float>(cursorX), py = static_cast<float>(cursorY);
    if (*appMode == MissionBriefing) {
        switch (campaign::briefingButtonAt(px, py, viewportWidth, viewportHeight, FOV)) {
            case campaign::BriefingButton::Launch:
                // A launch only happens on the destination node, so the destination's id picks the
                // mission's music.
                soundBank.playMusic(campaign::launchMusicFor(campaign.destinationNodeID));
                *appMode = Playing;
                // Resets the trigger value, which becomes 2 once a bomb is placed, for the new
                // mission.
                campaign.interactionValue = 0;
                break;
            case campaign::BriefingButton::Exit:
                enterMissionMap();
                break;
            case campaign::BriefingButton::None:
                break;
        }
        return;
    }

    // The choices are only on screen after a failed mission.
    if (campaign.missionEndCountdown <= 0 || campaign.missionOutcome != 2) return;
    switch (campaign::endPanelChoiceAt(px, py, viewportWidth, viewportHeight)) {
        case campaign::EndPanelChoice::Continue: restartMission(); break;
        case campaign::EndPanelChoice::Exit: enterMissionMap(); break;
        // Cycles 0, 1, 2, 0.
        case campaign::EndPanelChoice::Difficulty: difficulty = (difficulty + 1) % 3; break;
        case campaign::EndPanelChoice::None: break;
    }
}
