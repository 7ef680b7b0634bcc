#pragma once
// A song as data (tempo, instruments, notes, drum hits, effects) and its
// rendering to a stereo loop. Notes and echoes that run past the end of the
// loop come back in at its start, so the track repeats without a seam.
#include <cstdint>
#include <vector>

#include "Instruments.h"
#include "OggWriter.h"

namespace music {

struct Instrument {
    Patch patch;
    float gain = 1.0f;
    float pan = 0.0f;     // -1 left .. 1 right
    float reverb = 0.2f;  // send level
    float delay = 0.0f;   // send level
};

struct Note {
    double beat;    // start, in beats from the top of the loop
    double length;  // held, in beats
    int pitch;      // MIDI note number
    float velocity;
    int instrument;
};

struct Hit {
    double beat;
    Drum drum;
    float velocity;
};

struct Song {
    double bpm = 120.0;
    int beatsPerBar = 4;
    int bars = 16;
    uint32_t seed = 1;
    std::vector<Instrument> instruments;
    std::vector<Note> notes;
    std::vector<Hit> hits;
    float drumGain = 1.0f;
    float drumReverb = 0.1f;
    float roomSize = 0.8f;       // reverb
    float reverbLevel = 1.0f;
    double delayBeats = 0.75;    // ping-pong echo time
    float delayFeedback = 0.35f;
    int scoreErrors = 0;         // malformed notes or chords met while writing the song

    double totalBeats() const { return double(bars) * beatsPerBar; }
};

constexpr int kMusicRate = 44100;

// Frames in one pass of the loop.
size_t loopFrames(const Song& song);
// The song's mix before mastering (raw levels, for balance checks).
PcmBuffer mixSong(const Song& song);
// Renders the song as a seamless, mastered stereo loop at kMusicRate.
PcmBuffer renderSong(const Song& song);

}  // namespace music
