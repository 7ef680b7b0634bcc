// What the map shows without hovering: a bright ring round the player's
// node, and the names of that node and of the open nodes next to it, so a
// player sees at once where the ship is and where it can go.
#include <GL/glew.h>

#include <cmath>

#include "game/CampaignMap.h"
#include "game/GameWorld.h"
#include "game/MapLabelLayout.h"
#include "render/TextLabel.h"
#include "render/TextLayout.h"

namespace {

constexpr float kNameScale = 12.0f;
constexpr float kNamePadding = 5.0f;
constexpr float kNameBoxHeight = 24.0f;   // as the hover label's box
constexpr float kNameTextDrop = 2.0f;     // from the box's top to the line's top
constexpr float kMarkerClearance = 14.0f; // names keep off every node's marker
constexpr float kRingInner = 13.0f, kRingOuter = 18.0f;
constexpr int kRingSegments = 32;
constexpr float kPlayerColour[3] = {1.0f, 0.92f, 0.45f};
constexpr float kNeighbourColour[3] = {0.85f, 0.9f, 1.0f};

bool onScreen(const MissionNode& node, int W, int H) {
    return node.screenX >= 0 && node.screenX < W && node.screenY >= 0 && node.screenY < H;
}

bool openNeighbour(const MissionNode& from, const MissionNode* node) {
    if (node == nullptr || node->locked != 0) return false;
    for (int k = 0; k < from.neighbourCount; ++k)
        if (from.neighbours[static_cast<size_t>(k)] == node) return true;
    return false;
}

void drawRing(float x, float y) {
    constexpr float kTurn = 6.28318531f;
    glBegin(GL_TRIANGLE_STRIP);
    for (int i = 0; i <= kRingSegments; ++i) {
        const float a = kTurn * static_cast<float>(i) / kRingSegments;
        const float c = std::cos(a), s = std::sin(a);
        glVertex2f(x + kRingInner * c, y + kRingInner * s);
        glVertex2f(x + kRingOuter * c, y + kRingOuter * s);
    }
    glEnd();
}

void drawNameBox(const BitmapFont& font, const std::string& name, const LabelRect& box, const float* colour) {
    glDisable(GL_TEXTURE_2D);
    glColor4f(0.0f, 0.0f, 0.0f, 0.65f);  // dark behind the text, so the sky does not eat it
    glBegin(GL_QUADS);
    glVertex2f(box.left, box.bottom);
    glVertex2f(box.right, box.bottom);
    glVertex2f(box.right, box.top);
    glVertex2f(box.left, box.top);
    glEnd();
    drawLabel(font, name, box.left + kNamePadding, box.top - kNameTextDrop, 0, kNameScale, colour[0], colour[1],
              colour[2]);
}

}  // namespace

namespace campaign {

void drawPlayerNodeAndNames(const GameWorld& world) {
    const SolarSystem& map = world.solarSystem;
    const int W = world.viewportWidth, H = world.viewportHeight;
    const MissionNode* home = map.findNode(world.campaign.destinationNodeID);
    if (home == nullptr) return;
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(kPlayerColour[0], kPlayerColour[1], kPlayerColour[2], 1.0f);
    drawRing(static_cast<float>(home->screenX), static_cast<float>(home->screenY));

    // The player's node first, so it gets the best place; a hovered node
    // already shows its name in the hover label.
    std::vector<const MissionNode*> named;
    std::vector<LabelRequest> requests, markers;
    for (const auto& node : map.nodes) {
        markers.push_back({static_cast<float>(node->screenX), static_cast<float>(node->screenY), 0, 0});
        const bool wanted = node.get() == home || openNeighbour(*home, node.get());
        if (!wanted || node->hovered || node->missionName.empty() || !onScreen(*node, W, H)) continue;
        const float width = textAdvance(world.art.titleFont, node->missionName.c_str()) * kNameScale + 2 * kNamePadding;
        const LabelRequest request{static_cast<float>(node->screenX), static_cast<float>(node->screenY), width,
                                   kNameBoxHeight};
        if (node.get() == home) {
            named.insert(named.begin(), node.get());
            requests.insert(requests.begin(), request);
        } else {
            named.push_back(node.get());
            requests.push_back(request);
        }
    }
    const std::vector<LabelRect> boxes = layoutLabels(requests, markers, kMarkerClearance, W, H);
    for (size_t i = 0; i < named.size(); ++i)
        drawNameBox(world.art.titleFont, named[i]->missionName, boxes[i],
                    named[i] == home ? kPlayerColour : kNeighbourColour);
}

}  // namespace campaign
