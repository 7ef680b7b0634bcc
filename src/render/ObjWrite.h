#pragma once
// Writing a set of triangles as an OBJ model and its MTL material library,
// in the subset the reader takes back.
#include <ostream>
#include <string>
#include <vector>

#include "math/Vector3.h"
#include "render/ObjMesh.h"

// One triangle to keep: its corners and the index of its source material.
struct ExportTriangle {
    Vector3 positions[3];
    Vector3 textureCoords[3];  // s, t (the third component only takes part in merging)
    Vector3 normals[3];
    int material = 0;
};

struct ObjFileTexts {
    std::string obj;
    std::string mtl;
};

// Positions, coordinates and normals closer than 0.01 to an earlier one are
// merged; triangles are grouped by material (ascending, stable); only the
// used materials are written, with their diffuse map as a bare file name.
// libraryBaseName names the MTL in the "mtllib" line (".mtl" is appended).
// Triangles whose material index is outside materials are left out.
ObjFileTexts formatObjModel(const std::string& libraryBaseName, const std::vector<ExportTriangle>& triangles,
                            const std::vector<ObjMaterial>& materials);

void writeObjModel(std::ostream& obj, std::ostream& mtl, const std::string& libraryBaseName,
                   const std::vector<ExportTriangle>& triangles, const std::vector<ObjMaterial>& materials);

// Writes "Models/<name><number>.mtl" and "Models/<name><number>.obj" under the
// working directory, each replaced whole (a failed write leaves the old file).
// The texture files named in the MTL are expected beside them in Models/.
bool writeObjModel(const std::string& name, const std::string& number, const std::vector<ExportTriangle>& triangles,
                   const std::vector<ObjMaterial>& materials);
