/*
 * Builds the lean target from the tick's inputs and eases the lean towards it on each axis.
 */
#include "space/CameraLean.h"

#include <cmath>

namespace {

constexpr float kLeanEase = 1.1f;
constexpr float kAnalogDeadZone = 0.1f;

// Hold counters 1..10 become 0.1..1.0 of the factor. For example, factor 5 with holds[8] at 4
// gives t.x of 2.
float held(const LeanInput& in, int slot) { return static_cast<float>(in.holds[static_cast<size_t>(slot)]) / 10.0f; }

}  // namespace

Vector3 leanTargetFor(const LeanInput& in) {
    Vector3 t;
    const float f = in.factor;
    // Analog steering counts only in mouse type 3 without the right button, and only past the 0.1
    // dead zone on either axis.
    if (in.analogSteering && in.freeOrTurret && in.mouseType == 3 && !in.rightButton &&
        (std::fabs(in.analogA) > kAnalogDeadZone || std::fabs(in.analogB) > kAnalogDeadZone)) {
        t.x = f * in.analogA;
        t.y = -f * in.analogB;
    }
    if (!in.attached) {
        // Roll leans on y for ships with berths and on z for others, with opposite signs,
        // following their interior axes.
        if (in.holds[4] > 0) (in.berths ? t.y : t.z) = in.berths ? f : -f;
        if (in.holds[5] > 0) (in.berths ? t.y : t.z) = in.berths ? -f : f;
    }
    if (in.freeOrTurret) {
        if (in.holds[8] > 0) t.x = f * held(in, 8);
        if (in.holds[9] > 0) t.x = -f * held(in, 9);
        if (in.holds[6] > 0) (in.berths ? t.z : t.y) = f * held(in, 6);
        if (in.holds[7] > 0) (in.berths ? t.z : t.y) = -f * held(in, 7);
    }
    return t;
}

Vector3 leanStep(const Vector3& lean, const Vector3& target) {
    return {approach(lean.x, target.x, kLeanEase), approach(lean.y, target.y, kLeanEase),
            approach(lean.z, target.z, kLeanEase)};
}
