// The sky cube as the game uploads it: each shipped sky's six pictures,
// read through the game's own decoder and flip, meet their neighbours along
// all twelve edges of the cube without a visible seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "render/ImageDecode.h"
#include "render/SkyGeometry.h"
#include "render/TexturePacking.h"

#include "InGameFolder.h"

namespace {

// A face's frame: the corner at texture (0, 0) and the edges along s and t.
struct FaceFrame {
    Vector3 origin, sAxis, tAxis;
};

FaceFrame frameOf(int face) {
    FaceFrame f;
    Vector3 sEnd, tEnd;
    for (const SkyCorner& c : kSkyCube[static_cast<size_t>(face)]) {
        if (c.s == 0 && c.t == 0) f.origin = c.position;
        if (c.s == 1 && c.t == 0) sEnd = c.position;
        if (c.s == 0 && c.t == 1) tEnd = c.position;
    }
    f.sAxis = sEnd - f.origin;
    f.tAxis = tEnd - f.origin;
    return f;
}

// Whether a point of the cube's surface lies on this face, and where.
bool onFace(const FaceFrame& f, const Vector3& p, float& s, float& t) {
    const Vector3 d = p - f.origin;
    const Vector3 normal = cross(f.sAxis, f.tAxis);
    if (std::fabs(dot(d, normal)) > 1e-3f * length(normal)) return false;
    s = dot(d, f.sAxis) / dot(f.sAxis, f.sAxis);
    t = dot(d, f.tAxis) / dot(f.tAxis, f.tAxis);
    return s > -1e-3f && s < 1 + 1e-3f && t > -1e-3f && t < 1 + 1e-3f;
}

// The mean colour of a small square of texels just inside the face at (s, t),
// so a single star does not decide.
std::array<double, 3> colourNear(const PackedTexture& tex, float s, float t) {
    const int cx = std::clamp(static_cast<int>(s * tex.width), 3, tex.width - 4);
    const int cy = std::clamp(static_cast<int>(t * tex.height), 3, tex.height - 4);
    std::array<double, 3> sum{};
    for (int y = cy - 3; y <= cy + 3; ++y)
        for (int x = cx - 3; x <= cx + 3; ++x)
            for (int c = 0; c < 3; ++c)
                sum[static_cast<size_t>(c)] += tex.pixels[(static_cast<size_t>(y) * tex.width + x) * tex.components + c];
    for (double& v : sum) v /= 49.0;
    return sum;
}

}  // namespace

TEST(SkySeams, EveryShippedSkyMeetsItselfAlongTheCubesEdges) {
    const InGameFolder inGame;
    if (skyFacePath(0, 0).empty() || !std::filesystem::exists(skyFacePath(0, 0))) GTEST_SKIP() << "no sky pictures";
    std::array<FaceFrame, kSkyFaces> frames;
    for (int f = 0; f < kSkyFaces; ++f) frames[static_cast<size_t>(f)] = frameOf(f);
    for (int set = 0; set < kSkySets; ++set) {
        SCOPED_TRACE(skyFacePath(set, 0));
        std::array<PackedTexture, kSkyFaces> faces;
        for (int f = 0; f < kSkyFaces; ++f) ASSERT_TRUE(decodeTextureFile(skyFacePath(set, f), faces[static_cast<size_t>(f)]));
        // Walk each face's four edges; the same points on the neighbouring
        // face must show the same sky.
        double worst = 0.0;
        for (int f = 0; f < kSkyFaces; ++f) {
            const FaceFrame& a = frames[static_cast<size_t>(f)];
            for (int edge = 0; edge < 4; ++edge) {
                double difference = 0.0;
                int samples = 0;
                for (int i = 1; i < 32; ++i) {
                    const float u = i / 32.0f;
                    const float s = edge == 0 ? u : edge == 1 ? u : edge == 2 ? 0.0f : 1.0f;
                    const float t = edge == 0 ? 0.0f : edge == 1 ? 1.0f : u;
                    const Vector3 p = a.origin + a.sAxis * s + a.tAxis * t;
                    for (int g = 0; g < kSkyFaces; ++g) {
                        float s2 = 0, t2 = 0;
                        if (g == f || !onFace(frames[static_cast<size_t>(g)], p, s2, t2)) continue;
                        const auto mine = colourNear(faces[static_cast<size_t>(f)], s, t);
                        const auto theirs = colourNear(faces[static_cast<size_t>(g)], s2, t2);
                        for (int c = 0; c < 3; ++c) difference += std::fabs(mine[static_cast<size_t>(c)] - theirs[static_cast<size_t>(c)]);
                        ++samples;
                    }
                }
                ASSERT_GT(samples, 0) << "face " << f << " edge " << edge << " has no neighbour";
                worst = std::max(worst, difference / samples);
            }
        }
        EXPECT_LT(worst, 12.0) << "a seam between faces (mean difference of the three channels, 0..765)";
    }
}
