/*
 * Keeps, for each cell of a 10 x 10 x 10 grid over a mesh's box, the list of faces whose triangles
 * overlap that cell. build fills the lists with a separating-axis triangle-box test. read and
 * write move them as little-endian int32 values, and read checks every value against the mesh's
 * face count before replacing anything. firstHit hands each candidate cell's list to the mesh's
 * own segment test, trying cells from the segment's start cell through its end cell. cellOf turns
 * one coordinate into a clamped cell number for both building and querying.
 */
#include "space/SegmentGrid.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/AtomicFile.h"
#include "render/ObjMesh.h"

namespace {

// Projections of the triangle and the box (centred at the origin, half
// sizes h) on axis, tested for a gap.
bool separatedOn(const Vector3& axis, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& h) {
    const float pa = dot(axis, a), pb = dot(axis, b), pc = dot(axis, c);
    // r is how far the box reaches along the axis: each half size weighted by the size of the axis
    // component. The axis need not be unit length, because both sides scale alike.
    const float r = h.x * std::fabs(axis.x) + h.y * std::fabs(axis.y) + h.z * std::fabs(axis.z);
    const float lo = std::min({pa, pb, pc}), hi = std::max({pa, pb, pc});
    // There is a gap when the triangle's interval lies wholly above r or wholly below -r.
    return lo > r || hi < -r;
}

void putInt(std::ostream& out, int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    // The low byte is written first, whatever the host's byte order.
    const char bytes[4] = {char(u & 0xff), char((u >> 8) & 0xff), char((u >> 16) & 0xff), char((u >> 24) & 0xff)};
    out.write(bytes, 4);
}

bool getInt(std::istream& in, int32_t& v) {
    unsigned char bytes[4];
    if (!in.read(reinterpret_cast<char*>(bytes), 4)) return false;
    // The bytes are put back together low byte first, then the unsigned value is turned into
    // int32.
    v = static_cast<int32_t>(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
                             uint32_t(bytes[3]) << 24);
    return true;
}

// Cell (3, 4, 5) is 345. The result is only inside the array for indices 0..9, which cellOf
// returns.
int cellIndex(int ix, int iy, int iz) { return ix * 100 + iy * 10 + iz; }

}  // namespace

bool triangleOverlapsBox(const Vector3& a0, const Vector3& b0, const Vector3& c0, const Vector3& boxMin,
                         const Vector3& boxMax) {
    const Vector3 centre = (boxMin + boxMax) * 0.5f;
    const Vector3 h = (boxMax - boxMin) * 0.5f;
    // Moving everything to the box centre makes the box span -h to h on each axis.
    const Vector3 a = a0 - centre, b = b0 - centre, c = c0 - centre;
    // The box's own axes.
    for (int i = 0; i < 3; ++i) {
        const float lo = std::min({a[i], b[i], c[i]}), hi = std::max({a[i], b[i], c[i]});
        if (lo > h[i] || hi < -h[i]) return false;
    }
    // The triangle's plane.
    const Vector3 e0 = b - a, e1 = c - b, e2 = a - c;
    // The normal is left unnormalised; separatedOn copes with any length.
    const Vector3 n = cross(e0, e1);
    if (separatedOn(n, a, b, c, h)) return false;
    // Edge by box axis crossings.
    const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (const Vector3& e : {e0, e1, e2})
        for (const Vector3& u : axes) {
            const Vector3 axis = cross(u, e);
            // An edge parallel to u gives an axis near zero, onto which every projection is about
            // zero and no gap can show, so it is skipped.
            if (dot(axis, axis) < 1e-20f) continue;
            if (separatedOn(axis, a, b, c, h)) return false;
        }
    return true;
}

int SegmentGrid::cellOf(float p, float low, float high) {
    const float size = high - low;
    // A flat or NaN box axis fails this test and gives cell 0.
    if (!(size > 0.0f)) return 0;
    // For a box from 0 to 10, p = 7.5 gives floor(7.5) = 7. p = 10 gives 10, which the next test
    // clamps to 9.
    const float f = std::floor((p - low) / size * kCells);
    if (!(f >= 0.0f)) return 0;  // also NaN
    if (f >= kCells - 1) return kCells - 1;
    return static_cast<int>(f);
}

void SegmentGrid::build(const ObjMesh& mesh) {
    for (auto& cell : cells) cell.clear();
    Vector3 low = mesh.boundsMin, high = mesh.boundsMax;
    // Without planesReady, the mesh's stored bounds are not used, and the box is measured from the
    // positions themselves.
    if (!mesh.positions.empty() && !mesh.planesReady) {
        low = high = mesh.positions.front();
        for (const Vector3& p : mesh.positions)
            for (int i = 0; i < 3; ++i) {
                low[i] = std::min(low[i], p[i]);
                high[i] = std::max(high[i], p[i]);
            }
    }
    const Vector3 size = high - low;
    auto cellLow = [&](int axis, int i) { return low[axis] + size[axis] * static_cast<float>(i) / kCells; };
    auto cellHigh = [&](int axis, int i) { return low[axis] + size[axis] * static_cast<float>(i + 1) / kCells; };
    // Faces outer, cells inner: each cell still lists its faces in ascending order.
    for (int f = 0; f < mesh.faceCount(); ++f) {
        const ObjFace& face = mesh.faces[f];
        const Vector3 &a = mesh.corner(face, 0), &b = mesh.corner(face, 1), &c = mesh.corner(face, 2);
        int first[3], last[3];
        for (int i = 0; i < 3; ++i) {
            // The triangle's extent on each axis gives the block of cells it can reach. The box
            // test below then prunes that block.
            first[i] = cellOf(std::min({a[i], b[i], c[i]}), low[i], high[i]);
            last[i] = cellOf(std::max({a[i], b[i], c[i]}), low[i], high[i]);
            // A corner on a cell boundary also touches the cell below.
            first[i] = std::max(0, first[i] - 1);
        }
        for (int ix = first[0]; ix <= last[0]; ++ix)
            for (int iy = first[1]; iy <= last[1]; ++iy)
                for (int iz = first[2]; iz <= last[2]; ++iz) {
                    const Vector3 boxMin{cellLow(0, ix), cellLow(1, iy), cellLow(2, iz)};
                    const Vector3 boxMax{cellHigh(0, ix), cellHigh(1, iy), cellHigh(2, iz)};
                    // Each face is pushed at most once per cell, because each cell of the block is
                    // visited once per face.
                    if (triangleOverlapsBox(a, b, c, boxMin, boxMax)) cells[cellIndex(ix, iy, iz)].push_back(f);
                }
    }
}

bool SegmentGrid::read(std::istream& in, int faceCount, std::string& reason) {
    std::array<std::vector<int32_t>, kCellCount> loaded;
    for (int cell = 0; cell < kCellCount; ++cell) {
        int32_t count = 0;
        if (!getInt(in, count)) {
            reason = "ends inside cell " + std::to_string(cell);
            return false;
        }
        // Bounding count by faceCount also bounds the resize just below by the mesh's size.
        if (count < 0 || count > faceCount) {
            reason = "cell " + std::to_string(cell) + " claims " + std::to_string(count) + " faces of " +
                     std::to_string(faceCount);
            return false;
        }
        loaded[cell].resize(static_cast<size_t>(count));
        for (int32_t& face : loaded[cell]) {
            if (!getInt(in, face)) {
                reason = "ends inside cell " + std::to_string(cell);
                return false;
            }
            if (face < 0 || face >= faceCount) {
                reason = "cell " + std::to_string(cell) + " names face " + std::to_string(face) + " of " +
                         std::to_string(faceCount);
                return false;
            }
        }
    }
    // The stream must end exactly after the last cell. Extra bytes fail the read.
    if (in.peek() != std::char_traits<char>::eof()) {
        reason = "has data after the last cell";
        return false;
    }
    // Cells are replaced only after every check has passed.
    cells = std::move(loaded);
    return true;
}

bool SegmentGrid::readFile(const std::string& path, int faceCount, std::string& reason) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        reason = "cannot be opened";
        return false;
    }
    if (!read(in, faceCount, reason)) return false;
    // fileName is set only after a successful read.
    fileName = path;
    return true;
}

void SegmentGrid::write(std::ostream& out) const {
    for (const auto& cell : cells) {
        putInt(out, static_cast<int32_t>(cell.size()));
        for (int32_t face : cell) putInt(out, face);
    }
}

bool SegmentGrid::writeFile(const std::string& path) const {
    // The whole grid is built in memory first and handed to writeFileAtomically in one piece.
    std::ostringstream out(std::ios::binary);
    write(out);
    return writeFileAtomically(path, out.str());
}

bool SegmentGrid::firstHit(ObjMesh& mesh, const Vector3& start, const Vector3& displacement) const {
    const Vector3 end = start + displacement;
    // Cells are found from the mesh's stored bounds.
    const Vector3 &low = mesh.boundsMin, &high = mesh.boundsMax;
    int s[3], e[3];
    for (int i = 0; i < 3; ++i) {
        s[i] = cellOf(start[i], low[i], high[i]);
        e[i] = cellOf(end[i], low[i], high[i]);
    }
    auto tryCell = [&](int ix, int iy, int iz) {
        const auto& cell = cells[cellIndex(ix, iy, iz)];
        // An empty cell is not passed to the mesh at all.
        return !cell.empty() && mesh.firstHitInFaces(start, displacement, cell.data(), static_cast<int>(cell.size()));
    };
    // The search returns at the first cell that reports a hit, in this order: the start cell, the
    // end cell, then the block in x, y, z order.
    if (tryCell(s[0], s[1], s[2])) return true;
    const bool sameCell = s[0] == e[0] && s[1] == e[1] && s[2] == e[2];
    if (!sameCell && tryCell(e[0], e[1], e[2])) return true;
    // For a start cell (1,1,1) and an end cell (3,2,1), the block is 3 x 2 x 1 = 6 cells, and 4 of
    // them are tried here.
    for (int ix = std::min(s[0], e[0]); ix <= std::max(s[0], e[0]); ++ix)
        for (int iy = std::min(s[1], e[1]); iy <= std::max(s[1], e[1]); ++iy)
            for (int iz = std::min(s[2], e[2]); iz <= std::max(s[2], e[2]); ++iz) {
                // The start and end cells were already tried.
                if ((ix == s[0] && iy == s[1] && iz == s[2]) || (ix == e[0] && iy == e[1] && iz == e[2])) continue;
                if (tryCell(ix, iy, iz)) return true;
            }
    return false;
}
