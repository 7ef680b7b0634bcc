/*
 * Turns a ship file's berths into docking areas of an interior and cuts the model faces around
 * them out into a separate OBJ. exportDockingGeometry reads the model path and the berth boxes
 * from the ship file and adds each box to the interior. It then loads the model into a scratch
 * mesh and gives it, with the new areas, to facesInAreas, whose triangles go to writeObjModel
 * together with the mesh's materials. facesInAreas first gathers the distinct vertices inside any
 * area, then keeps every face with a corner near one of them.
 */
#include "editor/DockingExport.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "interior/ShipInterior.h"
#include "render/ObjMesh.h"
#include "world/LevelObjects.h"

namespace docking_export {

constexpr float kSamePoint = 0.01f;
constexpr size_t kLineLength = 254;  // characters of a ship file line that count

// The scale works as a half-extent, and a vertex lying exactly on a face of the box does not
// count.
bool strictlyInside(const Vector3& p, const LevelMarker& area) {
    const Vector3 d = p - area.offset;
    return std::fabs(d.x) < area.scale.x && std::fabs(d.y) < area.scale.y && std::fabs(d.z) < area.scale.z;
}

// Each call scans the whole list and compares by distance against kSamePoint.
bool nearAny(const Vector3& p, const std::vector<Vector3>& points) {
    for (const Vector3& q : points)
        if (length(p - q) < kSamePoint) return true;
    return false;
}

// The material each face is drawn with (-1: none).
std::vector<int> faceMaterials(const ObjMesh& mesh) {
    // Ranges are clipped to 0..faceCount with an exclusive end. Where ranges overlap the later
    // material wins, and a face in no range keeps -1.
    std::vector<int> out(static_cast<size_t>(mesh.faceCount()), -1);
    for (int m = 0; m < mesh.materialCount(); ++m)
        for (const FaceRange& range : mesh.materials[static_cast<size_t>(m)].faceRanges)
            for (int f = std::max(range.start, 0); f < std::min(range.end, mesh.faceCount()); ++f)
                out[static_cast<size_t>(f)] = m;
    return out;
}

Vector3 entry(const std::vector<Vector3>& list, int index) {
    // OBJ indices count from 1, so index 1 gives list[0]. An index of 0, a negative index or one
    // past the list gives Vector3{}.
    const size_t i = static_cast<size_t>(index - 1);
    return index >= 1 && i < list.size() ? list[i] : Vector3{};
}

}  // namespace docking_export

std::vector<ExportTriangle> facesInAreas(const ObjMesh& mesh, const std::vector<const LevelMarker*>& areas) {
    using namespace docking_export;
    std::vector<Vector3> inside;
    for (const Vector3& p : mesh.positions) {
        bool in = false;
        for (const LevelMarker* area : areas) in = in || strictlyInside(p, *area);
        // A vertex closer than 0.01 to one already kept is merged with it, so duplicated positions
        // on a seam count once.
        if (in && !nearAny(p, inside)) inside.push_back(p);
    }
    std::vector<ExportTriangle> out;
    // With no vertex inside any area no face can touch one, so the faces are not scanned.
    if (inside.empty()) return out;
    const std::vector<int> materials = faceMaterials(mesh);
    for (size_t f = 0; f < mesh.faces.size(); ++f) {
        const ObjFace& face = mesh.faces[f];
        bool touches = false;
        for (int k = 0; k < 3 && !touches; ++k) touches = nearAny(mesh.corner(face, k), inside);
        if (!touches) continue;
        ExportTriangle t;
        for (int k = 0; k < 3; ++k) {
            t.positions[k] = mesh.corner(face, k);
            t.textureCoords[k] = entry(mesh.textureCoords, face.textureIndex[k]);
            t.normals[k] = entry(mesh.normals, face.normalIndex[k]);
        }
        t.material = materials[f];
        out.push_back(t);
    }
    return out;
}

DockingExport exportDockingGeometry(ShipInterior& interior, const std::string& shipFilePath) {
    using namespace docking_export;
    DockingExport result;
    std::ifstream in(shipFilePath);
    if (!in) {
        result.message = "Cannot read the ship file " + shipFilePath;
        return result;
    }
    std::string modelPath;
    std::vector<const LevelMarker*> areas;
    std::string line;
    while (std::getline(in, line)) {
        // The part of a line past 254 characters is dropped and never read as a line of its own.
        if (line.size() > kLineLength) line.resize(kLineLength);
        size_t at = line.find("shipModel:");
        if (at != std::string::npos) {
            // The 10 skipped characters are "shipModel:". The first word after them becomes the
            // path, and a later shipModel line replaces it.
            std::istringstream(line.substr(at + 10)) >> modelPath;
            continue;
        }
        at = line.find("dockingStation:");
        if (at == std::string::npos) continue;
        std::istringstream values(line.substr(at + 15));
        Vector3 position, scale;
        values >> position.x >> position.y >> position.z >> scale.x >> scale.y >> scale.z;
        areas.push_back(interior.addDockingArea(position, scale));
    }
    result.areasAdded = static_cast<int>(areas.size());
    // Without a model the files are still written, empty: the old cut-out
    // does not linger under the new berths.
    ObjMesh scratch;
    if (!modelPath.empty()) scratch.readObjFile(modelPath);
    const std::vector<ExportTriangle> faces = facesInAreas(scratch, areas);
    result.faces = static_cast<int>(faces.size());
    result.written = writeObjModel("docking_station", "1", faces, scratch.materials);
    if (!result.written) result.message = "Could not write Models/docking_station1.obj";
    else
        result.message = "Exported " + std::to_string(result.faces) + " faces to Models/docking_station1.obj";
    return result;
}
