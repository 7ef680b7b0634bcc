// The avatar's animations as joint angles per keyframe. Keyframes are 0.2 s
// apart in the game and the last blends back into the first, so the cycles
// are sampled evenly round a full turn.
#include <algorithm>
#include <cmath>

#include "AvatarRig.h"

namespace avatar {
namespace {

constexpr float kTurn = 6.2831853f;

float positive(float v) { return std::max(0.0f, v); }

// The right hand holds a carried weapon forward at chest height; `raise`
// lifts the upper arm, `bob` moves it with the stride.
void carryWeapon(Pose& pose, float raise, float bob) {
    pose.joints[kUpperArmR] = {raise + bob, 9, 0};
    pose.joints[kForearmR] = {90 - raise - bob * 0.5f, 0, 0};
    pose.joints[kHandR] = {-4, 0, 0};
}

// One leg of a stride at phase p (radians): the thigh swings, the knee folds
// while the leg comes forward, the foot stays about level.
void stride(Pose& pose, int thigh, int shin, int foot, float p, float swing, float bias, float fold, float straight) {
    const float hip = swing * std::sin(p) + bias;
    const float knee = -(straight + fold * std::pow(positive(std::cos(p)), 1.5f));
    pose.joints[size_t(thigh)].swing = hip;
    pose.joints[size_t(shin)].swing = knee;
    pose.joints[size_t(foot)].swing = -(hip + knee) * 0.85f;
}

Animation walk() {
    Animation a{"walk", {}};
    constexpr int kFrames = 8;
    for (int k = 0; k < kFrames; ++k) {
        const float p = kTurn * float(k) / kFrames;
        Pose pose;
        stride(pose, kThighR, kShinR, kFootR, p, 24, 0, 50, 5);
        stride(pose, kThighL, kShinL, kFootL, p + kTurn / 2, 24, 0, 50, 5);
        pose.joints[kPelvis] = {0, 0, 5 * std::sin(p)};
        pose.joints[kSpine] = {-4, 0, -9 * std::sin(p)};
        pose.joints[kHead] = {3, 0, 4 * std::sin(p)};
        carryWeapon(pose, 40, 3 * std::sin(2 * p));
        pose.joints[kUpperArmL] = {20 * std::sin(p), 6, 0};  // against the left leg
        pose.joints[kForearmL] = {14 + 14 * positive(std::sin(p)), 0, 0};
        pose.joints[kHandL] = {5, 0, 0};
        a.frames.push_back(pose);
    }
    return a;
}

Animation stand() {
    Animation a{"stand", {}};
    constexpr int kFrames = 10;
    for (int k = 0; k < kFrames; ++k) {
        const float q = kTurn * float(k) / kFrames;
        Pose pose;
        pose.joints[kThighR] = {0, -3, 0};
        pose.joints[kThighL] = {0, 3, 0};
        pose.joints[kFootR] = {0, 3, 0};
        pose.joints[kFootL] = {0, -3, 0};
        pose.joints[kSpine] = {-1.5f - 1.5f * std::sin(q), 0, 0};  // breathing
        pose.joints[kHead] = {1 + 2 * std::sin(2 * q), 0, 14 * std::sin(q)};  // looking round
        carryWeapon(pose, 24 + 2 * std::sin(q), 0);
        pose.joints[kUpperArmL] = {4 + 2 * std::sin(q), 6, 0};
        pose.joints[kForearmL] = {10, 0, 0};
        a.frames.push_back(pose);
    }
    return a;
}

Animation run() {
    Animation a{"run", {}};
    constexpr int kFrames = 6;
    for (int k = 0; k < kFrames; ++k) {
        const float p = kTurn * float(k) / kFrames;
        Pose pose;
        stride(pose, kThighR, kShinR, kFootR, p, 40, 8, 80, 12);
        stride(pose, kThighL, kShinL, kFootL, p + kTurn / 2, 40, 8, 80, 12);
        pose.joints[kPelvis] = {-6, 0, 7 * std::sin(p)};
        pose.joints[kSpine] = {-8, 0, -12 * std::sin(p)};
        pose.joints[kHead] = {12, 0, 5 * std::sin(p)};
        carryWeapon(pose, 46, 6 * std::sin(2 * p));
        pose.joints[kUpperArmL] = {-10 + 38 * std::sin(p), 8, 0};
        pose.joints[kForearmL] = {75, 0, 0};
        pose.lift = {0, 2.0f * positive(-std::cos(2 * p)), 0};  // both feet off the floor mid-stride
        a.frames.push_back(pose);
    }
    return a;
}

// Hit, then falling backwards onto the floor.
Animation death() {
    Animation a{"death", {}, true};
    constexpr int kFrames = 8;
    for (int k = 0; k < kFrames; ++k) {
        const float s = float(k) / (kFrames - 1);
        const float fall = 90 * s * s * (3 - 2 * s);  // eased
        const float buckle = std::sin(s * 3.14159f);
        Pose pose;
        pose.joints[kPelvis] = {fall, 0, 0};
        pose.joints[kSpine] = {12 * (1 - s) + 4 * s, 0, 0};
        pose.joints[kHead] = {25 - 15 * s, 0, 10 * s};
        for (bool right : {true, false}) {
            const float side = right ? -1.0f : 1.0f;  // spread away from the body
            // Arms thrown forward by the hit, then flung out onto the floor.
            pose.joints[right ? kUpperArmR : kUpperArmL] = {70 * (1 - s) - 20 * s, side * (25 + 60 * s), 0};
            pose.joints[right ? kForearmR : kForearmL] = {30 - 20 * s, 0, 0};
            pose.joints[right ? kThighR : kThighL] = {35 * buckle, side * 6 * s, 0};
            pose.joints[right ? kShinR : kShinL] = {-60 * buckle - 8 * s, 0, 0};
            pose.joints[right ? kFootR : kFootL] = {25 * buckle - 10 * s, 0, 0};
        }
        a.frames.push_back(pose);
    }
    return a;
}

}  // namespace

std::vector<Animation> animations() { return {walk(), stand(), run(), death()}; }

}  // namespace avatar
