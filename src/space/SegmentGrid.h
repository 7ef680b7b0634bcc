#pragma once
// A 10 x 10 x 10 grid over a model's box listing, per cell, the triangles
// that touch it, so a segment is tested against a few triangles instead of
// all of them. Stored as a ".seg" file: per cell (x slowest, z fastest) a
// little-endian int32 count and that many int32 face numbers, no header.
#include <array>
#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "math/Vector3.h"

class ObjMesh;
struct SegmentHit;

class SegmentGrid {
public:
    static constexpr int kCells = 10;  // per axis
    static constexpr int kCellCount = kCells * kCells * kCells;

    std::array<std::vector<int32_t>, kCellCount> cells;
    std::string fileName;  // the file it was read from or written to

    // Lists every face in every cell it overlaps (a true triangle-box test,
    // so large triangles are found in cells none of their corners reach).
    void build(const ObjMesh& mesh);

    // Checks every count and face number against faceCount; on any fault
    // returns false with the reason and leaves the grid untouched.
    bool read(std::istream& in, int faceCount, std::string& reason);
    bool readFile(const std::string& path, int faceCount, std::string& reason);
    void write(std::ostream& out) const;
    bool writeFile(const std::string& path) const;

    // Cell of a model-space point along each axis, clamped to 0..9; a flat
    // box axis gives cell 0.
    static int cellOf(float p, float low, float high);

    // First face crossed by the model-space segment start..start+displacement,
    // looking in the start cell, the end cell, then every cell of the block
    // between them. Updates the mesh's hit results like firstHitInFaces.
    bool firstHit(ObjMesh& mesh, const Vector3& start, const Vector3& displacement) const;
};

// Whether a triangle and an axis-aligned box overlap (separating axes).
bool triangleOverlapsBox(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& boxMin,
                         const Vector3& boxMax);
