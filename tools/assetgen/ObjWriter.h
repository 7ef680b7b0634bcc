#pragma once
// Writes a generated mesh as a Wavefront OBJ file with its MTL material
// library, in the subset the game reads: triangles with position, texture
// and normal indices on every corner, "usemtl" blocks, and the game's own
// material keys (blending, alpha testing, sphere maps, scrolling and
// turning textures, normal maps, texture scale).
#include <string>
#include <vector>

#include "Mesh.h"

struct Material {
    std::string name;         // one word; never a part of another material's name in the same file
    V3 ambient{0.4f, 0.4f, 0.4f};   // at most 1.5 per component
    V3 diffuse{0.8f, 0.8f, 0.8f};
    V3 specular{0.2f, 0.2f, 0.2f};
    float shininess = 20;
    std::string texture;      // file next to the OBJ; empty: the caller's bound texture shows
    std::string normalMap;    // file next to the OBJ, or empty
    float repeatU = 0, repeatV = 0;  // "-s" option of map_Kd when non-zero
    bool sphereMap = false;
    bool alphaTest = false;   // makes the whole model alpha-tested and two-sided
    int blendMode = 0;        // 0 opaque, 1 alpha, 2 colour, 3 additive, 4 alpha / one minus colour
    float blendAlpha = 1;
    float scrollS = 0, scrollT = 0, turn = 0;  // texture animation per step
};

struct Model {
    std::string name;  // file base name, e.g. "Aphex" for Aphex.obj and Aphex.mtl
    Mesh mesh;
    std::vector<Material> materials;  // triangles refer to them by index
    int animationDelay = 0;           // frames between texture animation steps
};

// Writes folder/name.obj and folder/name.mtl. Fails (and writes nothing
// useful) when a triangle names no material, a material name is empty,
// holds blanks or is contained in another name, or a file cannot be written.
bool writeModel(const std::string& folder, const Model& model);
