#pragma once
// The multiplayer galaxy as the client knows it: the systems the server has
// sent (nodes), the links between them, the system the player is in and the
// one last picked for travel. Nodes are numbered by the order they arrived
// in, which is also how the server names them in its messages.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "math/Vector3.h"
#include "net/GalaxyData.h"
#include "world/GalaxyMapView.h"

struct GalaxyNode {
    Vector3 position;       // map units; z stays 0
    float size = 0.0f;      // radius of the node's mark, map units
    bool hovered = false;   // the pointer was over the mark at the last hover test
    uint8_t kind = 0;       // colour class: 1, 2 or other
    int32_t linkCount = 0;  // 0..3
    std::array<int32_t, 3> links{};  // neighbour indices; a link is kept on one side only
};

class GalaxyMap {
public:
    // 4000 units of flight in space are 0.1 map units; map x is space x,
    // map y is space z.
    static constexpr float kMapUnitsPerSpaceUnit = 0.1f / 4000.0f;
    // Nodes closer than this to an earlier node are the same system sent again.
    static constexpr float kSameNodeDistance = 0.01f;
    // The server only ever adds nodes; a server that keeps sending new ones
    // must not grow the client without bound.
    static constexpr int kMaxNodes = 1024;
    static constexpr int kMaxLinksPerNode = 3;

    // Builds the map from one decoded frame: nodes (scaled by 0.1) or links
    // by index (a record naming a node the map does not have is skipped).
    void apply(const GalaxyData& frame);

    // The index of the appended node, or none when an earlier node lies
    // closer than kSameNodeDistance (or the map is full).
    std::optional<int> addNode(const Vector3& position, float size);
    // Stored on a's side while a has room, else on b's, else lost.
    void link(int a, int b);

    int nodeCount() const { return static_cast<int>(nodes_.size()); }
    const GalaxyNode* nodeAt(int index) const;
    int firstHoveredIndex() const;  // -1 when no mark is under the pointer
    // Either node holds the other among its links.
    bool neighbours(int a, int b) const;

    // Sets every node's hovered flag from the pointer (window pixels,
    // origin top-left) over the map drawn in `view`.
    void hover(const GalaxyMapView& view, int pointerX, int pointerY);

    // The right press over the map. Returns the autopilot's direction in
    // space (unit, y 0) when the hovered node is a neighbour of the current
    // one and becomes the travel target. Otherwise nothing starts; with no
    // autopilot running the hovered node (or none) still becomes the target,
    // as it shows what was picked, but a running autopilot keeps its target
    // so the arrival test still knows where the ship is going.
    std::optional<Vector3> pick(bool autopilotRunning);

    // Where the ship's mark is on the map for a ship at `shipPosition` in
    // the current system (the current node itself while there is none).
    Vector3 shipMark(const Vector3& shipPosition) const;
    // True once the ship's mark has passed the travel target, seen from the
    // current node: the ship has covered the distance the map shows.
    bool passedTarget(const Vector3& shipPosition) const;

    // The system the player is in, as the server names it. Returns where the
    // player's ship starts when this is a change from another node: 4000
    // units out on the side of the system it came from.
    std::optional<Vector3> enterNode(int index);

    std::optional<int> currentNode;   // none until the server places the player
    std::optional<int> travelTarget;  // the node last picked
    // The node the client should ask the server to move the player to; set
    // by the arrival test, cleared by the client once it has sent it.
    std::optional<int> travelRequest;

private:
    std::vector<GalaxyNode> nodes_;
};
