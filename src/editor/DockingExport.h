#pragma once
// Cutting a carrier's hangar out of its outside model, so the interior
// built around its docking berths can match it: the berths of a ship file
// become docking areas of the interior being edited, and every face of the
// ship's model that touches a berth is written whole to
// "Models/docking_station1.obj" and its ".mtl" (each replaced whole), ready
// to be imported as a platform. No GL is needed.
#include <string>
#include <vector>

#include "render/ObjWrite.h"

class LevelMarker;
class ObjMesh;
class ShipInterior;

struct DockingExport {
    bool written = false;
    int faces = 0;        // faces cut out
    int areasAdded = 0;   // berths added to the interior as docking areas
    std::string message;  // what to tell the user
};

// The faces of mesh with a corner within 0.01 of a vertex that lies
// strictly inside one of the areas (|vertex - offset| < scale on every
// axis), each with its three corners and its material, in face order.
std::vector<ExportTriangle> facesInAreas(const ObjMesh& mesh, const std::vector<const LevelMarker*>& areas);

// Reads the ship file's "shipModel:" and "dockingStation:" lines, adds each
// berth to the interior as a docking area (a second run adds them again)
// and writes the faces in all of the interior's new areas. A ship file
// without a model writes empty files.
DockingExport exportDockingGeometry(ShipInterior& interior, const std::string& shipFilePath);
