#pragma once
// Signal blocks for generated sounds: oscillators, noise, envelopes and
// filters. All deterministic; rates in Hz, times in seconds.
#include <cstdint>

#include "Noise.h"

namespace dsp {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTau = 2.0 * kPi;

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double midiToHz(double note);

enum class Wave { Sine, Saw, Square, Triangle };

// Phase-accumulating oscillator; saw and square are band-limited with
// polyBLEP so high notes do not alias into hiss.
class Oscillator {
public:
    explicit Oscillator(Wave wave = Wave::Sine, double phase = 0.0) : wave_(wave), phase_(phase) {}
    void setWave(Wave wave) { wave_ = wave; }
    void setPulseWidth(double width) { width_ = width; }  // square only, 0..1
    float next(double freq, double rate);

private:
    Wave wave_;
    double phase_;
    double width_ = 0.5;
    double triangle_ = 0.0;  // leaky integral of the square, for the triangle
};

class WhiteNoise {
public:
    explicit WhiteNoise(uint32_t seed) : random_(seed) {}
    float next() { return random_.unit() * 2.0f - 1.0f; }

private:
    ContentRandom random_;
};

// Linear attack, then exponential decay with time constant tau.
float attackDecay(double t, double attack, double tau);
// Attack, decay to sustain, hold until `held`, then linear release.
float adsr(double t, double held, double attack, double decay, double sustain, double release);

// RBJ biquad. Coefficients are set once or whenever the caller sweeps.
class Biquad {
public:
    void lowpass(double freq, double q, double rate);
    void highpass(double freq, double q, double rate);
    void bandpass(double freq, double q, double rate);  // 0 dB at the centre
    float process(float x);

private:
    void set(double b0, double b1, double b2, double a0, double a1, double a2);
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double z1_ = 0, z2_ = 0;
};

// Zero-delay state-variable filter: cheap to retune every sample, for
// filter sweeps on synth voices.
class Svf {
public:
    void set(double cutoff, double resonance, double rate);  // resonance 0..0.95
    void process(float x);
    float low() const { return float(low_); }
    float band() const { return float(band_); }
    float high() const { return float(high_); }

private:
    double g_ = 0.1, k_ = 1.4;
    double ic1_ = 0, ic2_ = 0;
    double low_ = 0, band_ = 0, high_ = 0;
};

// Soft saturation, unity gain for small signals.
float softClip(float x);

}  // namespace dsp
