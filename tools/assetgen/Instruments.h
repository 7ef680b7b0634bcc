#pragma once
// The music's synth voices and drum sounds. A voice renders one note from
// its start to the end of its release; a drum renders one hit.
#include <cstdint>
#include <vector>

namespace music {

enum class Patch {
    Pad,      // warm detuned saws, slow swell
    Strings,  // bowed ensemble with vibrato
    Bass,     // plucky filtered saw bass
    AcidBass, // resonant, driven, for the battle tracks
    SubBass,  // plain low sine
    Pluck,    // short bright pluck for arpeggios
    Harp,     // softer, longer pluck
    Lead,     // pulse lead with delayed vibrato
    Brass,    // swelling filtered saws
    Bell,     // FM bell
    EPiano,   // FM electric piano
    Flute,    // breathy sine
    Choir,    // formant-filtered "aah"
};

enum class Drum { Kick, Snare, Clap, HatClosed, HatOpen, Tom, LowTom, Crash, Shaker, Rim, Taiko, Gong };

// Renders a note of `held` seconds at `hz`; the result includes the release.
std::vector<float> renderVoice(Patch patch, double hz, double held, float velocity, int rate, uint32_t seed);
std::vector<float> renderDrum(Drum drum, int rate, uint32_t seed);

}  // namespace music
