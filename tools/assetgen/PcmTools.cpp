/*
 * Applies whole-buffer edits to float sample vectors: peak measurement and scaling, linear edge
 * fades, and two ways to cut a longer render down to an exact loop length.
 */
#include "PcmTools.h"

#include <algorithm>
#include <cmath>

#include "Synth.h"

namespace dsp {

float peakOf(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

void normalizePeak(std::vector<float>& samples, float peak) {
    const float current = peakOf(samples);
    // An empty or silent buffer has peak 0 and is left as is, avoiding a division by zero.
    if (current <= 0.0f) return;
    const float gain = peak / current;
    for (float& s : samples) s *= gain;
}

void fadeEdges(std::vector<float>& mono, size_t fadeInFrames, size_t fadeOutFrames) {
    const size_t n = mono.size();
    for (size_t i = 0; i < std::min(fadeInFrames, n); ++i) mono[i] *= float(i) / float(fadeInFrames);
    for (size_t i = 0; i < std::min(fadeOutFrames, n); ++i) mono[n - 1 - i] *= float(i) / float(fadeOutFrames);
}

void foldTail(std::vector<float>& samples, size_t loopFrames, int channels) {
    const size_t loop = loopFrames * size_t(channels);
    if (samples.size() <= loop) {
        samples.resize(loop, 0.0f);
        return;
    }
    // The modulo wraps a tail longer than the loop around more than once.
    for (size_t i = loop; i < samples.size(); ++i) samples[(i - loop) % loop] += samples[i];
    samples.resize(loop);
}

void crossfadeLoop(std::vector<float>& mono, size_t loopFrames) {
    if (mono.size() <= loopFrames) return;
    const size_t overlap = std::min(mono.size() - loopFrames, loopFrames);
    for (size_t i = 0; i < overlap; ++i) {
        // At i = 0 the sine weight is near 0, so the first sample is almost all mono[loopFrames],
        // and playback continues across the loop seam without a jump.
        const double x = (double(i) + 0.5) / double(overlap) * kPi / 2.0;
        mono[i] = float(mono[i] * std::sin(x) + mono[loopFrames + i] * std::cos(x));
    }
    mono.resize(loopFrames);
}

}  // namespace dsp

