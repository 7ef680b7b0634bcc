/*
 * Reshapes synthesised speech in place, each function taking a mono buffer and its sample rate.
 * The voice bank's treat runs trimSilence first, then one of radio, computer, commandChannel or
 * breath, then finish. Radio, computer and commandChannel lengthen the buffer with a tail or
 * lead-in, so trimming has to precede them and the final level has to follow them. Several steps
 * normalise the peak first so their fixed gains and mixes act on a known level.
 */
#include "VoiceFx.h"

#include <algorithm>
#include <cmath>

#include "PcmTools.h"
#include "Reverb.h"
#include "Synth.h"

namespace voicefx {

using namespace dsp;

void trimSilence(Mono& samples, int rate) {
    // The cut-off is 2% of the peak, e.g. 0.01 for a peak of 0.5; a buffer that never rises above
    // it ends with first at the end and keeps only the last margin of samples.
    const float threshold = 0.02f * peakOf(samples);
    size_t first = 0, last = samples.size();
    while (first < last && std::fabs(samples[first]) <= threshold) ++first;
    while (last > first && std::fabs(samples[last - 1]) <= threshold) --last;
    // rate / 50 is 20 ms, 441 samples at 22050 Hz, kept on each side and clamped to the buffer's
    // bounds.
    const size_t margin = size_t(rate) / 50;
    first = first > margin ? first - margin : 0;
    last = std::min(samples.size(), last + margin);
    samples = Mono(samples.begin() + long(first), samples.begin() + long(last));
}

void radio(Mono& samples, int rate, unsigned seed) {
    Biquad hp1, hp2, lp1, lp2;
    // Each filter is doubled for steeper band edges at 350 and 3200 Hz; the hiss is added before
    // filtering, so it is band-limited like the voice.
    hp1.highpass(350.0, 0.7, rate);
    hp2.highpass(350.0, 0.7, rate);
    lp1.lowpass(3200.0, 0.7, rate);
    lp2.lowpass(3200.0, 0.7, rate);
    normalizePeak(samples, 1.0f);
    WhiteNoise hiss(seed);
    for (float& s : samples) {
        const float band = lp2.process(lp1.process(hp2.process(hp1.process(s + 0.02f * hiss.next()))));
        s = softClip(1.8f * band);
    }
    // The squelch tail when the speaker lets go of the key.
    const size_t tail = size_t(rate) * 9 / 100;
    // The tail is 9% of a second, 90 ms or 1984 samples at 22050 Hz; it reuses the seeded hiss
    // generator and fades linearly from 0.35 to silence.
    Biquad burst;
    burst.bandpass(2400.0, 1.5, rate);
    const size_t start = samples.size();
    samples.resize(start + tail, 0.0f);
    for (size_t i = 0; i < tail; ++i) samples[start + i] += 0.35f * burst.process(hiss.next()) * (1.0f - float(i) / float(tail));
}

void computer(Mono& samples, int rate) {
    normalizePeak(samples, 1.0f);
    // A short feedback comb gives the hollow, metallic colour.
    const size_t delay = size_t(rate) * 6 / 1000;
    // The delay is 6 ms, 132 samples at 22050 Hz, and each trip round the loop scales the echo by
    // 0.45, so repeats die away.
    Mono combed(samples.size(), 0.0f);
    for (size_t i = 0; i < samples.size(); ++i) combed[i] = samples[i] + (i >= delay ? 0.45f * combed[i - delay] : 0.0f);
    Oscillator ring(Wave::Sine);
    Biquad hp, lp;
    hp.highpass(220.0, 0.7, rate);
    lp.lowpass(6000.0, 0.7, rate);
    for (size_t i = 0; i < samples.size(); ++i) {
        // With the sine in −1..1, the gain swings between 0.5 and 1.0 at 45 Hz.
        const float r = 0.75f + 0.25f * ring.next(45.0, rate);
        samples[i] = lp.process(hp.process(combed[i] * r));
    }
    // Two descending alert tones lead the line.
    const size_t tone = size_t(rate) * 8 / 100, gap = size_t(rate) * 3 / 100;
    // 80 ms tones and 30 ms gaps: two tone-gap pairs plus a closing gap, with the second tone
    // starting one tone plus one gap in.
    Mono alert((tone + gap) * 2 + gap, 0.0f);
    const double pitches[2] = {1320.0, 990.0};
    // Normalising again after filtering keeps the tones' 0.45 level relative to a voice peaking at
    // 1.
    normalizePeak(samples, 1.0f);
    for (int k = 0; k < 2; ++k) {
        Oscillator o(Wave::Sine);
        const size_t at = size_t(k) * (tone + gap);
        for (size_t i = 0; i < tone; ++i) alert[at + i] = 0.45f * o.next(pitches[k], rate) * adsr(double(i) / rate, 0.06, 0.005, 0.01, 0.8, 0.015);
    }
    samples.insert(samples.begin(), alert.begin(), alert.end());
}

void commandChannel(Mono& samples, int rate) {
    Biquad hp, lp;
    hp.highpass(160.0, 0.7, rate);
    lp.lowpass(5500.0, 0.7, rate);
    normalizePeak(samples, 1.0f);
    // The 0.4 s of silence lets the reverb ring on after the last word; both reverb channels are
    // summed into the mono buffer.
    samples.resize(samples.size() + size_t(rate) * 4 / 10, 0.0f);  // room for the tail
    Reverb room(rate, 0.3f, 0.6f, 0.0f);
    for (float& s : samples) {
        const float dry = lp.process(hp.process(s));
        float l, r;
        room.process(dry, l, r);
        s = softClip(1.3f * dry) + 0.25f * (l + r);
    }
}

void breath(Mono& samples, int rate, float fall) {
    Biquad lp;
    lp.lowpass(4500.0, 0.7, rate);
    for (float& s : samples) s = lp.process(s);
    // The interpolation reads samples[i + 1], so fewer than two samples cannot be resampled; the
    // filtering above still applies.
    if (fall <= 0.0f || samples.size() < 2) return;
    // Varispeed: the read rate sinks over the line, lowering pitch and tempo.
    Mono slowed;
    const double n = double(samples.size());
    for (double pos = 0.0; pos < n - 1.0;) {
        const size_t i = size_t(pos);
        const double frac = pos - double(i);
        slowed.push_back(float(samples[i] * (1.0 - frac) + samples[i + 1] * frac));
        // The step starts at 1 and sinks towards 1 − fall: with fall 0.45 the end is read at about
        // 0.55, nearly twice as slow and lower, so the output is longer than the input.
        pos += 1.0 - fall * (pos / n);
    }
    samples.swap(slowed);
}

void finish(Mono& samples, int rate, float peak) {
    // The fade lengths are rate / 200 (5 ms) and rate / 50 (20 ms).
    fadeEdges(samples, size_t(rate) / 200, size_t(rate) / 50);
    normalizePeak(samples, peak);
}

}  // namespace voicefx
