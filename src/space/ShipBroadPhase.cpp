/*
 * Builds, once per tick, a hashed uniform grid over the ship list and answers which list indices
 * may hold a point. build gives each ship a reach and sizes the cells from the largest small
 * reach. It records a (key, index) entry for each cell that a small ship's reach box covers, then
 * groups the entries by hash bucket. Large ships and ships with a non-finite position go straight
 * to the always-offered list. candidates reads one bucket and merges in the always-offered lists,
 * while follow relies on the origins and slacks that build recorded.
 */
#include "space/ShipBroadPhase.h"

#include <algorithm>
#include <cmath>

#include "space/Ship.h"

namespace {

constexpr float kLargeReach = 120.0f;   // beyond this a ship is offered to every query
constexpr float kMotionMargin = 10.0f;  // plus twice a ship's own speed
constexpr float kRoundingGuard = 1.0f;  // of the margin kept back for rounding in the hit tests

// Reach grows with speed: a hitReach of 20 at speed 5 gives 20 + 10 + 10 = 40.
float reachOf(const Ship& ship) { return ship.hitReach + 2.0f * length(ship.velocity) + kMotionMargin; }

}  // namespace

int ShipBroadPhase::cellOf(float v) const {
    // Flooring sends negative coordinates down, so -0.5 of a cell is cell -1; the clamp keeps huge
    // coordinates within int range.
    const float c = std::floor(v / cellSize_);
    return static_cast<int>(std::clamp(c, -1.0e6f, 1.0e6f));
}

int64_t ShipBroadPhase::keyOf(int cx, int cy, int cz) const {
    constexpr int64_t kSpan = 1 << 21;
    return ((int64_t(cx) + kSpan) << 42) | ((int64_t(cy) + kSpan) << 21) | (int64_t(cz) + kSpan);
}

size_t ShipBroadPhase::bucketOf(int64_t key) const {
    // This is a multiplicative hash; the upper half is used because the low bits of a product
    // depend only on the low bits of the key.
    uint64_t h = static_cast<uint64_t>(key) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h >> 32) & bucketMask_;
}

void ShipBroadPhase::build(const std::vector<std::unique_ptr<Ship>>& ships) {
    entries_.clear();
    large_.clear();
    movers_.clear();
    origin_.resize(ships.size());
    slack_.resize(ships.size());
    offered_.assign(ships.size(), 0);
    indexOf_.clear();
    for (int i = 0; i < static_cast<int>(ships.size()); ++i) indexOf_.emplace_back(ships[i].get(), i);
    std::sort(indexOf_.begin(), indexOf_.end());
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
        origin_[i] = ship.position;
        // At speed 5 the slack is 2*5 + 10 - 1 = 19. A move of up to 19 keeps every point within
        // hitReach of the new position inside the reach box inserted at the build.
        slack_[i] = r - ship.hitReach - kRoundingGuard;
        // The negated test also sends a NaN reach here, and a non-finite position cannot be mapped
        // to cells.
        if (!(r <= kLargeReach) || !std::isfinite(ship.position.x + ship.position.y + ship.position.z)) {
            large_.push_back(i);
            offered_[i] = 1;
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
    // Counts go one slot up and the prefix sum turns them into starts: entries in buckets 2, 0, 2
    // give starts 0, 1, 1, 3, so bucket 2 is [1, 3).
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

// Bucket entries come out in ascending index because cells_ keeps list order, and large_ and
// movers_ are ascending too, so each merge keeps the output sorted.
void ShipBroadPhase::candidates(const Vector3& point, std::vector<int>& out) const {
    out.clear();
    if (std::isfinite(point.x + point.y + point.z)) {
        const int64_t key = keyOf(cellOf(point.x), cellOf(point.y), cellOf(point.z));
        const size_t b = bucketOf(key);
        if (!cells_.empty())
            for (uint32_t k = bucketStart_[b]; k < bucketStart_[b + 1]; ++k)
                if (cells_[k].first == key) out.push_back(cells_[k].second);
    }
    for (const std::vector<int>* always : {&large_, &movers_}) {
        if (always->empty()) continue;
        const size_t before = out.size();
        out.insert(out.end(), always->begin(), always->end());
        std::inplace_merge(out.begin(), out.begin() + static_cast<long>(before), out.end());
    }
    // A mover may still be listed in its old cells.
    if (!movers_.empty()) out.erase(std::unique(out.begin(), out.end()), out.end());
}

void ShipBroadPhase::follow(const Ship& ship) {
    if (!built_) return;
    // Pairs compare by address first, so probing with index 0 lands on the ship's own pair, if it
    // is listed, because indices are never negative.
    const auto it = std::lower_bound(indexOf_.begin(), indexOf_.end(), std::make_pair(&ship, 0));
    if (it == indexOf_.end() || it->first != &ship) return;
    const int index = it->second;
    if (offered_[index]) return;
    const Vector3 d = ship.position - origin_[index];
    if (dot(d, d) <= slack_[index] * slack_[index]) return;  // false for a position gone non-finite too
    offered_[index] = 1;
    movers_.insert(std::upper_bound(movers_.begin(), movers_.end(), index), index);
}
