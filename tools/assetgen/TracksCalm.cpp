// The slower tracks: the title theme, the campaign map and quiet flight.
#include "Score.h"
#include "Tracks.h"

namespace music {

// Broad and heroic: a brass theme over strings, bells and taiko.
Song spaceJourney() {
    // 24 bars: intro 0–3, verse 4–11, bridge 12–19, outro 20–23; the outro's three four-beat
    // chords plus two two-beat chords make 16 beats, exactly four bars.
    Song song;
    song.bpm = 84;
    song.bars = 24;
    song.seed = 101;
    song.roomSize = 0.88f;
    song.reverbLevel = 1.1f;
    song.delayBeats = 0.75;
    song.drumGain = 0.8f;
    song.drumReverb = 0.35f;
    Score s(song);
    const int pad = s.instrument({Patch::Pad, 0.5f, 0.0f, 0.45f, 0.0f});
    const int strings = s.instrument({Patch::Strings, 0.32f, -0.3f, 0.4f, 0.0f});
    const int bell = s.instrument({Patch::Bell, 0.16f, 0.35f, 0.3f, 0.35f});
    const int brass = s.instrument({Patch::Brass, 0.42f, 0.05f, 0.35f, 0.1f});
    const int sub = s.instrument({Patch::SubBass, 0.3f, 0.0f, 0.0f, 0.0f});

    const char* intro = "D A Bm G";
    const char* verse = "D A Bm G D A G A";
    const char* bridge = "Bm G D A Bm G Em A";
    const char* outro = "G A Bm Asus4:2 A:2";
    s.pads(pad, bar(0), intro, 4, 66, 0.6f);
    s.pads(pad, bar(4), verse, 4, 66, 0.7f);
    s.pads(pad, bar(12), bridge, 4, 68, 0.75f);
    s.pads(pad, bar(20), outro, 4, 66, 0.6f);
    // The bell climbs and falls over eight steps; intro and outro use whole-beat steps, verse and
    // bridge half-beat steps for more motion.
    const std::vector<int> rising = {0, 1, 2, 3, 4, 3, 2, 1};
    s.arpeggio(bell, bar(0), intro, 4, rising, 1.0, 74, 0.7f);
    s.arpeggio(bell, bar(4), verse, 4, rising, 0.5, 74, 0.6f);
    s.arpeggio(bell, bar(12), bridge, 4, rising, 0.5, 74, 0.6f);
    s.arpeggio(bell, bar(20), outro, 4, rising, 1.0, 74, 0.7f);
    // Strings double the pad only in the bridge.
    s.pads(strings, bar(12), bridge, 4, 57, 0.7f);
    s.bassLine(sub, bar(4), verse, 4, "x-------", 0.5, 38, 0.9f);
    s.bassLine(sub, bar(12), bridge, 4, "x--x--x-", 0.5, 38, 0.9f);
    s.bassLine(sub, bar(20), outro, 4, "x-------", 0.5, 38, 0.8f);

    // Each brass line sums to 32 beats, filling the verse from bar 4 and the bridge from bar 12;
    // the outro hands the tune to the strings, 16 beats from bar 20.
    s.melody(brass, bar(4),
             "D5:1.5 E5:0.5 F#5:2  E5:1.5 D5:0.5 C#5:2  D5:1 F#5:1 B5:2  A5:1.5 G5:0.5 F#5:1 E5:1 "
             "F#5:1.5 G5:0.5 A5:2  E5:1.5 F#5:0.5 E5:1 C#5:1  D5:1 E5:1 G5:1 B5:1  A5:3 r:1",
             0.8f);
    s.melody(brass, bar(12),
             "F#5:1 B5:1 A5:1 F#5:1  G5:2 D5:2  A5:1.5 F#5:0.5 D6:2  C#6:1.5 B5:0.5 A5:2 "
             "B5:1 A5:1 F#5:1 D5:1  G5:1.5 A5:0.5 B5:2  E5:1 G5:1 B5:1 E6:1  C#6:2 A5:2",
             0.85f);
    s.melody(strings, bar(20), "B4:4 C#5:4 D5:4 E5:2 C#5:2", 0.6f);

    s.hit(Drum::Gong, bar(0), 0.5f);
    // Taiko steps are half a beat, so each eight-step pattern is one bar; the low-tom fills at
    // bar(11) + 2 and bar(19) + 2 cover beats 46–48 and 78–80, leading into the bridge and the
    // outro.
    s.drums(Drum::Taiko, bar(4), 8, "X...x...", 0.5, 0.8f);
    s.drums(Drum::Taiko, bar(12), 8, "X..xX.x.", 0.5, 0.8f);
    s.drums(Drum::LowTom, bar(11) + 2, 1, "xxxx", 0.5, 0.6f);
    s.drums(Drum::LowTom, bar(19) + 2, 1, "xxXX", 0.5, 0.7f);
    s.hit(Drum::Crash, bar(4), 0.5f);
    s.hit(Drum::Crash, bar(12), 0.6f);
    s.drums(Drum::Taiko, bar(20), 4, "x.......", 0.5, 0.6f);
    return song;
}

// Calm and open: electric piano, a soft choir and a sparse flute.
Song overworld() {
    // Twenty chords at four beats each give 80 beats, the song's 20 bars; piano, choir and bass
    // all play that one list from bar 0.
    Song song;
    song.bpm = 72;
    song.bars = 20;
    song.seed = 202;
    song.roomSize = 0.85f;
    song.delayBeats = 1.5;
    song.delayFeedback = 0.3f;
    song.drumGain = 0.5f;
    song.drumReverb = 0.2f;
    Score s(song);
    const int piano = s.instrument({Patch::EPiano, 0.3f, -0.2f, 0.35f, 0.25f});
    const int choir = s.instrument({Patch::Choir, 0.32f, 0.1f, 0.5f, 0.0f});
    const int flute = s.instrument({Patch::Flute, 0.26f, 0.2f, 0.4f, 0.2f});
    const int sub = s.instrument({Patch::SubBass, 0.28f, 0.0f, 0.0f, 0.0f});

    const char* chords =
        "Fmaj7 G/F Em7 Am7 Dm7 Bbmaj7 Gm7 C7sus4 "
        "Fmaj7 G/F Am7 Em7 Bbmaj7 Am7 Gm7 C7sus4 "
        "Dm7 G/F Bbmaj7 C7sus4";
    s.arpeggio(piano, bar(0), chords, 4, {0, 2, 1, 3, 2, 4, 3, 1}, 0.5, 60, 0.6f, 1.6);
    s.pads(choir, bar(0), chords, 4, 67, 0.55f);
    s.bassLine(sub, bar(0), chords, 4, "x-----5-", 0.5, 29, 0.8f);
    // The flute totals 48 beats, bars 4–15, matching the shaker's 12 bars from bar 4; the rim
    // joins for bars 8–15, and the last four bars keep only piano, choir and bass.
    s.melody(flute, bar(4),
             "A5:2 C6:1 D6:1  D6:3 C6:1  Bb5:2 A5:1 G5:1  F5:2 G5:2 "
             "A5:1.5 G5:0.5 E5:2  B5:2 A5:1 G5:1  E5:3 r:1  G5:1 B5:1 D6:2 "
             "F6:2 D6:2  E6:2 C6:2  D6:1 Bb5:1 G5:2  F5:2 r:2",
             0.75f);
    s.drums(Drum::Shaker, bar(4), 12, "o.x.o.x.", 0.5, 0.5f);
    s.drums(Drum::Rim, bar(8), 8, "....x...", 0.5, 0.35f);
    return song;
}

// Serene and wide: choir, harp and flute over a deep bass, no drums.
Song theOdyssey() {
    Song song;
    song.bpm = 66;
    song.bars = 18;
    song.seed = 303;
    song.roomSize = 0.92f;
    song.reverbLevel = 1.2f;
    song.delayBeats = 1.0;
    song.delayFeedback = 0.4f;
    Score s(song);
    const int choir = s.instrument({Patch::Choir, 0.35f, 0.0f, 0.6f, 0.0f});
    const int harp = s.instrument({Patch::Harp, 0.45f, -0.35f, 0.4f, 0.2f});
    const int flute = s.instrument({Patch::Flute, 0.28f, 0.25f, 0.45f, 0.25f});
    const int bell = s.instrument({Patch::Bell, 0.2f, 0.4f, 0.5f, 0.4f});
    const int sub = s.instrument({Patch::SubBass, 0.28f, 0.0f, 0.0f, 0.0f});

    // Seventeen four-beat chords plus two two-beat chords make 72 beats, the 18 bars set above.
    const char* chords = "G F/G C/G G Em C D G G F C G Em Am C D F Dsus4:2 D:2";
    s.pads(choir, bar(0), chords, 4, 67, 0.55f);
    s.arpeggio(harp, bar(0), chords, 4, {0, 1, 2, 3, 4, 5, 4, 2}, 0.5, 55, 0.6f, 1.5);
    s.bassLine(sub, bar(0), chords, 4, "x-------", 0.5, 31, 0.8f);
    // The flute line is 48 beats, bars 4–15, leaving the first two and last two bars to the
    // accompaniment.
    s.melody(flute, bar(4),
             "B5:2 G5:1 E5:1  G5:1.5 A5:0.5 G5:1 E5:1  F#5:2 A5:2  G5:3 r:1 "
             "D6:2 B5:1 G5:1  A5:1.5 C6:0.5 A5:1 F5:1  E5:1 G5:1 C6:2  B5:2 D6:2 "
             "E6:2 D6:1 B5:1  C6:2 A5:2  G5:1 E5:1 G5:1 C6:1  A5:4",
             0.75f);
    // A two-beat bell figure opens every fourth bar, five times in all.
    for (int b : {0, 4, 8, 12, 16}) s.melody(bell, bar(b), "D6:1 G6:1", 0.6f);
    // The gong is the only percussion; drumGain and drumReverb are left unset here.
    s.hit(Drum::Gong, bar(0), 0.35f);
    return song;
}

}  // namespace music
