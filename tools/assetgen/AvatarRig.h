#pragma once
// The walking avatar's skeleton, mesh builder and skin layout. The figure is
// built standing, in model space: x forward, y up (0 at the soles), z to its
// right; each vertex follows one bone rigidly.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "Md2Writer.h"

namespace avatar {

struct Vec {
    float x = 0, y = 0, z = 0;
    Vec operator+(const Vec& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec operator-(const Vec& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec operator*(float s) const { return {x * s, y * s, z * s}; }
};

// Row-major 3x3 rotation; angles in degrees, right-handed.
struct Mat {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    static Mat rotX(float degrees);  // a hanging limb moves towards -z
    static Mat rotY(float degrees);  // the front turns towards -z
    static Mat rotZ(float degrees);  // a hanging limb swings forward, an upright one tips back
    Mat operator*(const Mat& o) const;
    Vec operator*(const Vec& v) const;
};

struct Xform {
    Mat r;
    Vec t;
    Vec apply(const Vec& p) const { return r * p + t; }
    Xform operator*(const Xform& o) const { return {r * o.r, r * o.t + t}; }  // o first
};

enum Bone : int {
    kPelvis,
    kSpine,
    kHead,
    kUpperArmR,
    kForearmR,
    kHandR,
    kUpperArmL,
    kForearmL,
    kHandL,
    kThighR,
    kShinR,
    kFootR,
    kThighL,
    kShinL,
    kFootL,
    kBoneCount
};

// Turn of one joint, degrees, applied twist first, then spread, then swing.
struct Joint {
    float swing = 0;   // about z: forward for a hanging limb
    float spread = 0;  // about x: towards -z for a hanging limb
    float twist = 0;   // about y
};

struct Pose {
    std::array<Joint, kBoneCount> joints{};
    Vec lift;  // added to the whole figure after it is set on the ground
};

// World transforms of every bone for a pose (before grounding).
std::array<Xform, kBoneCount> boneTransforms(const Pose& pose);

// Skin pixels, t from the top row; a region of the atlas.
struct Rect {
    int s0, t0, s1, t1;
};

// The skin atlas (256 x 256). Edges fall on 16-pixel lines so JPEG blocks
// never mix two regions.
namespace skin {
inline constexpr int kSize = 256;
inline constexpr Rect kHelmet{0, 0, 128, 64};     // wrapped round the head; the front is the middle
inline constexpr Rect kChest{128, 0, 192, 64};    // front of the chest plate
inline constexpr Rect kTorso{192, 0, 256, 64};    // the rest of the upper body
inline constexpr Rect kSuit{0, 64, 128, 128};     // arms and legs, wrapped; the front is the middle
inline constexpr Rect kPack{128, 64, 192, 128};   // backpack casing
inline constexpr Rect kTank{192, 64, 256, 128};   // air tanks, wrapped
inline constexpr Rect kRubber{0, 128, 64, 192};   // gloves and boots
inline constexpr Rect kSole{64, 128, 128, 192};   // boot soles
inline constexpr Rect kBelt{128, 128, 192, 160};
inline constexpr Rect kArmour{128, 160, 192, 192};  // shoulder and knee pads
inline constexpr Rect kHips{192, 128, 256, 192};
inline constexpr Rect kCollar{0, 192, 64, 256};
inline constexpr Rect kMetal{64, 192, 128, 256};
inline constexpr Rect kUnder{128, 192, 192, 256};  // plain dark suit: tube ends
}  // namespace skin

// The figure in its rest pose: vertices with their bones, texture
// coordinates and triangles (wound so that the game's normal points out).
struct Body {
    std::vector<Vec> rest;
    std::vector<int> bones;
    std::vector<md2out::TexCoord> texCoords;
    std::vector<md2out::Triangle> triangles;
};

Body buildBody();

// The named frames of every animation, walk first (the one the game plays).
struct Animation {
    std::string name;          // frames are name01, name02, ...
    std::vector<Pose> frames;  // the last one blends back into the first
    bool keepFeet = false;     // hold the feet where they stood (falling over)
};
std::vector<Animation> animations();

// Writes "Models/texture.jpg".
bool writeSkin(const std::string& path);

}  // namespace avatar
