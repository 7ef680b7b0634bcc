/*
 * Turns short text notations into notes and drum hits appended to a Song. Tokens are split on
 * whitespace; pitchClass and noteNumber parse note names, and parseChords parses chord symbols
 * into root, bass, intervals and length. Each Score method walks its tokens or chords from a
 * starting beat and advances the beat by each length. Chord-based methods voice pitches through
 * tonesFrom. Malformed input is reported on stderr and counted in song_.scoreErrors rather than
 * stopping the song.
 */
#include "Score.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

namespace music {

namespace {

int pitchClass(const std::string& text, size_t& pos) {
    static const int kNatural[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    if (pos >= text.size() || text[pos] < 'A' || text[pos] > 'G') return -1;
    // Any run of '#' or 'b' is accepted. Adding 12 before the modulo keeps flats of C in range: Cb
    // gives -1, which becomes 11.
    int pc = kNatural[text[pos++] - 'A'];
    while (pos < text.size() && (text[pos] == '#' || text[pos] == 'b')) pc += text[pos++] == '#' ? 1 : -1;
    return (pc + 12) % 12;
}

std::vector<std::string> tokens(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string t; in >> t;) out.push_back(t);
    return out;
}

float stepVelocity(char c) {
    switch (c) {
        case 'X': return 1.0f;
        case 'x': return 0.75f;
        case 'o': return 0.45f;
        default: return 0.0f;
    }
}

// The chord's tones (with the root's octave below `low` skipped) rising
// from `low`, over two octaves.
std::vector<int> tonesFrom(const Chord& chord, int low) {
    std::vector<int> out;
    for (int octave = -1; octave < 4; ++octave)
        for (int interval : chord.intervals) {
            // Octaves are counted from the C at or below low. For C major with low 53, this gives
            // 55, 60, 64, 67, 72 and 76; 79 falls outside the low+24 bound.
            const int pitch = 12 * octave + chord.root + interval + (low / 12) * 12;
            if (pitch >= low && pitch < low + 24) out.push_back(pitch);
        }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace

int noteNumber(const std::string& name) {
    size_t pos = 0;
    const int pc = pitchClass(name, pos);
    if (pc < 0 || pos >= name.size()) return -1;
    char* end = nullptr;
    const long octave = std::strtol(name.c_str() + pos, &end, 10);
    // The octave must be the whole remainder. "C-1" parses to 0, while "C4x" and "C" return -1.
    if (end == name.c_str() + pos || *end != '\0') return -1;
    // Cb and B# keep their written octave's letter.
    int base = pc;
    // "Cb4" gives 12*5-1 = 59 rather than 71, and "B#3" gives 12*4+12 = 60.
    if (name[0] == 'C' && pc == 11) base = -1;
    if (name[0] == 'B' && pc == 0) base = 12;
    return int(12 * (octave + 1)) + base;
}

std::vector<Chord> parseChords(const std::string& text, double beatsPerChord, int& errors) {
    static const std::map<std::string, std::vector<int>> kQualities = {
        {"", {0, 4, 7}},          {"m", {0, 3, 7}},           {"7", {0, 4, 7, 10}},     {"m7", {0, 3, 7, 10}},
        {"maj7", {0, 4, 7, 11}},  {"sus2", {0, 2, 7}},        {"sus4", {0, 5, 7}},      {"dim", {0, 3, 6}},
        {"add9", {0, 4, 7, 14}},  {"madd9", {0, 3, 7, 14}},   {"m9", {0, 3, 7, 10, 14}}, {"5", {0, 7}},
        {"7sus4", {0, 5, 7, 10}}, {"maj9", {0, 4, 7, 11, 14}}};
    std::vector<Chord> out;
    for (const std::string& token : tokens(text)) {
        std::string symbol = token;
        Chord chord;
        chord.beats = beatsPerChord;
        // The colon is cut first, then the slash, so "Em7/G:2" gives beats 2, bass "G", and
        // quality "m7" on root E. A non-numeric length makes atof return 0, which is rejected
        // below.
        if (const size_t colon = symbol.find(':'); colon != std::string::npos) {
            chord.beats = std::atof(symbol.c_str() + colon + 1);
            symbol.resize(colon);
        }
        std::string bass;
        if (const size_t slash = symbol.find('/'); slash != std::string::npos) {
            bass = symbol.substr(slash + 1);
            symbol.resize(slash);
        }
        size_t pos = 0;
        chord.root = pitchClass(symbol, pos);
        const auto quality = kQualities.find(symbol.substr(std::min(pos, symbol.size())));
        if (chord.root < 0 || quality == kQualities.end() || chord.beats <= 0) {
            std::fprintf(stderr, "assetgen: unknown chord \"%s\"\n", token.c_str());
            ++errors;
            continue;
        }
        chord.intervals = quality->second;
        chord.bass = chord.root;
        // An unparsable bass text falls back to the root.
        if (!bass.empty()) {
            size_t bassPos = 0;
            const int pc = pitchClass(bass, bassPos);
            if (pc >= 0) chord.bass = pc;
        }
        out.push_back(chord);
    }
    return out;
}

std::vector<Chord> Score::chords(const std::string& text, double beatsPerChord) {
    return parseChords(text, beatsPerChord, song_.scoreErrors);
}

int Score::instrument(const Instrument& ins) {
    song_.instruments.push_back(ins);
    return int(song_.instruments.size()) - 1;
}

double Score::melody(int ins, double beat, const std::string& text, float velocity) {
    for (const std::string& token : tokens(text)) {
        const size_t colon = token.find(':');
        const double length = colon == std::string::npos ? 0.0 : std::atof(token.c_str() + colon + 1);
        const std::string name = token.substr(0, colon);
        // "r" takes pitch 0 only to pass the check; it advances the beat without adding a note. A
        // token with no colon has length 0 and is reported, and it does not advance the beat.
        const int pitch = name == "r" ? 0 : noteNumber(name);
        if (length <= 0.0 || pitch < 0) {
            std::fprintf(stderr, "assetgen: malformed note \"%s\"\n", token.c_str());
            ++song_.scoreErrors;
            continue;
        }
        // Notes sound for 95% of their written length, leaving a short gap before the next one.
        if (name != "r") song_.notes.push_back({beat, length * 0.95, pitch, velocity, ins});
        beat += length;
    }
    return beat;
}

void Score::pads(int ins, double beat, const std::string& chords, double beatsPerChord, int centre, float velocity) {
    for (const Chord& chord : this->chords(chords, beatsPerChord)) {
        for (int pitch : tonesFrom(chord, centre - 7))
            if (pitch <= centre + 7) song_.notes.push_back({beat, chord.beats * 0.98, pitch, velocity, ins});
        beat += chord.beats;
    }
}

void Score::arpeggio(int ins, double beat, const std::string& chords, double beatsPerChord, const std::vector<int>& order,
                     double step, int low, float velocity, double gate) {
    if (order.empty() || step <= 0) return;
    for (const Chord& chord : this->chords(chords, beatsPerChord)) {
        const std::vector<int> tones = tonesFrom(chord, low);
        // Step counts round to the nearest whole step: 4 beats at step 0.5 gives 8, and 1 beat at
        // step 0.75 gives 1.
        const int steps = int(chord.beats / step + 0.5);
        for (int k = 0; k < steps && !tones.empty(); ++k) {
            const int index = order[size_t(k) % order.size()];
            if (index < 0) continue;  // a rest in the figure
            // Figure indices wrap on the tone list, so index 7 over 6 tones plays tone 1.
            song_.notes.push_back({beat + k * step, step * gate, tones[size_t(index) % tones.size()], velocity, ins});
        }
        beat += chord.beats;
    }
}

void Score::bassLine(int ins, double beat, const std::string& chords, double beatsPerChord, const std::string& rhythm, double step,
                     int low, float velocity) {
    if (rhythm.empty() || step <= 0) return;
    for (const Chord& chord : this->chords(chords, beatsPerChord)) {
        // Picks the lowest pitch at or above low with the bass's pitch class. For low 36 and G
        // (7), (7-36)%12 is -5, which becomes 7, so the result is 43.
        const int root = low + ((chord.bass - low) % 12 + 12) % 12;
        const int steps = int(chord.beats / step + 0.5);
        Note* last = nullptr;
        for (int k = 0; k < steps; ++k) {
            const char c = rhythm[size_t(k) % rhythm.size()];
            // last is reset for each chord, so a '-' on a chord's first step, or one following a
            // rest, is itself a rest.
            if (c == '-' && last) {
                last->length += step;
                continue;
            }
            int pitch = -1;
            if (c == 'x') pitch = root;
            if (c == 'o') pitch = root + 12;
            if (c == '5') pitch = root + 7;
            last = nullptr;
            if (pitch < 0) continue;
            song_.notes.push_back({beat + k * step, step * 0.9, pitch, velocity, ins});
            // The pointer is taken right after push_back and dropped before the next one, because
            // a push may move the vector's elements.
            last = &song_.notes.back();
        }
        beat += chord.beats;
    }
}

void Score::drums(Drum drum, double beat, int times, const std::string& pattern, double step, float velocity) {
    for (int t = 0; t < times; ++t) {
        // Each repetition starts one pattern length later: "x...x..." at step 0.25 puts the second
        // pass at beat + 2.
        const double start = beat + double(t) * double(pattern.size()) * step;
        for (size_t k = 0; k < pattern.size(); ++k) {
            const float v = stepVelocity(pattern[k]);
            if (v > 0.0f) song_.hits.push_back({start + double(k) * step, drum, v * velocity});
        }
    }
}

void Score::stabs(int ins, double beat, const std::string& chords, double beatsPerChord, const std::string& rhythm, double step,
                  int centre, float velocity) {
    if (rhythm.empty() || step <= 0) return;
    for (const Chord& chord : this->chords(chords, beatsPerChord)) {
        const std::vector<int> tones = tonesFrom(chord, centre - 7);
        const int steps = int(chord.beats / step + 0.5);
        for (int k = 0; k < steps; ++k) {
            const float v = stepVelocity(rhythm[size_t(k) % rhythm.size()]);
            if (v <= 0.0f) continue;
            for (int pitch : tones)
                if (pitch <= centre + 7) song_.notes.push_back({beat + k * step, step * 0.8, pitch, v * velocity, ins});
        }
        beat += chord.beats;
    }
}

}  // namespace music
