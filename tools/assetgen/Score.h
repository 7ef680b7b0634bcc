#pragma once
// A compact way to write songs: melodies, chord progressions, arpeggios,
// bass lines and drum patterns as short strings.
//
//   melody   "D5:1 F#5:0.5 r:0.5 A5:2"     note:beats, "r" rests
//   chords   "D A Bm G:2 Em7/G"            one per `beatsPerChord` unless
//                                          ":beats" follows; "/X" sets the bass
//   pattern  "x..x..x.x..x.x.."            one character per step:
//                                          X loud, x normal, o soft, . nothing
#include <string>
#include <vector>

#include "Sequencer.h"

namespace music {

struct Chord {
    int root = 0;                // pitch class, 0 = C
    int bass = 0;                // pitch class of the bass note
    std::vector<int> intervals;  // semitones above the root, including 0
    double beats = 0;
};

// Note name like "C4", "F#3", "Bb5" to a MIDI number (C4 = 60); -1 when malformed.
int noteNumber(const std::string& name);
// Parses a chord progression; an unknown symbol is skipped and counted in `errors`.
std::vector<Chord> parseChords(const std::string& text, double beatsPerChord, int& errors);

// Writes into a song. Malformed notes and chords are reported on stderr
// and counted in the song's scoreErrors, so a typo cannot pass unnoticed.
class Score {
public:
    explicit Score(Song& song) : song_(song) {}

    int instrument(const Instrument& ins);
    // Sequential notes from `beat`; returns the beat after the last one.
    double melody(int ins, double beat, const std::string& text, float velocity);
    // Sustained voicings of each chord: its tones within a fifth of `centre`.
    void pads(int ins, double beat, const std::string& chords, double beatsPerChord, int centre, float velocity);
    // Broken chords: `order` indexes the chord's tones upward from `low`
    // (ascending, over two octaves); one note per `step` beats.
    void arpeggio(int ins, double beat, const std::string& chords, double beatsPerChord, const std::vector<int>& order,
                  double step, int low, float velocity, double gate = 0.9);
    // A bass line: per step, 'x' plays the bass note, 'o' it an octave up,
    // '5' the fifth, '-' holds the previous note longer, '.' rests. The
    // rhythm repeats through each chord.
    void bassLine(int ins, double beat, const std::string& chords, double beatsPerChord, const std::string& rhythm, double step,
                  int low, float velocity);
    // Short chords on the steps of `rhythm` (pattern characters), voiced
    // like pads.
    void stabs(int ins, double beat, const std::string& chords, double beatsPerChord, const std::string& rhythm, double step,
               int centre, float velocity);
    // A drum pattern repeated `times` times from `beat`, one character per `step` beats.
    void drums(Drum drum, double beat, int times, const std::string& pattern, double step, float velocity);
    void hit(Drum drum, double beat, float velocity) { song_.hits.push_back({beat, drum, velocity}); }

private:
    std::vector<Chord> chords(const std::string& text, double beatsPerChord);
    Song& song_;
};

}  // namespace music
