/*
 * Maintains the client's galaxy graph from server frames and drives travel between its nodes.
 * apply sends node frames through addNode, which drops near-duplicates and stops at kMaxNodes. It
 * sends link frames through link, which stores each edge on one side, so neighbours checks both
 * sides. hover flags the nodes under the pointer, and pick turns a hovered neighbour of
 * currentNode into an autopilot direction. passedTarget tests arrival, and enterNode moves
 * currentNode and returns the ship's entry point.
 */
#include "world/GalaxyMap.h"

#include <initializer_list>
#include <utility>

namespace {
constexpr float kServerToMap = 0.1f;    // node records are in server units
constexpr float kArrivalDistance = 4000.0f;  // space units between a system's centre and its edge
}  // namespace

void GalaxyMap::apply(const GalaxyData& frame) {
    // A frame carries either nodes or links, and the links flag says which.
    if (!frame.links) {
        for (const GalaxyNodeRecord& r : frame.nodes) {
            // A node sent again is dropped together with its kind.
            if (const auto added = addNode({kServerToMap * r.x, kServerToMap * r.y, 0.0f}, r.size))
                nodes_[*added].kind = r.kind;
        }
        return;
    }
    for (const GalaxyLinkRecord& r : frame.linkRecords) {
        if (nodeAt(r.a) != nullptr && nodeAt(r.b) != nullptr) link(r.a, r.b);
    }
}

std::optional<int> GalaxyMap::addNode(const Vector3& position, float size) {
    if (nodeCount() >= kMaxNodes) return std::nullopt;
    for (const GalaxyNode& n : nodes_) {
        // Every earlier node is checked, so a node 0.005 map units from one already held is
        // refused as the same system.
        if (length(n.position - position) < kSameNodeDistance) return std::nullopt;
    }
    GalaxyNode node;
    node.position = position;
    node.size = size;
    nodes_.push_back(node);
    // Nodes are only ever appended, so the index is the arrival order the server uses to name
    // nodes.
    return nodeCount() - 1;
}

void GalaxyMap::link(int a, int b) {
    if (nodeAt(a) == nullptr || nodeAt(b) == nullptr) return;
    // a's side is tried first, then b's. The return after the first store keeps the link on one
    // side only.
    for (auto [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
        GalaxyNode& n = nodes_[from];
        if (n.linkCount < kMaxLinksPerNode) {
            n.links[n.linkCount++] = to;
            return;
        }
    }
}

const GalaxyNode* GalaxyMap::nodeAt(int index) const {
    return index >= 0 && index < nodeCount() ? &nodes_[index] : nullptr;
}

int GalaxyMap::firstHoveredIndex() const {
    for (int i = 0; i < nodeCount(); ++i) {
        if (nodes_[i].hovered) return i;
    }
    return -1;
}

bool GalaxyMap::neighbours(int a, int b) const {
    const auto holds = [this](int from, int to) {
        const GalaxyNode* n = nodeAt(from);
        if (n == nullptr) return false;
        for (int i = 0; i < n->linkCount; ++i) {
            if (n->links[i] == to) return true;
        }
        return false;
    };
    return holds(a, b) || holds(b, a);
}

void GalaxyMap::hover(const GalaxyMapView& view, int pointerX, int pointerY) {
    for (GalaxyNode& n : nodes_) n.hovered = pointerOverNode(view, n.position, n.size, pointerX, pointerY);
}

std::optional<Vector3> GalaxyMap::pick(bool autopilotRunning) {
    const int i = firstHoveredIndex();
    // Only a neighbour of the current node starts travel; a hovered node elsewhere, or none, falls
    // through.
    const bool reachable = i >= 0 && currentNode && neighbours(*currentNode, i);
    if (!reachable) {
        if (!autopilotRunning) travelTarget = i >= 0 ? std::optional<int>(i) : std::nullopt;
        return std::nullopt;
    }
    travelTarget = i;
    const Vector3 d = nodes_[i].position - nodes_[*currentNode].position;
    // Map y is space z, so a map offset (3, 4) becomes the space direction (0.6, 0, 0.8).
    return normalised({d.x, 0.0f, d.y});
}

Vector3 GalaxyMap::shipMark(const Vector3& shipPosition) const {
    const GalaxyNode* c = currentNode ? nodeAt(*currentNode) : nullptr;
    const Vector3 centre = c != nullptr ? c->position : Vector3{};
    // Space x and z are scaled by 0.1 / 4000: a ship 4000 units out along x sits 0.1 map units
    // right of the centre.
    return centre + Vector3{shipPosition.x, shipPosition.z, 0.0f} * kMapUnitsPerSpaceUnit;
}

bool GalaxyMap::passedTarget(const Vector3& shipPosition) const {
    const GalaxyNode* c = currentNode ? nodeAt(*currentNode) : nullptr;
    const GalaxyNode* t = travelTarget ? nodeAt(*travelTarget) : nullptr;
    if (c == nullptr || t == nullptr) return false;
    // A negative dot means the mark lies beyond the target, on the far side of the plane through
    // it facing the current node. With current at (0,0), target at (1,0) and mark at (1.2,0), the
    // dot is -1 * 0.2 = -0.2.
    return dot(c->position - t->position, shipMark(shipPosition) - t->position) < 0.0f;
}

std::optional<Vector3> GalaxyMap::enterNode(int index) {
    const GalaxyNode* before = currentNode ? nodeAt(*currentNode) : nullptr;
    const GalaxyNode* after = nodeAt(index);
    // An index the map lacks clears currentNode rather than keeping the old one.
    currentNode = after != nullptr ? std::optional<int>(index) : std::nullopt;
    if (before == nullptr || after == nullptr || before == after) return std::nullopt;
    const Vector3 u = normalised(before->position - after->position);
    // The ship starts 4000 units towards the system it left. Going from node (0,0) into node (1,0)
    // gives u = (-1, 0), so the start is (-4000, 0, 0).
    return Vector3{u.x * kArrivalDistance, 0.0f, u.y * kArrivalDistance};
}
