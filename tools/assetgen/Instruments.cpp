/*
 * Synthesizes musical notes and drum hits as mono float sample buffers. renderVoice dispatches a
 * patch to its voice function and renderDrum does the same for a drum. Each voice sizes a Render
 * buffer from the held time plus its release or tail, then fills it sample by sample from dsp
 * oscillators, filters and envelopes. A shared sine lookup table stands in for std::sin. Pad,
 * strings and choir are rendered at half the requested rate and then doubled by interpolation.
 */
#include "Instruments.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Synth.h"

namespace music {

using dsp::adsr;
using dsp::attackDecay;

namespace {

constexpr double kTau = dsp::kTau;

// Table sine: the voices call it tens of millions of times per track.
class SineTable {
public:
    SineTable() {
        // The table has one extra entry, at a full cycle, so interpolating from the last index can
        // read table_[i + 1] without wrapping.
        for (size_t i = 0; i <= kSize; ++i) table_[i] = float(std::sin(kTau * double(i) / kSize));
    }
    float operator()(double phase) const {  // phase in cycles
        // Only the fractional part of the phase counts, so any phase wraps into one cycle: 2.25
        // maps to index 1024, a quarter cycle, where the value is 1.
        const double p = (phase - std::floor(phase)) * kSize;
        const size_t i = size_t(p);
        const float f = float(p - double(i));
        // Linear interpolation between neighbouring entries.
        return table_[i] + (table_[i + 1] - table_[i]) * f;
    }

private:
    static constexpr size_t kSize = 4096;
    std::array<float, kSize + 1> table_;
};

const SineTable& sine() {
    // Built once, on first use.
    static const SineTable table;
    return table;
}

struct Render {
    int rate;
    std::vector<float> out;
    // The length is at least 1 ms, so a zero or negative duration still gives a buffer: 44 samples
    // at 44100 Hz.
    Render(int r, double seconds) : rate(r), out(size_t(std::max(seconds, 0.001) * r), 0.0f) {}
    double t(size_t i) const { return double(i) / rate; }
};

// Several detuned band-limited saws, the shared core of pads, strings,
// brass and choir; the hottest loop of the music, so it keeps its own phases.
class SawStack {
public:
    SawStack(int count, double spreadCents, uint32_t seed) {
        ContentRandom random(seed);
        for (int k = 0; k < count; ++k) {
            // The detuning is spread evenly from -spread to +spread cents: 3 saws at 9 cents give
            // -9, 0 and +9, which are ratios of about 0.9948, 1 and 1.0052.
            const double cents = count > 1 ? spreadCents * (2.0 * k / (count - 1) - 1.0) : 0.0;
            ratios_.push_back(std::pow(2.0, cents / 1200.0));
            // Each saw starts at a random phase from the seed, so the stack does not start in
            // step.
            phases_.push_back(random.unit());
        }
    }
    float next(double hz, int rate) {
        double sum = 0.0;
        const double base = hz / rate;
        for (size_t k = 0; k < phases_.size(); ++k) {
            // The phase step is capped just below half a cycle per sample.
            const double dt = std::min(base * ratios_[k], 0.49);
            double& p = phases_[k];
            double v = 2.0 * p - 1.0;
            // Within one step of the wrap, a polynomial band-limited step correction smooths the
            // jump of the naive ramp. The two branches handle just after and just before the wrap.
            if (p < dt) {
                const double t = p / dt;
                v -= t + t - t * t - 1.0;
            } else if (p > 1.0 - dt) {
                const double t = (p - 1.0) / dt;
                v -= t * t + t + t + 1.0;
            }
            sum += v;
            p += dt;
            if (p >= 1.0) p -= 1.0;
        }
        // The sum is averaged, so more saws do not raise the level.
        return float(sum / double(phases_.size()));
    }

private:
    std::vector<double> ratios_;
    std::vector<double> phases_;
};

std::vector<float> pad(double hz, double held, float v, int rate, uint32_t seed) {
    const double attack = 0.8, release = 1.6;
    Render r(rate, held + release);
    SawStack saws(3, 9.0, seed);
    dsp::Oscillator lfo(dsp::Wave::Sine, 0.25);
    dsp::Svf filter;
    for (size_t i = 0; i < r.out.size(); ++i) {
        // The filter is retuned only every 32 samples. The LFO is stepped once per update, so its
        // frequency argument is 32 times 0.3. For a 220 Hz note the base cutoff is 700 + 550 =
        // 1250 Hz, moved by up to 25%.
        if (i % 32 == 0) filter.set(std::min(700.0 + hz * 2.5, 4000.0) * (1.0 + 0.25 * lfo.next(0.3 * 32, rate)), 0.15, rate);
        filter.process(saws.next(hz, rate));
        r.out[i] = v * filter.low() * adsr(r.t(i), held, attack, 0.6, 0.8, release);
    }
    return r.out;
}

std::vector<float> strings(double hz, double held, float v, int rate, uint32_t seed) {
    const double release = 0.6;
    Render r(rate, held + release);
    SawStack saws(2, 6.0, seed);
    dsp::Svf filter;
    filter.set(std::min(1800.0 + hz * 2.0, 6000.0), 0.1, rate);
    for (size_t i = 0; i < r.out.size(); ++i) {
        const double t = r.t(i);
        // Vibrato of 0.4% at 5.5 Hz fades in over the first 0.4 s.
        const double vibrato = 1.0 + 0.004 * std::min(1.0, t / 0.4) * sine()(5.5 * t);
        filter.process(saws.next(hz * vibrato, rate));
        r.out[i] = v * filter.low() * adsr(t, held, 0.22, 0.3, 0.85, release);
    }
    return r.out;
}

std::vector<float> bass(double hz, double held, float v, int rate, uint32_t seed, bool acid) {
    const double release = 0.08;
    Render r(rate, held + release);
    dsp::Oscillator saw(dsp::Wave::Saw, 0.0), square(dsp::Wave::Square, 0.5);
    (void)seed;
    dsp::Svf filter;
    for (size_t i = 0; i < r.out.size(); ++i) {
        const double t = r.t(i);
        if (i % 16 == 0) {
            // The cutoff falls exponentially. The plain bass starts at 1460 Hz and heads toward
            // 160 Hz with a 0.15 s time constant. Acid starts at 2780 Hz, heads toward 180 Hz and
            // has more resonance.
            const double sweep = std::exp(-t / (acid ? 0.12 : 0.15));
            filter.set(acid ? 180.0 + 2600.0 * sweep : 160.0 + 1300.0 * sweep, acid ? 0.75 : 0.35, rate);
        }
        // The square runs an octave below the saw.
        const float raw = 0.7f * saw.next(hz, rate) + 0.3f * square.next(hz * 0.5, rate);
        filter.process(raw);
        float s = filter.low();
        // Acid is driven into soft clipping, then scaled back down.
        if (acid) s = dsp::softClip(2.2f * s) * 0.6f;
        r.out[i] = v * s * adsr(t, held, 0.004, 0.25, 0.7, release);
    }
    return r.out;
}

std::vector<float> subBass(double hz, double held, float v, int rate) {
    const double release = 0.12;
    Render r(rate, held + release);
    for (size_t i = 0; i < r.out.size(); ++i) {
        const double t = r.t(i);
        r.out[i] = v * (sine()(hz * t) + 0.15f * sine()(2.0 * hz * t)) * adsr(t, held, 0.01, 0.1, 0.9, release);
    }
    return r.out;
}

std::vector<float> pluck(double hz, double held, float v, int rate, uint32_t seed, bool harp) {
    const double tau = harp ? 0.9 : 0.28, release = harp ? 1.2 : 0.15;
    Render r(rate, held + release);
    dsp::Oscillator saw(dsp::Wave::Saw, 0.0), square(dsp::Wave::Square, 0.0);
    square.setPulseWidth(0.3);
    (void)seed;
    dsp::Svf filter;
    for (size_t i = 0; i < r.out.size(); ++i) {
        const double t = r.t(i);
        // The cutoff starts high and decays toward 1.5 times the pitch; the harp decays more
        // slowly.
        if (i % 16 == 0) filter.set(hz * 1.5 + (harp ? 2500.0 : 5000.0) * std::exp(-t / (harp ? 0.15 : 0.07)), 0.2, rate);
        // The harp mixes a sine with a saw; the pluck mixes a saw with a 30% pulse.
        const float raw = harp ? float(sine()(hz * t)) * 0.6f + 0.4f * saw.next(hz, rate) : 0.5f * saw.next(hz, rate) + 0.5f * square.next(hz, rate);
        filter.process(raw);
        // After the key is released, the note fades linearly to zero over the release time.
        const float hold = t < held ? 1.0f : float(std::max(0.0, 1.0 - (t - held) / release));
        r.out[i] = v * filter.low() * attackDecay(t, 0.002, tau) * hold;
    }
    return r.out;
}

std::vector<float> lead(double hz, double held, float v, int rate) {
    const double release = 0.25;
    Render r(rate, held + release);
    dsp::Oscillator pulse(dsp::Wave::Square, 0.0), saw(dsp::Wave::Saw, 0.3);
    pulse.setPulseWidth(0.35);
    dsp::Svf filter;
    filter.set(std::min(hz * 4.0 + 800.0, 5000.0), 0.2, rate);
    for (size_t i = 0; i < r.out.size(); ++i) {
        const double t = r.t(i);
        // Vibrato begins at 0.25 s and reaches full 0.6% depth at 0.55 s.
        const double vibrato = 1.0 + 0.006 * std::clamp((t - 0.25) / 0.3, 0.0, 1.0) * sine()(5.8 * t);
        // The saw is pitched 0.3% sharp, so it beats slowly against the pulse.
        filter.process(0.55f * pulse.next(hz * vibrato, rate) + 0.45f * saw.next(hz * vibrato * 1.003, rate));
        r.out[i] = v * filter.low() * adsr(t, held, 0.015, 0.25, 0.75, release);
    }
    return r.out;
}

std::vector<float> brass(double hz, double held, float v, int rate, uint32_t seed) {
    const double release = 0.18;
    Render r(rate, held + release);
    SawStack saws(2, 5.0, seed);
    dsp::Svf filter;
    for (size_t i = 0; i < r.out.size(); ++i) {
        const double t = r.t(i);
        const float env = adsr(t, held, 0.05, 0.35, 0.7, release);
        // The cutoff follows its own envelope, scaled by velocity: at velocity 1 and the
        // envelope's peak it adds 2800 Hz, so louder notes are brighter.
        if (i % 16 == 0) filter.set(300.0 + hz * 1.2 + 2800.0 * v * adsr(t, held, 0.08, 0.4, 0.5, release), 0.25, rate);
        filter.process(saws.next(hz, rate));
        r.out[i] = v * dsp::softClip(1.5f * filter.low()) * env;
    }
    return r.out;
}

std::vector<float> bell(double hz, double held, float v, int rate) {
    const double tail = 2.5;
    Render r(rate, held + tail);
    for (size_t i = 0; i < r.out.size(); ++i) {
        const double t = r.t(i);
        // FM index decays from 2.2 with a 0.4 s time constant. The bell ignores held and always
        // rings into a 2.5 s tail.
        const double index = 2.2 * std::exp(-t / 0.4);
        // The modulator runs at 3.5 times the pitch. Its radian-scale index is divided by kTau
        // because the table's phase is in cycles.
        const float tone = sine()(hz * t + index * sine()(3.5 * hz * t) / kTau);
        r.out[i] = v * tone * attackDecay(t, 0.002, 1.1);
    }
    return r.out;
}

std::vector<float> ePiano(double hz, double held, float v, int rate) {
    const double release = 0.35;
    Render r(rate, held + release);
    for (size_t i = 0; i < r.out.size(); ++i) {
        const double t = r.t(i);
        const double index = 1.3 * std::exp(-t / 0.35);
        // The carrier is modulated by its own frequency, with an index that decays from 1.3.
        const float body = sine()(hz * t + index * sine()(hz * t) / kTau);
        // A brief tine at 14 times the pitch dies within tens of milliseconds.
        const float tine = 0.12f * sine()(14.0 * hz * t) * attackDecay(t, 0.001, 0.03);
        const float hold = t < held ? 1.0f : float(std::max(0.0, 1.0 - (t - held) / release));
        r.out[i] = v * (body + tine) * attackDecay(t, 0.003, 1.4) * hold;
    }
    return r.out;
}

std::vector<float> flute(double hz, double held, float v, int rate, uint32_t seed) {
    const double release = 0.18;
    Render r(rate, held + release);
    dsp::WhiteNoise noise(seed);
    dsp::Biquad breath;
    // Breath noise is band-passed at twice the pitch, capped at 8000 Hz.
    breath.bandpass(std::min(hz * 2.0, 8000.0), 2.0, rate);
    double phase = 0.0;
    for (size_t i = 0; i < r.out.size(); ++i) {
        const double t = r.t(i);
        const double vibrato = 1.0 + 0.005 * std::clamp((t - 0.3) / 0.3, 0.0, 1.0) * sine()(5.0 * t);
        // The phase is accumulated per sample, not computed as hz * t, so the changing vibrato
        // frequency cannot make the phase jump.
        phase += hz * vibrato / rate;
        const float tone = sine()(phase) + 0.12f * sine()(2.0 * phase) + 0.05f * sine()(3.0 * phase);
        r.out[i] = v * (tone + 0.25f * breath.process(noise.next())) * adsr(t, held, 0.07, 0.2, 0.85, release);
    }
    return r.out;
}

std::vector<float> choir(double hz, double held, float v, int rate, uint32_t seed) {
    const double release = 1.4;
    Render r(rate, held + release);
    SawStack saws(3, 12.0, seed);
    dsp::Biquad f1, f2, f3;
    f1.bandpass(700.0, 5.0, rate);
    f2.bandpass(1150.0, 6.0, rate);
    // The three band-pass resonances are fixed, whatever the pitch, and are mixed with weights 1,
    // 0.6 and 0.25.
    f3.bandpass(2700.0, 8.0, rate);
    for (size_t i = 0; i < r.out.size(); ++i) {
        const double t = r.t(i);
        const double vibrato = 1.0 + 0.003 * sine()(4.8 * t);
        const float src = saws.next(hz * vibrato, rate);
        const float formants = 1.0f * f1.process(src) + 0.6f * f2.process(src) + 0.25f * f3.process(src);
        r.out[i] = v * 2.5f * formants * adsr(t, held, 0.9, 0.5, 0.85, release);
    }
    return r.out;
}

// Doubles the rate of a dull signal by interpolation. The sustained
// voices are filtered well below a quarter of the output rate, so they are
// rendered at half rate: they are most of the music's synthesis time.
std::vector<float> upsample2(const std::vector<float>& in) {
    std::vector<float> out(in.size() * 2);
    for (size_t i = 0; i < in.size(); ++i) {
        // Past the end the next sample counts as 0, so [a, b] becomes [a, (a+b)/2, b, b/2].
        const float next = i + 1 < in.size() ? in[i + 1] : 0.0f;
        out[2 * i] = in[i];
        out[2 * i + 1] = 0.5f * (in[i] + next);
    }
    return out;
}

}  // namespace

std::vector<float> renderVoice(Patch patch, double hz, double held, float velocity, int rate, uint32_t seed) {
    switch (patch) {
        // Pad, strings and choir render at rate / 2 and are doubled back to the full rate.
        case Patch::Pad: return upsample2(pad(hz, held, velocity, rate / 2, seed));
        case Patch::Strings: return upsample2(strings(hz, held, velocity, rate / 2, seed));
        case Patch::Bass: return bass(hz, held, velocity, rate, seed, false);
        case Patch::AcidBass: return bass(hz, held, velocity, rate, seed, true);
        case Patch::SubBass: return subBass(hz, held, velocity, rate);
        case Patch::Pluck: return pluck(hz, held, velocity, rate, seed, false);
        case Patch::Harp: return pluck(hz, held, velocity, rate, seed, true);
        case Patch::Lead: return lead(hz, held, velocity, rate);
        case Patch::Brass: return brass(hz, held, velocity, rate, seed);
        case Patch::Bell: return bell(hz, held, velocity, rate);
        case Patch::EPiano: return ePiano(hz, held, velocity, rate);
        case Patch::Flute: return flute(hz, held, velocity, rate, seed);
        case Patch::Choir: return upsample2(choir(hz, held, velocity, rate / 2, seed));
    }
    // Reached only for a value outside the listed patches.
    return {};
}

namespace {

// A pitched membrane: a sine falling from `fromHz` to `toHz` plus some noise.
std::vector<float> membrane(int rate, double seconds, double fromHz, double toHz, double pitchTau, double tau, float noiseLevel,
                            double noiseCutoff, uint32_t seed) {
    Render r(rate, seconds);
    dsp::WhiteNoise noise(seed);
    dsp::Biquad tone;
    tone.lowpass(noiseCutoff, 0.7, rate);
    double phase = 0.0;
    for (size_t i = 0; i < r.out.size(); ++i) {
        const double t = r.t(i);
        // The frequency glides exponentially from fromHz to toHz. For the kick, 170 to 48 Hz with
        // a 35 ms constant, it is 48 + 122/e ≈ 92.9 Hz at 35 ms.
        phase += (toHz + (fromHz - toHz) * std::exp(-t / pitchTau)) / rate;
        // The noise decays with 0.3 times tau, so the click dies well before the tone.
        r.out[i] = (sine()(phase) + noiseLevel * tone.process(noise.next()) * float(std::exp(-t / (tau * 0.3)))) *
                   attackDecay(t, 0.001, tau);
    }
    return r.out;
}

// Filtered noise with a decay, for hats, shakers and cymbals.
std::vector<float> noiseHit(int rate, double seconds, double attack, double tau, double highpass, double bandHz, uint32_t seed) {
    Render r(rate, seconds);
    dsp::WhiteNoise noise(seed);
    dsp::Biquad hp, bp;
    hp.highpass(highpass, 0.7, rate);
    bp.bandpass(bandHz, 0.8, rate);
    for (size_t i = 0; i < r.out.size(); ++i) {
        const float n = hp.process(noise.next());
        // High-passed noise is mixed with a band around bandHz.
        r.out[i] = (0.6f * n + 0.8f * bp.process(n)) * attackDecay(r.t(i), attack, tau);
    }
    return r.out;
}

std::vector<float> snare(int rate, uint32_t seed, bool clap) {
    Render r(rate, clap ? 0.35 : 0.4);
    dsp::WhiteNoise noise(seed);
    dsp::Biquad hp, bp, lp;
    hp.highpass(clap ? 800.0 : 1200.0, 0.7, rate);
    bp.bandpass(1300.0, 1.2, rate);
    lp.lowpass(8000.0, 0.7, rate);
    for (size_t i = 0; i < r.out.size(); ++i) {
        const double t = r.t(i);
        const float n = noise.next();
        if (clap) {
            // Three quick slaps, then the tail.
            const double slap = t < 0.03 ? std::exp(-std::fmod(t, 0.01) / 0.003) : std::exp(-(t - 0.03) / 0.09);
            r.out[i] = 1.2f * bp.process(n) * float(slap);
        } else {
            // The snare is high- and low-passed noise decaying over 0.12 s, plus a 185 Hz body
            // decaying over 0.06 s.
            r.out[i] = 0.7f * lp.process(hp.process(n)) * attackDecay(t, 0.001, 0.12) + 0.6f * sine()(185.0 * t) * attackDecay(t, 0.001, 0.06);
        }
    }
    return r.out;
}

}  // namespace

std::vector<float> renderDrum(Drum drum, int rate, uint32_t seed) {
    switch (drum) {
        case Drum::Kick: return membrane(rate, 0.5, 170.0, 48.0, 0.035, 0.22, 0.3, 3000.0, seed);
        case Drum::Snare: return snare(rate, seed, false);
        case Drum::Clap: return snare(rate, seed, true);
        case Drum::HatClosed: return noiseHit(rate, 0.1, 0.001, 0.025, 7000.0, 9000.0, seed);
        case Drum::HatOpen: return noiseHit(rate, 0.6, 0.002, 0.22, 6500.0, 8500.0, seed);
        case Drum::Tom: return membrane(rate, 0.6, 160.0, 110.0, 0.1, 0.22, 0.2, 2000.0, seed);
        case Drum::LowTom: return membrane(rate, 0.7, 110.0, 75.0, 0.12, 0.28, 0.2, 1500.0, seed);
        case Drum::Crash: return noiseHit(rate, 3.0, 0.002, 1.1, 3500.0, 6000.0, seed);
        case Drum::Shaker: return noiseHit(rate, 0.12, 0.012, 0.035, 5000.0, 8000.0, seed);
        case Drum::Rim: return membrane(rate, 0.12, 1700.0, 900.0, 0.01, 0.02, 0.5, 5000.0, seed);
        case Drum::Taiko: return membrane(rate, 1.4, 95.0, 52.0, 0.09, 0.45, 0.5, 700.0, seed);
        case Drum::Gong: {
            // The gong tone is a nearly steady 62 to 58 Hz sine with no noise.
            std::vector<float> out = membrane(rate, 4.0, 62.0, 58.0, 1.0, 1.8, 0.0, 1000.0, seed);
            // A slow 0.3 s attack shimmer uses seed + 1. Both buffers are 4 s at the same rate, so
            // they have equal length for the mix.
            const std::vector<float> shimmer = noiseHit(rate, 4.0, 0.3, 1.2, 2000.0, 3000.0, seed + 1);
            for (size_t i = 0; i < out.size(); ++i) out[i] += 0.25f * shimmer[i];
            return out;
        }
    }
    // Reached only for a value outside the listed drums.
    return {};
}

}  // namespace music
