#pragma once
// Treatments that turn plain synthesised speech into the game's speakers:
// a radio link, the ship's computer, the commander's channel and the
// pilot's own breath.
#include <vector>

namespace voicefx {

using Mono = std::vector<float>;

// Cuts leading and trailing near-silence, keeping a short margin.
void trimSilence(Mono& samples, int rate);
// Narrow telephone band, a little overdrive, and a squelch burst at the end.
void radio(Mono& samples, int rate, unsigned seed);
// A metallic resonance, a faint ring modulation and two alert tones first.
void computer(Mono& samples, int rate);
// A clean but band-limited command channel with a small room.
void commandChannel(Mono& samples, int rate);
// Close and dry, slightly darkened; `fall` slows and lowers the end of the
// line (0 = unchanged), for cries that trail off.
void breath(Mono& samples, int rate, float fall);
// Short fades and a common peak level.
void finish(Mono& samples, int rate, float peak);

}  // namespace voicefx
