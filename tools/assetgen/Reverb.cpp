/*
 * Implements two stereo effects that take one mono sample per call and return a left and right
 * output. Reverb sums eight parallel damped comb filters per side, then runs the sum through four
 * serial all-passes. Both filter types keep circular delay lines with a moving write position.
 * PingPongDelay has two lines that feed each other through a low-pass.
 */
#include "Reverb.h"

#include <algorithm>

namespace dsp {

namespace {
constexpr int kCombTuning[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllPassTuning[] = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;
constexpr float kInputGain = 0.015f;
}  // namespace

// roomSize 0..1 gives feedback 0.7..0.98 and damping 0..0.4. Width 1 gives wet1 1 and wet2 0,
// keeping the sides apart; width 0 gives 0.5 each, which is mono.
Reverb::Reverb(int rate, float roomSize, float damping, float width)
    : feedback_(0.7f + 0.28f * std::clamp(roomSize, 0.0f, 1.0f)),
      damping_(0.4f * std::clamp(damping, 0.0f, 1.0f)),
      wet1_(0.5f * (1.0f + width)),
      wet2_(0.5f * (1.0f - width)) {
    const double scale = rate / 44100.0;
    for (int side = 0; side < 2; ++side) {
        for (int t : kCombTuning) {
            Comb c;
            // The right side's lines are 23 samples longer before scaling. At 48000 Hz, 1116
            // becomes size_t(1116 × 1.0884) = 1214.
            c.line.assign(size_t((t + side * kStereoSpread) * scale), 0.0f);
            combs_[side].push_back(std::move(c));
        }
        for (int t : kAllPassTuning) {
            AllPass a;
            a.line.assign(size_t((t + side * kStereoSpread) * scale), 0.0f);
            allPasses_[side].push_back(std::move(a));
        }
    }
}

float Reverb::comb(Comb& c, float in) {
    const float out = c.line[c.pos];
    // A one-pole low-pass in the feedback path: higher damping makes each recirculation darker.
    c.store = out * (1.0f - damping_) + c.store * damping_;
    c.line[c.pos] = in + c.store * feedback_;
    if (++c.pos == c.line.size()) c.pos = 0;
    return out;
}

float Reverb::allPass(AllPass& a, float in) {
    const float buffered = a.line[a.pos];
    a.line[a.pos] = in + buffered * 0.5f;
    if (++a.pos == a.line.size()) a.pos = 0;
    return buffered - in;
}

void Reverb::process(float in, float& outLeft, float& outRight) {
    float side[2];
    for (int s = 0; s < 2; ++s) {
        float sum = 0.0f;
        for (Comb& c : combs_[s]) sum += comb(c, in * kInputGain);
        for (AllPass& a : allPasses_[s]) sum = allPass(a, sum);
        side[s] = sum;
    }
    outLeft = side[0] * wet1_ + side[1] * wet2_;
    outRight = side[1] * wet1_ + side[0] * wet2_;
}

PingPongDelay::PingPongDelay(int delayFrames, float feedback, float tone)
    : left_(size_t(std::max(delayFrames, 1)), 0.0f),
      right_(size_t(std::max(delayFrames, 1)), 0.0f),
      feedback_(feedback),
      tone_(tone) {}

void PingPongDelay::process(float in, float& outLeft, float& outRight) {
    const float l = left_[pos_], r = right_[pos_];
    // A gentle low-pass in the loop makes each repeat darker than the last.
    lowLeft_ += tone_ * (l - lowLeft_);
    lowRight_ += tone_ * (r - lowRight_);
    // Input enters only the left line, and each line is fed from the other's filtered output, so
    // repeats alternate sides. Tone 1 leaves them unfiltered.
    left_[pos_] = in + lowRight_ * feedback_;
    right_[pos_] = lowLeft_ * feedback_;
    if (++pos_ == left_.size()) pos_ = 0;
    outLeft = l;
    outRight = r;
}

}  // namespace dsp
