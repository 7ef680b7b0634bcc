#pragma once
// Which ships a collision query can possibly touch. A query only tests the
// end point of its segment against each ship's boxes, so a ship counts when
// that point lies within its reach. Small ships go into the cells of a
// uniform grid their reach overlaps; large ones (stations) are always
// offered. Rebuilt once per tick, with a margin for the motion of one tick;
// a ship that moves farther than its margin after the build (a jump, a
// bounce) is followed and from then on offered to every query, so that the
// answer never misses a ship a full search would find.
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
    // After a listed ship has moved: beyond its margin it is offered to
    // every query until the next build. Ships not listed at the build (a
    // missile) are ignored.
    void follow(const Ship& ship);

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
    std::vector<int> movers_;  // left their cells since the build; always offered, ascending
    std::vector<Vector3> origin_;  // position at the build, by list index
    std::vector<float> slack_;     // how far it may move and still be found in its cells
    std::vector<uint8_t> offered_;  // large or a mover
    std::vector<std::pair<const Ship*, int>> indexOf_;  // list index by ship, sorted by address
};
