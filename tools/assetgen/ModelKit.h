#pragma once
// Shared pieces of the generated models: material presets over the model
// textures, and small parts that many models use (glow discs, nozzles,
// lights, greebles). Models list their materials in a fixed order and refer
// to them by index while building.
#include <string>
#include <vector>

#include "Mesh.h"
#include "ObjWriter.h"

namespace kit {

// Plated hull with seams (normal-mapped), tinted by `tint`.
Material hull(const std::string& name, const V3& tint);
// Dark gunmetal trim.
Material trim(const std::string& name, const V3& tint = {1, 1, 1});
Material rust(const std::string& name, const V3& tint = {1, 1, 1});
Material hazard(const std::string& name);
// Glossy glass through a sphere map.
Material glass(const std::string& name, const V3& tint = {0.7f, 0.8f, 1.0f});
// Added on top of what lies behind: engine nozzles, lamps, lit windows.
Material glow(const std::string& name, const V3& colour, const char* texture = nullptr);
Material textured(const std::string& name, const char* texture, const V3& diffuse, float shininess = 20);
// A plain colour with no texture of its own: the caller's bound texture shows.
Material bare(const std::string& name, const V3& diffuse);

// A flat disc facing `normal` with the texture square spread over it
// (a round glow picture then shows as a glowing disc).
void disc(Mesh& m, const V3& centre, const V3& normal, float radius, int segments);
// A camera-independent glowing point: three crossed discs.
void lamp(Mesh& m, const V3& centre, float radius);
// A jet nozzle pointing along -z from `at`: outer bell in the current
// material, the inside in `innerMaterial` and a glow disc in `glowMaterial`.
void nozzle(Mesh& m, const V3& at, float radius, float length, int innerMaterial, int glowMaterial);
// Random small boxes standing on a rectangle of a surface (u and v span it, n is its normal).
void greebles(Mesh& m, const V3& origin, const V3& u, const V3& v, const V3& n, int count, float maxSize,
              unsigned seed);

}  // namespace kit
