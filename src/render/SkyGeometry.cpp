/*
 * Holds the space backdrop's fixed geometry and builds the parts that depend on input: sky face
 * file names, the haze grid and the lens flare's positions. Nothing here calls OpenGL, so the
 * tables and functions can be checked on their own.
 */
#include "render/SkyGeometry.h"

#include <cmath>

namespace {

constexpr float H = kSkyHalfSize;
constexpr const char* kSetPrefixes[kSkySets] = {"RedNebula", "PurpleNebulae", "GreenNebula"};
constexpr const char* kFaceSuffixes[kSkyFaces] = {"_right1.png",  "_left2.png",  "_top3.png",
                                                  "_bottom4.png", "_front5.png", "_back6.png"};

}  // namespace

// Each face lies on one cube plane: right x = +H, left x = -H, top y = +H, bottom y = -H, front z
// = -H, back z = +H, with H = 10.
const std::array<std::array<SkyCorner, 4>, kSkyFaces> kSkyCube = {{
    {{{{H, -H, H}, 1, 0}, {{H, H, H}, 1, 1}, {{H, H, -H}, 0, 1}, {{H, -H, -H}, 0, 0}}},
    {{{{-H, -H, -H}, 1, 0}, {{-H, H, -H}, 1, 1}, {{-H, H, H}, 0, 1}, {{-H, -H, H}, 0, 0}}},
    {{{{-H, H, H}, 0, 1}, {{H, H, H}, 1, 1}, {{H, H, -H}, 1, 0}, {{-H, H, -H}, 0, 0}}},
    {{{{-H, -H, -H}, 0, 1}, {{H, -H, -H}, 1, 1}, {{H, -H, H}, 1, 0}, {{-H, -H, H}, 0, 0}}},
    {{{{H, -H, -H}, 1, 0}, {{H, H, -H}, 1, 1}, {{-H, H, -H}, 0, 1}, {{-H, -H, -H}, 0, 0}}},
    {{{{-H, -H, H}, 1, 0}, {{-H, H, H}, 1, 1}, {{H, H, H}, 0, 1}, {{H, -H, H}, 0, 0}}},
}};

std::string skyFacePath(int set, int face) {
    // An out-of-range index yields an empty path; otherwise set 1, face 2 gives
    // "Textures/SkyScapes/PurpleNebulae_top3.png".
    if (set < 0 || set >= kSkySets || face < 0 || face >= kSkyFaces) return {};
    return std::string("Textures/SkyScapes/") + kSetPrefixes[set] + kFaceSuffixes[face];
}

const std::array<GlowSquare, 3> kSunGlow = {{
    {GlowTexture, 0.8f, 0.8f, 0.6f, 1.0f, 5.0f},
    {StreaksTexture, 0.8f, 0.8f, 0.6f, 1.0f, 5.0f},
    {HardGlowTexture, 1.0f, 1.0f, 0.8f, 0.5f, 1.1f},
}};

std::vector<HazeCorner> hazeGrid(float x) {
    std::vector<HazeCorner> corners;
    corners.reserve(kHazeCells * kHazeCells * 4);
    // Grid index 0..10 maps to u and v from -1 to 1 and to s and t from 0 to 1; e.g. corner(10, 5)
    // gives u = 1, v = 0, normal (1, 0, 0), s = 1, t = 0.5 and position (x, 0, 0).
    auto corner = [x](int i, int j) {
        const float u = static_cast<float>(i) / kHazeCells * 2 - 1;
        const float v = static_cast<float>(j) / kHazeCells * 2 - 1;
        HazeCorner c;
        c.normal = {u, v, (1 - std::fabs(u)) * (1 - std::fabs(v))};
        c.s = static_cast<float>(i) / kHazeCells;
        c.t = static_cast<float>(j) / kHazeCells;
        c.position = {x * u, x * v, 0};
        return c;
    };
    // Each cell pushes its corners counter-clockwise in the u-v plane, 10 × 10 cells × 4 = 400
    // corners in all, matching the reserve.
    for (int i = 0; i < kHazeCells; ++i)
        for (int j = 0; j < kHazeCells; ++j) {
            corners.push_back(corner(i, j));
            corners.push_back(corner(i + 1, j));
            corners.push_back(corner(i + 1, j + 1));
            corners.push_back(corner(i, j + 1));
        }
    return corners;
}

const std::array<FlareElement, 13> kLensFlare = {{
    {0.08f, HardGlowTexture, 0.9f, 0.6f, 0.4f, 0.6f},
    {0.15f, HaloTexture, 0.8f, 0.5f, 0.6f, 1.7f},
    {0.175f, HaloTexture, 0.9f, 0.2f, 0.1f, 0.83f},
    {0.285f, HaloTexture, 0.7f, 0.7f, 0.4f, 1.6f},
    {0.2755f, HardGlowTexture, 0.9f, 0.9f, 0.2f, 0.8f},
    {0.4775f, HardGlowTexture, 0.93f, 0.82f, 0.73f, 1.0f},
    {0.49f, HaloTexture, 0.7f, 0.6f, 0.5f, 1.4f},
    {0.65f, HardGlowTexture, 0.7f, 0.8f, 0.3f, 1.8f},
    {0.63f, HardGlowTexture, 0.4f, 0.3f, 0.2f, 1.4f},
    {0.8f, HaloTexture, 0.7f, 0.5f, 0.5f, 1.4f},
    {0.7825f, HardGlowTexture, 0.8f, 0.5f, 0.1f, 0.6f},
    {1.0f, HaloTexture, 0.5f, 0.5f, 0.7f, 1.7f},
    {0.975f, HardGlowTexture, 0.4f, 0.1f, 0.9f, 2.0f},
}};

std::array<Vector3, 13> flarePositions(const Vector3& sun, const Vector3& viewDirection) {
    const float r = length(sun);
    // For a sun at (100, 0, 0) and view (0, 0, -1), r = 100 and the axis is (-100, 0, -50), about
    // (-0.894, 0, -0.447) once normalised; the 0.49 element then sits near (56.2, 0, -21.9).
    Vector3 axis = viewDirection * (0.5f * r) - sun;
    const float l = length(axis);
    // Looking straight past the sun the axis has no direction: the
    // elements then sit on the sun.
    axis = l > 1e-6f ? axis / l : Vector3();
    std::array<Vector3, 13> out{};
    for (size_t i = 0; i < kLensFlare.size(); ++i) out[i] = sun + axis * (r * kLensFlare[i].factor);
    return out;
}
