#include "game/MapLabelLayout.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

constexpr float kGap = 18.0f;  // from the node's point to the near edge of its label
// A box off the window weighs this much more than one over another label.
constexpr float kOffWindowWeight = 4.0f;

// The places tried for a label, best first: right, left, above, below, then
// the four diagonals.
std::array<LabelRect, 8> candidates(const LabelRequest& r) {
    const float w = r.width, h = r.height;
    auto at = [&](float left, float bottom) { return LabelRect{left, bottom, left + w, bottom + h}; };
    return {at(r.x + kGap, r.y - h / 2), at(r.x - kGap - w, r.y - h / 2), at(r.x - w / 2, r.y + kGap),
            at(r.x - w / 2, r.y - kGap - h), at(r.x + kGap, r.y + kGap / 2), at(r.x + kGap, r.y - kGap / 2 - h),
            at(r.x - kGap - w, r.y + kGap / 2), at(r.x - kGap - w, r.y - kGap / 2 - h)};
}

LabelRect around(const LabelRequest& marker, float radius) {
    return {marker.x - radius, marker.y - radius, marker.x + radius, marker.y + radius};
}

// Keeps a box inside the window where it fits; a box wider than the window
// keeps its left edge in.
LabelRect clampedInto(LabelRect box, float W, float H) {
    const float dx = std::clamp(box.left, 0.0f, std::max(0.0f, W - box.width())) - box.left;
    const float dy = std::clamp(box.bottom, 0.0f, std::max(0.0f, H - box.height())) - box.bottom;
    return {box.left + dx, box.bottom + dy, box.right + dx, box.top + dy};
}

}  // namespace

float overlapArea(const LabelRect& a, const LabelRect& b) {
    const float w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const float h = std::min(a.top, b.top) - std::max(a.bottom, b.bottom);
    return w > 0.0f && h > 0.0f ? w * h : 0.0f;
}

std::vector<LabelRect> layoutLabels(const std::vector<LabelRequest>& requests, const std::vector<LabelRequest>& markers,
                                    float markerRadius, int windowWidth, int windowHeight) {
    const float W = static_cast<float>(windowWidth), H = static_cast<float>(windowHeight);
    const LabelRect window{0.0f, 0.0f, W, H};
    std::vector<LabelRect> placed;
    placed.reserve(requests.size());
    for (const LabelRequest& request : requests) {
        // The cost of a place: what it covers of the labels already placed
        // and of the markers, and what of it falls off the window.
        auto cost = [&](const LabelRect& box) {
            float covered = 0.0f;
            for (const LabelRect& other : placed) covered += overlapArea(box, other);
            for (const LabelRequest& marker : markers) covered += overlapArea(box, around(marker, markerRadius));
            const float off = box.width() * box.height() - overlapArea(box, window);
            return covered + kOffWindowWeight * off;
        };
        LabelRect best{};
        float bestCost = std::numeric_limits<float>::max();
        for (const LabelRect& box : candidates(request)) {
            const float c = cost(box);
            if (c < bestCost) {
                best = box;
                bestCost = c;
            }
            if (c <= 0.0f) break;  // a clean place: the first one wins
        }
        // No clean place: the best one, moved inside the window if it fell
        // off, since a cut name is worse than one over another.
        placed.push_back(clampedInto(best, W, H));
    }
    return placed;
}
