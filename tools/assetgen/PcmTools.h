#pragma once
// Whole-buffer operations on generated sounds: levels, fades and loops.
#include <cstddef>
#include <vector>

namespace dsp {

float peakOf(const std::vector<float>& samples);
// Scales so the largest magnitude is `peak` (silence stays silent).
void normalizePeak(std::vector<float>& samples, float peak);
// Short linear fades at both ends of a mono buffer, so one-shot sounds
// start and end without a click.
void fadeEdges(std::vector<float>& mono, size_t fadeInFrames, size_t fadeOutFrames);
// Makes a loop of `loopFrames` frames from a longer render: everything past
// the loop end (reverb tails, notes held over the bar line) is added back to
// the start, as it would sound when the loop repeats.
void foldTail(std::vector<float>& samples, size_t loopFrames, int channels);
// Makes a mono render of loopFrames + overlap frames loop seamlessly by
// cross-fading its overlap into the start (equal power, for noise).
void crossfadeLoop(std::vector<float>& mono, size_t loopFrames);

}  // namespace dsp
