/*
 * Implements the dsp blocks: a band-limited oscillator, two envelope curves, a biquad, a
 * zero-delay state-variable filter and a tanh-like clipper. Oscillator, Biquad and Svf keep
 * per-instance state that advances by one call per sample, so each instance must be fed one signal
 * in sample order. The envelopes are pure functions of time.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace dsp {

// For example, note 81 gives 440·2^(12/12) = 880 Hz, and note 60 gives about 261.63 Hz.
double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

namespace {

// Correction around a step of the naive waveform at phase 0 (t in 0..1,
// dt the phase increment per sample).
double polyBlep(double t, double dt) {
    // Smooths the jump of 2 at phase 0 over the sample on each side of it. With dt 0.1 and t 0.05,
    // t becomes 0.5 and the correction is -0.25; at t exactly 0 it is -1, and just before the wrap
    // it approaches +1.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

float Oscillator::next(double freq, double rate) {
    // Capping the increment below half a cycle per sample keeps it under Nyquist and stops the two
    // BLEP windows from overlapping. A zero or negative frequency freezes the phase.
    const double dt = std::clamp(freq / rate, 0.0, 0.49);
    double value = 0.0;
    switch (wave_) {
        case Wave::Sine:
            value = std::sin(kTau * phase_);
            break;
        case Wave::Saw:
            value = 2.0 * phase_ - 1.0 - polyBlep(phase_, dt);
            break;
        case Wave::Square:
        case Wave::Triangle: {
            // The rising edge at phase 0 gets the BLEP added. The falling edge at width_ is
            // corrected by shifting the phase so that edge sits at 0, then subtracting.
            double square = phase_ < width_ ? 1.0 : -1.0;
            square += polyBlep(phase_, dt);
            square -= polyBlep(std::fmod(phase_ + 1.0 - width_, 1.0), dt);
            if (wave_ == Wave::Square) {
                value = square;
            } else {
                // Integrating the square gives the triangle. Over half a cycle (0.5/dt samples) it
                // adds 4·dt·0.5/dt = 2, swinging from -1 to +1. The leak factor slightly below 1
                // bleeds off any DC offset so it cannot build up.
                triangle_ = dt * square * 4.0 + (1.0 - dt * 0.05) * triangle_;
                value = triangle_;
            }
            break;
        }
    }
    phase_ += dt;
    if (phase_ >= 1.0) phase_ -= 1.0;
    return float(value);
}

// An attack of 0 skips the division and starts straight on the decay. With attack 0.01 and tau
// 0.2, t 0.005 gives 0.5 and t 0.21 gives about 0.368.
float attackDecay(double t, double attack, double tau) {
    if (t < 0.0) return 0.0f;
    if (t < attack) return float(t / attack);
    return float(std::exp(-(t - attack) / tau));
}

float adsr(double t, double held, double attack, double decay, double sustain, double release) {
    if (t < 0.0) return 0.0f;
    auto level = [&](double u) {
        if (u < attack) return u / attack;
        if (u < attack + decay) return 1.0 - (1.0 - sustain) * (u - attack) / decay;
        return sustain;
    };
    if (t < held) return float(level(t));
    // Release falls linearly from whatever level the note had reached when released, so a note
    // released mid-attack does not jump. With attack 0.1, decay 0.2, sustain 0.5, release 0.4 and
    // held 1: t 0.2 gives 0.75, t 1.2 gives 0.25, and t 1.4 or later gives 0.
    const double end = level(held);
    const double r = (t - held) / release;
    return r >= 1.0 ? 0.0f : float(end * (1.0 - r));
}

// Dividing everything by a0 here lets process run without a division, so a0 is never stored.
void Biquad::set(double b0, double b1, double b2, double a0, double a1, double a2) {
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

void Biquad::lowpass(double freq, double q, double rate) {
    // Capping the frequency at 0.45 of the rate keeps w below π, where the cosine and sine
    // formulas stay meaningful.
    const double w = kTau * std::min(freq, rate * 0.45) / rate, c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::highpass(double freq, double q, double rate) {
    const double w = kTau * std::min(freq, rate * 0.45) / rate, c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::bandpass(double freq, double q, double rate) {
    const double w = kTau * std::min(freq, rate * 0.45) / rate, c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

float Biquad::process(float x) {
    // Transposed direct form II.
    const double y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return float(y);
}

void Svf::set(double cutoff, double resonance, double rate) {
    // tan prewarps the cutoff for the trapezoidal integrators; the cutoff is limited to 10 Hz up
    // to 0.45 of the rate.
    g_ = std::tan(kPi * std::clamp(cutoff, 10.0, rate * 0.45) / rate);
    // Resonance 0 gives k 2, the strongest damping, and 0.95 gives k 0.1. Keeping k above zero
    // keeps the filter from self-oscillating.
    k_ = 2.0 - 2.0 * std::clamp(resonance, 0.0, 0.95);
}

// Nothing is returned; call this once per sample, then read low(), band() or high().
void Svf::process(float x) {
    const double a1 = 1.0 / (1.0 + g_ * (g_ + k_)), a2 = g_ * a1, a3 = g_ * a2;
    const double v3 = x - ic2_;
    const double v1 = a1 * ic1_ + a2 * v3;
    const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    low_ = v2;
    band_ = v1;
    high_ = x - k_ * v1 - v2;
}

float softClip(float x) {
    // A rational fit of tanh, exact at 0 and reaching 1 at |x| = 3.
    if (x <= -3.0f) return -1.0f;
    if (x >= 3.0f) return 1.0f;
    const float x2 = x * x;
    // At |x| = 3 this gives 3·36/108 = 1, matching the clamps, so the curve is continuous there.
    // At x = 1 it gives 0.778, against about 0.762 for tanh.
    return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

}  // namespace dsp
