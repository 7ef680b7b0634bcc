/*
 * Hands each collision query the ships whose padded reach could hold its point. build puts small
 * ships into a uniform grid as (cell key, index) pairs, groups them by hash bucket with a counting
 * sort, and keeps the rest in large_. candidates hashes the query point's cell, scans that one
 * bucket and merges large_ in. cellOf divides by the cellSize_ chosen in the latest build, so
 * queries only hold against that build.
 */
#include "world/ShipBroadPhase.h"

#include <algorithm>
#include <cmath>

#include "space/Ship.h"

namespace {

constexpr float kLargeReach = 120.0f;   // beyond this a ship is offered to every query
constexpr float kMotionMargin = 10.0f;  // plus twice a ship's own speed

// hitReach 20 at speed 5 gives 20 + 10 + 10 = 40.
float reachOf(const Ship& ship) { return ship.hitReach + 2.0f * length(ship.velocity) + kMotionMargin; }

}  // namespace

int ShipBroadPhase::cellOf(float v) const {
    const float c = std::floor(v / cellSize_);
    // Clamping before the cast keeps far-away coordinates within the int range.
    return static_cast<int>(std::clamp(c, -1.0e6f, 1.0e6f));
}

int64_t ShipBroadPhase::keyOf(int cx, int cy, int cz) const {
    constexpr int64_t kSpan = 1 << 21;
    return ((int64_t(cx) + kSpan) << 42) | ((int64_t(cy) + kSpan) << 21) | (int64_t(cz) + kSpan);
}

size_t ShipBroadPhase::bucketOf(int64_t key) const {
    uint64_t h = static_cast<uint64_t>(key) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h >> 32) & bucketMask_;
}

void ShipBroadPhase::build(const std::vector<std::unique_ptr<Ship>>& ships) {
    entries_.clear();
    large_.clear();
    // With no small ships largestSmall stays 0, and the cell size falls to its floor of 16.
    float largestSmall = 0.0f;
    for (const auto& ship : ships) {
        const float r = reachOf(*ship);
        if (r <= kLargeReach) largestSmall = std::max(largestSmall, r);
    }
    // Cells twice the largest small reach: each small ship touches at most 8.
    cellSize_ = std::max(2.0f * largestSmall, 16.0f);
    for (int i = 0; i < static_cast<int>(ships.size()); ++i) {
        const Ship& ship = *ships[i];
        const float r = reachOf(ship);
        // A non-finite position cannot be put into cells, so that ship is offered to every query,
        // as a large one is.
        if (r > kLargeReach || !std::isfinite(ship.position.x + ship.position.y + ship.position.z)) {
            large_.push_back(i);
            continue;
        }
        const Vector3& p = ship.position;
        for (int cx = cellOf(p.x - r); cx <= cellOf(p.x + r); ++cx)
            for (int cy = cellOf(p.y - r); cy <= cellOf(p.y + r); ++cy)
                for (int cz = cellOf(p.z - r); cz <= cellOf(p.z + r); ++cz) entries_.emplace_back(keyOf(cx, cy, cz), i);
    }
    size_t buckets = 16;
    while (buckets < 2 * entries_.size()) buckets *= 2;
    bucketMask_ = buckets - 1;
    // One extra slot lets bucket b's range end at start[b + 1]. The counts become start offsets
    // through the prefix sums.
    bucketStart_.assign(buckets + 1, 0);
    for (const auto& e : entries_) ++bucketStart_[bucketOf(e.first) + 1];
    for (size_t b = 0; b < buckets; ++b) bucketStart_[b + 1] += bucketStart_[b];
    cells_.resize(entries_.size());
    std::vector<uint32_t>& next = fill_;
    next.assign(bucketStart_.begin(), bucketStart_.end() - 1);
    // Entries are in list order, and the counting sort keeps that order.
    for (const auto& e : entries_) cells_[next[bucketOf(e.first)]++] = e;
    built_ = true;
}

void ShipBroadPhase::candidates(const Vector3& point, std::vector<int>& out) const {
    out.clear();
    // A non-finite query point skips the grid but still receives the large ships.
    if (std::isfinite(point.x + point.y + point.z)) {
        const int64_t key = keyOf(cellOf(point.x), cellOf(point.y), cellOf(point.z));
        const size_t b = bucketOf(key);
        // The bucket scan is skipped when there are no entries, including before the first build,
        // when bucketStart_ is still empty.
        if (!cells_.empty())
            for (uint32_t k = bucketStart_[b]; k < bucketStart_[b + 1]; ++k)
                if (cells_[k].first == key) out.push_back(cells_[k].second);
    }
    if (large_.empty()) return;
    const size_t small = out.size();
    out.insert(out.end(), large_.begin(), large_.end());
    // Both runs are ascending, the grid hits in list order and large_ in push order, so the merge
    // keeps the whole result ascending.
    std::inplace_merge(out.begin(), out.begin() + static_cast<long>(small), out.end());
}
