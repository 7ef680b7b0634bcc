// The sound-bank effects, each synthesised from oscillators, noise,
// envelopes and filters. One-shot sounds start and end at silence; the
// engine loop repeats without a seam.
#include "Effects.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <vector>

#include "OggWriter.h"
#include "PcmTools.h"
#include "Reverb.h"
#include "Synth.h"

using namespace dsp;

namespace {

constexpr int kRate = 44100;
constexpr float kQuality = 0.4f;

using Mono = std::vector<float>;

Mono silence(double seconds) { return Mono(size_t(seconds * kRate), 0.0f); }
double timeOf(size_t i) { return double(i) / kRate; }

// Adds a room to a dry one-shot (the effect keeps its length; the caller
// leaves room for the tail).
void addRoom(Mono& dry, float roomSize, float wet) {
    Reverb room(kRate, roomSize, 0.5f, 0.0f);
    for (float& s : dry) {
        float l, r;
        room.process(s, l, r);
        s += wet * 0.5f * (l + r);
    }
}

// Menu rollover: a short soft tick that glides from `from` to `to` Hz.
Mono rolloverTick(double from, double to, double tau, uint32_t seed) {
    Mono out = silence(0.07);
    Oscillator tone(Wave::Sine);
    WhiteNoise noise(seed);
    Biquad click;
    click.highpass(3000.0, 0.7, kRate);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        const double f = to + (from - to) * std::exp(-t / 0.015);
        const float body = tone.next(f, kRate) * attackDecay(t, 0.0015, tau);
        const float tick = click.process(noise.next()) * attackDecay(t, 0.0004, 0.0015);
        out[i] = body + 0.15f * tick;
    }
    return out;
}

Mono rolloverIn() {
    Mono out = rolloverTick(2600.0, 2200.0, 0.012, 7);
    normalizePeak(out, 0.28f);
    return out;
}

Mono rolloverOut() {
    Mono out = rolloverTick(1700.0, 1350.0, 0.01, 8);
    normalizePeak(out, 0.2f);
    return out;
}

// Played at pitch 0.3 (and higher with the throttle), so it is voiced about
// three times higher than it is heard. Two seconds that repeat seamlessly:
// every tone makes whole cycles in the loop and the noise is cross-faded.
Mono engineLoop() {
    const size_t loop = size_t(2.0 * kRate), overlap = size_t(0.3 * kRate);
    Mono tonal(loop, 0.0f);
    {
        Oscillator saw(Wave::Saw), sub(Wave::Sine), whine(Wave::Sine), throb(Wave::Sine);
        Svf filter;
        filter.set(1500.0, 0.3, kRate);
        // Two passes: the second starts with the filter already settled.
        for (int pass = 0; pass < 2; ++pass)
            for (size_t i = 0; i < loop; ++i) {
                filter.process(saw.next(200.0, kRate));
                const float lfo = 0.8f + 0.2f * throb.next(6.0, kRate);
                tonal[i] = lfo * (0.5f * filter.low() + 0.45f * sub.next(100.0, kRate)) +
                           0.05f * whine.next(2600.0, kRate);
            }
    }
    Mono noisy(loop + overlap, 0.0f);
    {
        WhiteNoise noise(22);
        Biquad whoosh, rumble, dull;
        whoosh.bandpass(2000.0, 0.9, kRate);
        dull.lowpass(5000.0, 0.7, kRate);
        rumble.lowpass(500.0, 0.7, kRate);
        for (size_t i = 0; i < noisy.size(); ++i) {
            const float n = noise.next();
            noisy[i] = 0.3f * dull.process(whoosh.process(n)) + 0.5f * rumble.process(n);
        }
        crossfadeLoop(noisy, loop);
    }
    Mono out(loop);
    for (size_t i = 0; i < loop; ++i) out[i] = tonal[i] + noisy[i];
    normalizePeak(out, 0.7f);
    return out;
}

struct ZapShape {
    double startHz, endHz, sweepTau;  // pitch falls exponentially from start to end
    double decayTau, seconds;
    double cutoffStart, cutoffEnd;
    Wave wave;
    double detune;  // second oscillator's ratio
    float drive;
};

// A falling laser "pew": swept oscillators through a closing filter.
Mono laserZap(const ZapShape& s, uint32_t seed) {
    Mono out = silence(s.seconds);
    Oscillator a(s.wave), b(Wave::Saw, 0.3), sub(Wave::Sine);
    a.setPulseWidth(0.3);
    WhiteNoise noise(seed);
    Svf filter;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        const double f = s.endHz + (s.startHz - s.endHz) * std::exp(-t / s.sweepTau);
        filter.set(s.cutoffEnd + (s.cutoffStart - s.cutoffEnd) * std::exp(-t / (s.decayTau * 1.5)), 0.35, kRate);
        const float raw = 0.6f * a.next(f, kRate) + 0.4f * b.next(f * s.detune, kRate) + 0.3f * sub.next(f * 0.5, kRate) +
                          0.2f * noise.next() * attackDecay(t, 0.001, 0.006);
        filter.process(raw);
        out[i] = softClip(s.drive * filter.low()) * attackDecay(t, 0.002, s.decayTau);
    }
    fadeEdges(out, 20, size_t(0.02 * kRate));
    normalizePeak(out, 0.8f);
    return out;
}

Mono laserBlue() { return laserZap({1900, 320, 0.045, 0.07, 0.3, 7000, 900, Wave::Square, 1.012, 1.2f}, 31); }
Mono laserRed() { return laserZap({1150, 150, 0.075, 0.11, 0.42, 5000, 600, Wave::Saw, 0.985, 2.0f}, 32); }

// The alien cannon: a frequency-modulated warble rather than a clean pew.
Mono alienCannon() {
    Mono out = silence(0.5);
    double carrierPhase = 0, modPhase = 0;
    Oscillator vibrato(Wave::Sine), ring(Wave::Sine);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        const double f = (240.0 + 950.0 * std::exp(-t / 0.1)) * (1.0 + 0.08 * vibrato.next(33.0, kRate));
        const double index = 1.0 + 5.0 * std::exp(-t / 0.08);
        modPhase += f * 1.41 / kRate;
        carrierPhase += f / kRate;
        const double fm = std::sin(kTau * carrierPhase + index * std::sin(kTau * modPhase));
        const float rung = float(fm) * (0.6f + 0.4f * ring.next(90.0, kRate));
        out[i] = rung * attackDecay(t, 0.003, 0.12);
    }
    fadeEdges(out, 20, size_t(0.03 * kRate));
    normalizePeak(out, 0.8f);
    return out;
}

// Sparse crackles: short noise ticks, each with a smooth envelope, whose
// rate falls off with `tau`.
void addCrackle(Mono& out, double startRate, double tau, float level, uint32_t seed) {
    ContentRandom random(seed);
    WhiteNoise noise(seed + 1);
    Biquad bright, soft;
    bright.highpass(1200.0, 0.7, kRate);
    soft.lowpass(6000.0, 0.7, kRate);
    double age = 1.0;  // seconds since the last tick began
    float tickLevel = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        if (random.unit() < startRate * std::exp(-t / tau) / kRate) {
            age = 0.0;
            tickLevel = level * (0.4f + 0.6f * random.unit());
        }
        const float n = soft.process(bright.process(noise.next()));
        out[i] += n * tickLevel * attackDecay(age, 0.0004, 0.0015);
        age += 1.0 / kRate;
    }
}

struct BlastShape {
    double cutoffStart, cutoffTau;  // the noise filter closes from cutoffStart
    double noiseTau;                // decay of the noise body
    double boomHz, boomTau;         // the low thump
    float boomLevel;
};

// One blast added into `out` from `start` seconds.
void addBlast(Mono& out, double start, const BlastShape& s, float gain, uint32_t seed) {
    WhiteNoise noise(seed);
    Svf filter;
    Oscillator boom(Wave::Sine);
    for (size_t i = size_t(start * kRate); i < out.size(); ++i) {
        const double t = timeOf(i) - start;
        filter.set(150.0 + s.cutoffStart * std::exp(-t / s.cutoffTau), 0.2, kRate);
        filter.process(noise.next());
        const double f = s.boomHz * (0.4 + 0.6 * std::exp(-t / 0.15));
        const float body = filter.low() * attackDecay(t, 0.004, s.noiseTau);
        const float thump = s.boomLevel * boom.next(f, kRate) * attackDecay(t, 0.003, s.boomTau);
        out[i] += gain * (body + thump);
    }
}

// A deep rumble of low-passed noise.
void addRumble(Mono& out, double attack, double tau, double cutoff, float level, uint32_t seed) {
    WhiteNoise noise(seed);
    Biquad low;
    low.lowpass(cutoff, 0.8, kRate);
    for (size_t i = 0; i < out.size(); ++i) out[i] += level * low.process(noise.next()) * attackDecay(timeOf(i), attack, tau);
}

Mono hullHit() {
    Mono out = silence(0.7);
    addBlast(out, 0.0, {5000, 0.06, 0.11, 110, 0.09, 1.2f}, 1.0f, 61);
    addCrackle(out, 120.0, 0.12, 0.3f, 62);
    for (float& s : out) s = softClip(1.5f * s);
    fadeEdges(out, 10, size_t(0.05 * kRate));
    normalizePeak(out, 0.85f);
    return out;
}

// A bolt glancing off a shield: an electric buzz over a rising shimmer.
Mono shieldHit() {
    Mono out = silence(0.5);
    WhiteNoise noise(71);
    Biquad fizz;
    fizz.bandpass(3500.0, 2.0, kRate);
    Oscillator buzz(Wave::Square), sweep(Wave::Sine), ring(Wave::Sine);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        const float gate = 0.5f + 0.5f * buzz.next(60.0, kRate);
        const double f = 600.0 + 900.0 * (1.0 - std::exp(-t / 0.08));
        const float shimmer = sweep.next(f, kRate) * ring.next(f * 2.37, kRate);
        out[i] = (0.7f * fizz.process(noise.next()) * gate + 0.5f * shimmer) * attackDecay(t, 0.003, 0.1);
    }
    fadeEdges(out, 20, size_t(0.05 * kRate));
    normalizePeak(out, 0.7f);
    return out;
}

// A heavy metal clang: inharmonic ringing partials over an impact thud.
Mono metalImpact() {
    Mono out = silence(1.8);
    struct Partial {
        double hz, level, tau;
    };
    const Partial partials[] = {{173, 1.0, 0.6},   {177.5, 0.6, 0.55}, {412, 0.8, 0.45}, {698, 0.6, 0.35},
                                {1053, 0.5, 0.25}, {1487, 0.35, 0.18}, {2011, 0.25, 0.12}, {2690, 0.2, 0.08}};
    for (const Partial& p : partials) {
        Oscillator o(Wave::Sine, p.hz * 0.001);
        for (size_t i = 0; i < out.size(); ++i) out[i] += float(p.level) * o.next(p.hz, kRate) * attackDecay(timeOf(i), 0.001, p.tau);
    }
    for (float& s : out) s *= 0.25f;
    addBlast(out, 0.0, {3000, 0.015, 0.03, 70, 0.08, 2.0f}, 0.8f, 111);
    fadeEdges(out, 10, size_t(0.1 * kRate));
    normalizePeak(out, 0.9f);
    return out;
}

Mono smallExplosion() {
    Mono out = silence(2.2);
    addBlast(out, 0.0, {6000, 0.25, 0.45, 70, 0.3, 1.5f}, 1.0f, 121);
    addRumble(out, 0.02, 0.8, 220.0, 1.2f, 122);
    addCrackle(out, 60.0, 0.5, 0.2f, 123);
    addRoom(out, 0.6f, 0.3f);
    for (float& s : out) s = softClip(1.3f * s);
    fadeEdges(out, 10, size_t(0.3 * kRate));
    normalizePeak(out, 0.95f);
    return out;
}

// A station going up: staggered blasts, then a long rolling rumble.
Mono capitalExplosion() {
    Mono out = silence(5.5);
    addBlast(out, 0.0, {5000, 0.35, 0.7, 55, 0.5, 1.8f}, 1.0f, 131);
    addBlast(out, 0.55, {4000, 0.3, 0.6, 45, 0.6, 1.8f}, 0.8f, 132);
    addBlast(out, 1.3, {3500, 0.4, 0.9, 38, 0.8, 2.0f}, 0.9f, 133);
    addRumble(out, 0.3, 1.8, 160.0, 2.5f, 134);
    addCrackle(out, 40.0, 1.5, 0.15f, 135);
    addRoom(out, 0.85f, 0.45f);
    for (float& s : out) s = softClip(1.2f * s);
    fadeEdges(out, 10, size_t(0.8 * kRate));
    normalizePeak(out, 0.95f);
    return out;
}

// A revolver shot: a sharp crack, a short body and a small room.
Mono gunShot() {
    Mono out = silence(0.55);
    WhiteNoise noise(141);
    Biquad crack, body;
    crack.highpass(1500.0, 0.7, kRate);
    body.bandpass(450.0, 1.0, kRate);
    Oscillator thump(Wave::Sine);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        const float n = noise.next();
        out[i] = 1.2f * crack.process(n) * attackDecay(t, 0.0003, 0.008) + 1.4f * body.process(n) * attackDecay(t, 0.0005, 0.04) +
                 0.8f * thump.next(60.0 + 70.0 * std::exp(-t / 0.02), kRate) * attackDecay(t, 0.0005, 0.035);
    }
    addRoom(out, 0.35f, 0.35f);
    for (float& s : out) s = softClip(2.0f * s);
    fadeEdges(out, 4, size_t(0.08 * kRate));
    normalizePeak(out, 0.95f);
    return out;
}

// The hand plasma gun: a bright falling FM sweep with a hiss.
Mono plasmaGun() {
    Mono out = silence(0.45);
    WhiteNoise noise(151);
    Biquad hiss;
    hiss.bandpass(5000.0, 1.2, kRate);
    Oscillator sub(Wave::Sine);
    double carrier = 0, modulator = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        const double f = 180.0 + 1300.0 * std::exp(-t / 0.06);
        carrier += f / kRate;
        modulator += f * 2.5 / kRate;
        const double index = 0.5 + 3.0 * std::exp(-t / 0.05);
        const float zap = float(std::sin(kTau * carrier + index * std::sin(kTau * modulator)));
        out[i] = zap * attackDecay(t, 0.002, 0.09) + 0.5f * hiss.process(noise.next()) * attackDecay(t, 0.001, 0.05) +
                 0.5f * sub.next(f * 0.25, kRate) * attackDecay(t, 0.002, 0.05);
    }
    fadeEdges(out, 20, size_t(0.03 * kRate));
    normalizePeak(out, 0.85f);
    return out;
}

// The missile-lock tone: a clean short beep.
Mono lockBeep() {
    Mono out = silence(0.13);
    Oscillator tone(Wave::Sine), third(Wave::Sine);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        out[i] = (tone.next(1760.0, kRate) + 0.2f * third.next(5280.0, kRate)) * adsr(t, 0.1, 0.004, 0.02, 0.8, 0.025);
    }
    normalizePeak(out, 0.5f);
    return out;
}

// Ignition pop, then a rocket roar that rises in pitch as it leaves.
Mono missileLaunch() {
    Mono out = silence(2.3);
    addBlast(out, 0.0, {4000, 0.03, 0.05, 90, 0.06, 1.2f}, 0.7f, 171);
    WhiteNoise noise(172);
    ContentRandom flutter(173);
    Biquad roar, low, dull;
    low.lowpass(300.0, 0.7, kRate);
    dull.lowpass(7000.0, 0.7, kRate);
    float wobble = 1.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        if (i % 1470 == 0) wobble = 0.75f + 0.25f * flutter.unit();  // 30 Hz flutter of the exhaust
        if (i % 64 == 0) roar.bandpass(300.0 + 1500.0 * (1.0 - std::exp(-t / 0.6)), 1.2, kRate);
        const float n = noise.next();
        const float envelope = float(std::min(1.0, t / 0.06) * std::exp(-t / 0.9));
        out[i] += envelope * wobble * (1.4f * dull.process(roar.process(n)) + 0.8f * low.process(n));
    }
    fadeEdges(out, 10, size_t(0.4 * kRate));
    normalizePeak(out, 0.85f);
    return out;
}

// Picking something up: a bright two-note chime going up.
Mono pickup() {
    Mono out = silence(0.4);
    const double notes[2][2] = {{0.0, 1318.5}, {0.07, 1975.5}};
    for (const auto& note : notes) {
        Oscillator a(Wave::Sine), b(Wave::Sine), c(Wave::Sine);
        for (size_t i = size_t(note[0] * kRate); i < out.size(); ++i) {
            const double t = timeOf(i) - note[0];
            out[i] += (a.next(note[1], kRate) + 0.3f * b.next(2 * note[1], kRate) + 0.1f * c.next(3 * note[1], kRate)) *
                      attackDecay(t, 0.002, 0.08);
        }
    }
    fadeEdges(out, 10, size_t(0.05 * kRate));
    normalizePeak(out, 0.55f);
    return out;
}

struct EffectFile {
    const char* name;  // under Sounds/
    std::function<Mono()> make;
};

}  // namespace

bool writeSoundEffects(const std::string& root) {
    const std::string folder = root + "/Sounds";
    std::filesystem::create_directories(folder);
    const EffectFile files[] = {
        {"subtle_tech_rollover_07.ogg", rolloverIn},
        {"subtle_tech_rollover_08.ogg", rolloverOut},
        {"Plinq Engine Loop.ogg", engineLoop},
        {"Plinq Ship laser Blue 2.ogg", laserBlue},
        {"Plinq Ship Laser Red 2.ogg", laserRed},
        {"Plinq Valkor Cannon Yellow.ogg", alienCannon},
        {"laser_explosion.ogg", hullHit},
        {"Plinq Laser Colide Shield.ogg", shieldHit},
        {"metal_big_impact_10.ogg", metalImpact},
        {"Plinq Small Ship Explosion.ogg", smallExplosion},
        {"Plinq Capitol Explosion 1.ogg", capitalExplosion},
        {"gun_38special_01.ogg", gunShot},
        {"plasmaGun.ogg", plasmaGun},
        {"beep_simple_10.ogg", lockBeep},
        {"missile_launch.ogg", missileLaunch},
        {"pickup_01.ogg", pickup},
    };
    bool ok = true;
    for (const EffectFile& file : files) {
        PcmBuffer pcm;
        pcm.channels = 1;
        pcm.rate = kRate;
        pcm.samples = file.make();
        ok = writeOggVorbis(folder + "/" + file.name, pcm, kQuality, serialFor(file.name)) && ok;
    }
    return ok;
}
