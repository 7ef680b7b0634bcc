#pragma once
// Which ships a collision query can possibly touch. A query only tests the
// end point of its segment against each ship's boxes, so a ship counts when
// that point lies within its reach. Small ships go into the cells of a
// uniform grid their reach overlaps; large ones (stations) are always
// offered. Rebuilt once per tick, with a margin for the motion of one tick.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "math/Vector3.h"

class Ship;

class ShipBroadPhase {
public:
    void build(const std::vector<std::unique_ptr<Ship>>& ships);
    void invalidate() { built_ = false; }
    bool built() const { return built_; }
    // List indices of the ships that may hold point, ascending.
    void candidates(const Vector3& point, std::vector<int>& out) const;

private:
    int64_t keyOf(int cx, int cy, int cz) const;
    int cellOf(float v) const;

    bool built_ = false;
    float cellSize_ = 64.0f;
    size_t bucketOf(int64_t key) const;

    // (cell key, list index) pairs grouped by hash bucket with a counting
    // sort: building and looking up are both linear in the entries touched.
    std::vector<std::pair<int64_t, int>> entries_, cells_;
    std::vector<uint32_t> bucketStart_;  // cells_ of bucket b: [start[b], start[b + 1])
    size_t bucketMask_ = 0;
    std::vector<uint32_t> fill_;
    std::vector<int> large_;  // always offered
};
