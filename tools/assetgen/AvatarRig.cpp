// Rotations and the skeleton's joints.
#include "AvatarRig.h"

#include "Maths.h"

namespace avatar {
namespace {

float radians(float degrees) { return degrees * kPi / 180.0f; }

struct BoneInfo {
    int parent;
    Vec pivot;  // joint position in the rest pose
};

// Joint positions of the standing figure, 77 units tall with the eyes at 71.5.
constexpr float kShoulderZ = 10.5f, kHipZ = 4.6f;
const BoneInfo kBones[kBoneCount] = {
    {-1, {0, 40, 0}},                   // pelvis
    {kPelvis, {0, 44.5f, 0}},           // spine (waist)
    {kSpine, {0, 63.5f, 0}},            // head (neck)
    {kSpine, {0, 61, kShoulderZ}},      // right shoulder
    {kUpperArmR, {0, 47.5f, kShoulderZ}},
    {kForearmR, {0, 35, kShoulderZ}},
    {kSpine, {0, 61, -kShoulderZ}},     // left shoulder
    {kUpperArmL, {0, 47.5f, -kShoulderZ}},
    {kForearmL, {0, 35, -kShoulderZ}},
    {kPelvis, {0, 39, kHipZ}},          // right hip
    {kThighR, {0, 21.5f, kHipZ}},       // knee
    {kShinR, {0, 4.5f, kHipZ}},         // ankle
    {kPelvis, {0, 39, -kHipZ}},
    {kThighL, {0, 21.5f, -kHipZ}},
    {kShinL, {0, 4.5f, -kHipZ}},
};

}  // namespace

Mat Mat::rotX(float degrees) {
    const float c = std::cos(radians(degrees)), s = std::sin(radians(degrees));
    return {{{1, 0, 0}, {0, c, -s}, {0, s, c}}};
}

Mat Mat::rotY(float degrees) {
    const float c = std::cos(radians(degrees)), s = std::sin(radians(degrees));
    return {{{c, 0, s}, {0, 1, 0}, {-s, 0, c}}};
}

Mat Mat::rotZ(float degrees) {
    const float c = std::cos(radians(degrees)), s = std::sin(radians(degrees));
    return {{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}};
}

Mat Mat::operator*(const Mat& o) const {
    Mat r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
    return r;
}

Vec Mat::operator*(const Vec& v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

std::array<Xform, kBoneCount> boneTransforms(const Pose& pose) {
    std::array<Xform, kBoneCount> world;
    for (int b = 0; b < kBoneCount; ++b) {  // parents come before their children
        const Joint& j = pose.joints[size_t(b)];
        const Mat turn = Mat::rotZ(j.swing) * Mat::rotX(j.spread) * Mat::rotY(j.twist);
        const Vec pivot = kBones[b].pivot;
        const Xform local{turn, pivot - turn * pivot};  // turn about the joint
        world[size_t(b)] = kBones[b].parent < 0 ? local : world[size_t(kBones[b].parent)] * local;
    }
    return world;
}

}  // namespace avatar
