/*
 * Turns triangles into the text of an OBJ model and its MTL library, and writes that pair to
 * streams or to files under Models/. formatObjModel drops triangles with an out-of-range material
 * and numbers every corner through three MergedList instances, so near-equal positions,
 * coordinates and normals share one entry. It then stable-sorts the kept triangles by material and
 * emits one MTL block per used material. The OBJ gets all v, vt and vn lines before the faces.
 */
#include "render/ObjWrite.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <unordered_map>

#include "config/LineScan.h"
#include "platform/AtomicFile.h"

namespace {

constexpr float kMergeDistance = 0.01f;  // world units; closer entries are one

// An output list that merges entries closer than kMergeDistance to one it
// holds, answering with the lowest matching number as a scan of the list in
// order would. A grid of cells as wide as the merge distance keeps it linear.
class MergedList {
public:
    // 1-based number of the entry that v became or merged into.
    int add(const Vector3& v) {
        const Cell cell = cellOf(v);
        // Cells are as wide as the merge distance, so any entry within it of v lies in v's cell or
        // one of the 26 around it, and all 27 are searched.
        int best = -1;
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dz = -1; dz <= 1; ++dz) {
                    const auto found = grid_.find(key({cell.x + dx, cell.y + dy, cell.z + dz}));
                    if (found == grid_.end()) continue;
                    for (int index : found->second) {
                        // The index < best test keeps the lowest match whatever order the cells
                        // are visited in: if entries 2 and 5 are both within 0.01, best is 2 and
                        // add returns 3.
                        if ((best < 0 || index < best) && length(entries[static_cast<size_t>(index)] - v) < kMergeDistance)
                            best = index;
                    }
                }
            }
        }
        if (best >= 0) return best + 1;
        entries.push_back(v);
        const int index = static_cast<int>(entries.size()) - 1;
        grid_[key(cell)].push_back(index);
        return index + 1;
    }

    std::vector<Vector3> entries;

private:
    struct Cell {
        int64_t x, y, z;
    };
    static int64_t cellCoordinate(float value) {
        // Far-out or broken values share edge cells; the distance test still decides.
        if (!std::isfinite(value)) return 0;
        // For example 0.025 falls in cell 2 and -0.005 in cell -1; the clamp keeps the double
        // inside int64_t range before the cast.
        const double c = std::floor(static_cast<double>(value) / kMergeDistance);
        return static_cast<int64_t>(std::clamp(c, -1e15, 1e15));
    }
    static Cell cellOf(const Vector3& v) { return {cellCoordinate(v.x), cellCoordinate(v.y), cellCoordinate(v.z)}; }
    static uint64_t key(const Cell& c) {
        // Mixes the three cell coordinates into one map key; negative coordinates take part as
        // their wrapped unsigned values.
        uint64_t h = static_cast<uint64_t>(c.x) * 0x9E3779B97F4A7C15ull;
        h ^= static_cast<uint64_t>(c.y) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
        h ^= static_cast<uint64_t>(c.z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
        return h;
    }
    // Cells whose keys collide share a bucket: only costs a few distance tests.
    std::unordered_map<uint64_t, std::vector<int>> grid_;
};

std::string bareFileName(const std::string& path) {
    // With no '/', npos + 1 wraps to 0 and the whole path stays; the same holds for '\', so
    // a/b\c.png becomes c.png.
    std::string name = path.substr(path.find_last_of('/') + 1);
    return name.substr(name.find_last_of('\\') + 1);
}

void appendVector(std::string& out, const char* key, const Vector3& v, int components) {
    out += key;
    for (int i = 0; i < components; ++i) {
        out += ' ';
        appendFloat(out, v[i]);
    }
    out += '\n';
}

void appendColour(std::string& out, const char* key, const float colour[4]) {
    appendVector(out, key, {colour[0], colour[1], colour[2]}, 3);
}

}  // namespace

ObjFileTexts formatObjModel(const std::string& libraryBaseName, const std::vector<ExportTriangle>& triangles,
                            const std::vector<ObjMaterial>& materials) {
    const int materialCount = static_cast<int>(materials.size());
    std::vector<size_t> kept;
    for (size_t i = 0; i < triangles.size(); ++i)
        if (triangles[i].material >= 0 && triangles[i].material < materialCount) kept.push_back(i);

    // Indices are numbered in the order the corners are walked, before sorting.
    MergedList positions, coords, normals;
    // Indexed by original triangle position so the later sort of kept leaves it intact; rows of
    // dropped triangles stay zero and are never written.
    std::vector<std::array<int, 9>> indices(triangles.size());
    for (size_t i : kept) {
        const ExportTriangle& t = triangles[i];
        for (int k = 0; k < 3; ++k) {
            // Each row holds position, coordinate and normal numbers per corner: corner k's
            // coordinate sits at k*3+1, so corner 2's is at 7.
            indices[i][static_cast<size_t>(k * 3)] = positions.add(t.positions[k]);
            indices[i][static_cast<size_t>(k * 3 + 1)] = coords.add(t.textureCoords[k]);
            indices[i][static_cast<size_t>(k * 3 + 2)] = normals.add(t.normals[k]);
        }
    }
    // Stable, so one material's triangles keep their input order; numbering already happened, so
    // entry numbers follow input order.
    std::stable_sort(kept.begin(), kept.end(),
                     [&](size_t a, size_t b) { return triangles[a].material < triangles[b].material; });

    ObjFileTexts out;
    std::vector<bool> used(materials.size(), false);
    for (size_t i : kept) used[static_cast<size_t>(triangles[i].material)] = true;
    for (size_t m = 0; m < materials.size(); ++m) {
        if (!used[m]) continue;
        const ObjMaterial& material = materials[m];
        out.mtl += "newmtl " + material.name + "\n";
        appendColour(out.mtl, "Ka", material.ambient);
        appendColour(out.mtl, "Kd", material.diffuse);
        appendColour(out.mtl, "Ks", material.specular);
        out.mtl += "Ns ";
        appendFloat(out.mtl, material.shininess);
        out.mtl += '\n';
        if (material.hasDiffuseTexture) out.mtl += "map_Kd " + bareFileName(material.diffuseTexturePath) + "\n";
    }

    out.obj = "mtllib " + libraryBaseName + ".mtl\n";
    for (const Vector3& v : positions.entries) appendVector(out.obj, "v", v, 3);
    for (const Vector3& v : coords.entries) appendVector(out.obj, "vt", v, 2);
    for (const Vector3& v : normals.entries) appendVector(out.obj, "vn", v, 3);
    int previous = -1;
    for (size_t i : kept) {
        const int material = triangles[i].material;
        // After the sort each material's triangles are contiguous, so each used material gets
        // exactly one usemtl line.
        if (material != previous) out.obj += "usemtl " + materials[static_cast<size_t>(material)].name + "\n";
        previous = material;
        out.obj += 'f';
        for (int k = 0; k < 3; ++k) {
            out.obj += ' ';
            for (int j = 0; j < 3; ++j) {
                if (j > 0) out.obj += '/';
                appendInt(out.obj, indices[i][static_cast<size_t>(k * 3 + j)]);
            }
        }
        out.obj += '\n';
    }
    return out;
}

void writeObjModel(std::ostream& obj, std::ostream& mtl, const std::string& libraryBaseName,
                   const std::vector<ExportTriangle>& triangles, const std::vector<ObjMaterial>& materials) {
    const ObjFileTexts texts = formatObjModel(libraryBaseName, triangles, materials);
    mtl << texts.mtl;
    obj << texts.obj;
}

bool writeObjModel(const std::string& name, const std::string& number, const std::vector<ExportTriangle>& triangles,
                   const std::vector<ObjMaterial>& materials) {
    // Name and number are joined with nothing between: ship and 3 give Models/ship3.obj and
    // Models/ship3.mtl.
    const std::string base = name + number;
    const ObjFileTexts texts = formatObjModel(base, triangles, materials);
    std::error_code error;
    // This overload reports through error instead of throwing, and error is not checked; success
    // comes only from the two writes.
    std::filesystem::create_directories("Models", error);
    // Both files are attempted even if the first fails, MTL first; the result is true only when
    // both succeed.
    const bool mtlWritten = writeFileAtomically("Models/" + base + ".mtl", texts.mtl);
    const bool objWritten = writeFileAtomically("Models/" + base + ".obj", texts.obj);
    return mtlWritten && objWritten;
}
