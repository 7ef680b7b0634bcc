#pragma once
// The numbers behind the space backdrop, without OpenGL: the sky cube's
// faces and files, the sun's glow squares, the haze grid around planets
// and the lens flare's elements along the sun's axis.
#include <array>
#include <string>
#include <vector>

#include "math/Vector3.h"

// --- sky cube ---
inline constexpr int kSkyFaces = 6;
inline constexpr int kSkySets = 3;
inline constexpr float kSkyHalfSize = 10.0f;

struct SkyCorner {
    Vector3 position;
    float s = 0, t = 0;
};
// Faces in the order right, left, top, bottom, front, back; corners in
// drawing order.
extern const std::array<std::array<SkyCorner, 4>, kSkyFaces> kSkyCube;
// "Textures/SkyScapes/<set prefix><face suffix>"; empty for a set outside
// 0..2 (an index from the network is never trusted).
std::string skyFacePath(int set, int face);

// --- sun ---
inline constexpr float kSunLightDistance = 5000.0f;  // light 1 along the sun direction
inline constexpr float kSunQueryDistance = 4500.0f;  // the visibility probe's point
struct GlowSquare {
    int texture = 0;  // 0 glow, 1 streaks, 2 hard glow, 3 halo
    float r = 1, g = 1, b = 1, a = 1;
    float halfSize = 1;
};
enum SceneryTexture { GlowTexture = 0, StreaksTexture = 1, HardGlowTexture = 2, HaloTexture = 3 };
// The three squares of the sun in the sky pass, in drawing order.
extern const std::array<GlowSquare, 3> kSunGlow;

// --- haze ---
inline constexpr int kHazeCells = 10;
inline constexpr float kHazeSizePerScale = 50.0f;  // half-size per unit of the planet's y scale
struct HazeCorner {
    Vector3 normal;  // (u, v, (1-|u|)(1-|v|)): brighter towards the middle when lit
    float s = 0, t = 0;
    Vector3 position;
};
// Quads of the square -halfSize..halfSize split into 10 x 10, four
// corners each, ready to draw as GL_QUADS.
std::vector<HazeCorner> hazeGrid(float halfSize);

// --- lens flare ---
struct FlareElement {
    float factor;  // share of the sun's distance along the flare axis
    int texture;   // HardGlowTexture or HaloTexture
    float r, g, b;
    float size;    // the square's half-size is 0.2 x size
};
inline constexpr float kFlareAlpha = 0.5f;
inline constexpr float kFlareSizeScale = 0.2f;
extern const std::array<FlareElement, 13> kLensFlare;
// Centres of the flare's squares for a camera at the origin looking along
// viewDirection. The axis runs from the sun towards a point half the sun's
// distance along the view.
std::array<Vector3, 13> flarePositions(const Vector3& sunPosition, const Vector3& viewDirection);
