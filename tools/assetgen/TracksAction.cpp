// The mission tracks: uplifting, two battle themes and the station.
#include "Score.h"
#include "Tracks.h"

namespace music {

// Uplifting and driving: four on the floor, a pluck arpeggio and a lead.
Song soarAmongTheStars() {
    // The song runs 32 bars, and its section starts match four beats per chord: the four intro
    // chords fill bars 0–3, the eight verse chords bars 4–11, the bridge 12–19, the second verse
    // 20–27 and the outro 28–31.
    Song song;
    song.bpm = 124;
    song.bars = 32;
    song.seed = 404;
    song.roomSize = 0.7f;
    song.delayBeats = 0.75;
    song.drumGain = 0.9f;
    Score s(song);
    const int pluck = s.instrument({Patch::Pluck, 0.24f, -0.25f, 0.25f, 0.3f});
    const int bass = s.instrument({Patch::Bass, 0.5f, 0.0f, 0.0f, 0.0f});
    const int pad = s.instrument({Patch::Pad, 0.3f, 0.1f, 0.4f, 0.0f});
    const int lead = s.instrument({Patch::Lead, 0.3f, 0.15f, 0.3f, 0.2f});
    const int strings = s.instrument({Patch::Strings, 0.3f, -0.1f, 0.4f, 0.0f});

    const char* intro = "E B C#m A";
    const char* verse = "E B C#m A E B A B";
    const char* bridge = "C#m A E B C#m A F#m B";
    const char* outro = "A B C#m B";
    // One eight-step figure is reused in every section, so the pluck pattern stays fixed while the
    // chords under it change.
    const std::vector<int> figure = {0, 1, 2, 3, 1, 2, 3, 4};
    // The arpeggio, pad and bass calls for a section share its start bar and chord list, so moving
    // or resizing a section means changing each of them together.
    s.arpeggio(pluck, bar(0), intro, 4, figure, 0.25, 64, 0.6f);
    s.arpeggio(pluck, bar(4), verse, 4, figure, 0.25, 64, 0.7f);
    s.arpeggio(pluck, bar(12), bridge, 4, figure, 0.25, 64, 0.7f);
    s.arpeggio(pluck, bar(20), verse, 4, figure, 0.25, 64, 0.7f);
    s.arpeggio(pluck, bar(28), outro, 4, figure, 0.25, 64, 0.6f);
    s.pads(pad, bar(0), intro, 4, 64, 0.5f);
    s.pads(pad, bar(4), verse, 4, 64, 0.6f);
    s.pads(pad, bar(12), bridge, 4, 64, 0.6f);
    s.pads(pad, bar(20), verse, 4, 64, 0.6f);
    s.pads(pad, bar(28), outro, 4, 64, 0.5f);
    // The bass sits out the intro and enters with the verse at bar 4; the bridge and outro switch
    // to their own patterns.
    s.bassLine(bass, bar(4), verse, 4, "xoxoxoxo", 0.5, 33, 0.8f);
    s.bassLine(bass, bar(12), bridge, 4, "x-xox-xo", 0.5, 33, 0.8f);
    s.bassLine(bass, bar(20), verse, 4, "xoxoxoxo", 0.5, 33, 0.8f);
    s.bassLine(bass, bar(28), outro, 4, "x-x-x-x-", 0.5, 33, 0.7f);

    // Double spaces separate bars, each summing to four beats; the whole theme is 32 beats, eight
    // bars, so the statements at bar 4 and bar 20 each exactly fill a verse.
    const char* theme =
        "B4:0.5 E5:0.5 G#5:1 F#5:0.5 E5:0.5 F#5:1  D#5:1 F#5:1 B5:2  G#5:1 E5:0.5 C#5:0.5 E5:1 G#5:1  A5:1.5 G#5:0.5 F#5:1 E5:1 "
        "G#5:0.5 B5:0.5 E6:1 D#6:0.5 B5:0.5 G#5:1  F#5:1 D#5:1 F#5:1 B5:1  C#6:1.5 B5:0.5 A5:1 F#5:1  B5:2 A5:1 F#5:1";
    s.melody(lead, bar(4), theme, 0.8f);
    s.melody(lead, bar(20), theme, 0.85f);
    // The strings carry the bridge in place of the lead: fifteen notes summing to 32 beats, one
    // eight-bar section from bar 12.
    s.melody(strings, bar(12), "E5:2 G#5:2  A5:2 C#6:2  B5:4  A5:2 F#5:2  G#5:2 E5:2  C#6:2 A5:2  A5:2 C#6:2  D#6:2 F#6:2",
             0.75f);

    // Sixteen steps of a quarter beat make one bar, so each drum pattern is one bar repeated for
    // the given bar count; the closed hat runs all 32 bars.
    s.drums(Drum::HatClosed, bar(0), 32, "oxoxoxoxoxoxoxox", 0.25, 0.4f);
    // A lighter kick enters for the last two intro bars, 2 and 3, as a lead-in to the verse.
    s.drums(Drum::Kick, bar(2), 2, "x...x...x...x...", 0.25, 0.8f);
    // Both verses share the full groove and open with a crash on their first beat.
    for (int start : {4, 20}) {
        s.drums(Drum::Kick, bar(start), 8, "X...x...X...x...", 0.25, 1.0f);
        s.drums(Drum::Clap, bar(start), 8, "....x.......x...", 0.25, 0.7f);
        s.drums(Drum::HatOpen, bar(start), 8, "..x...x...x...x.", 0.25, 0.35f);
        s.hit(Drum::Crash, bar(start), 0.6f);
    }
    // The bridge thins the drive to a broken kick and a single clap per bar for its eight bars.
    s.drums(Drum::Kick, bar(12), 8, "X.......x.x.....", 0.25, 0.9f);
    s.drums(Drum::Clap, bar(12), 8, "........x.......", 0.25, 0.7f);
    s.hit(Drum::Crash, bar(12), 0.6f);
    // The outro keeps a plain kick for bars 28–31, and the clap fill in bar 31 packs four hits
    // into its final beat.
    s.drums(Drum::Kick, bar(28), 4, "x...x...x...x...", 0.25, 0.8f);
    s.drums(Drum::Clap, bar(31), 1, "....x...x.x.xxxx", 0.25, 0.6f);
    return song;
}

// Fast and aggressive: a resonant bass riff, brass stabs and pounding drums.
Song interstellarConflict() {
    // Forty bars: intro 0–3, verse 4–11, lift 12–19, verse 20–27, bridge 28–35, and the intro
    // chords again at 36–39.
    Song song;
    song.bpm = 144;
    song.bars = 40;
    song.seed = 505;
    song.roomSize = 0.6f;
    song.reverbLevel = 0.8f;
    song.delayBeats = 0.5;
    song.delayFeedback = 0.25f;
    song.drumGain = 0.7f;
    song.drumReverb = 0.12f;
    Score s(song);
    const int bass = s.instrument({Patch::AcidBass, 0.5f, 0.0f, 0.0f, 0.05f});
    const int strings = s.instrument({Patch::Strings, 0.3f, -0.35f, 0.25f, 0.0f});
    const int stab = s.instrument({Patch::Brass, 0.28f, 0.2f, 0.25f, 0.0f});
    const int brass = s.instrument({Patch::Brass, 0.4f, 0.0f, 0.3f, 0.1f});
    const int high = s.instrument({Patch::Strings, 0.3f, 0.3f, 0.35f, 0.0f});

    const char* intro = "Cm Cm Ab G";
    const char* verse = "Cm Ab Bb G Cm Ab Fm G";
    const char* lift = "Ab Bb Cm Cm Ab Bb G G";
    const char* bridge = "Fm Cm Fm G Ab Bb Cm G";
    // The 16-step riff at a quarter beat per step spans four beats, one chord; the lift and bridge
    // use their own variants.
    const char* riff = "xxoxxxoxxxoxx5ox";
    s.bassLine(bass, bar(0), intro, 4, riff, 0.25, 36, 0.8f);
    s.bassLine(bass, bar(4), verse, 4, riff, 0.25, 36, 0.85f);
    s.bassLine(bass, bar(12), lift, 4, "x-x-x-oxx-x-x-o5", 0.25, 36, 0.85f);
    s.bassLine(bass, bar(20), verse, 4, riff, 0.25, 36, 0.85f);
    s.bassLine(bass, bar(28), bridge, 4, "x-xox-xox-xox5o5", 0.25, 36, 0.85f);
    s.bassLine(bass, bar(36), intro, 4, riff, 0.25, 36, 0.8f);
    const std::vector<int> ostinato = {0, 1, 2, 1};
    // Structured bindings over start-bar and chord-list pairs lay one string ostinato under all
    // four middle sections, leaving the intro and its return without it.
    for (auto [start, chords] : {std::pair{4, verse}, std::pair{12, lift}, std::pair{20, verse}, std::pair{28, bridge}})
        s.arpeggio(strings, bar(start), chords, 4, ostinato, 0.5, 60, 0.7f, 0.8);
    // Stabs play both verses and the bridge but leave the lift to the high strings.
    s.stabs(stab, bar(4), verse, 4, "X..x..x.", 0.5, 64, 0.8f);
    s.stabs(stab, bar(20), verse, 4, "X..x..x.", 0.5, 64, 0.8f);
    s.stabs(stab, bar(28), bridge, 4, "X...x.x.", 0.5, 64, 0.7f);
    // Each half of the theme is 16 beats, 32 in all, so the statements at bar 4 and bar 20 fill
    // the two verses.
    const char* theme =
        "C5:1 Eb5:0.5 G5:0.5 C6:2  Bb5:0.5 Ab5:0.5 G5:1 Eb5:2  F5:1 Bb5:1 D6:1 C6:0.5 Bb5:0.5  B5:3 G5:1 "
        "C6:1 Bb5:0.5 G5:0.5 Eb5:1 G5:1  Ab5:1.5 G5:0.5 F5:1 Eb5:1  F5:1 Ab5:1 C6:1 F6:1  D6:2 B5:2";
    s.melody(brass, bar(4), theme, 0.85f);
    s.melody(brass, bar(20), theme, 0.9f);
    // The lift line and the bridge line below each total 32 beats, one eight-bar section.
    s.melody(high, bar(12), "C6:4 D6:4 Eb6:2 G6:2 F6:1 Eb6:1 D6:2 C6:4 D6:4 B5:2 D6:2 G6:4", 0.7f);
    s.melody(brass, bar(28), "C6:2 Ab5:2 G5:2 Eb5:2 F5:1 Ab5:1 C6:1 Eb6:1 D6:4 Eb6:2 C6:2 D6:2 F6:2 Eb6:1 D6:1 C6:2 B5:2 D6:2",
             0.9f);

    // Toms alone drive the intro.
    s.drums(Drum::Tom, bar(0), 4, "x..x..x.x.x.x...", 0.25, 0.6f);
    // All four middle sections share one groove; the tom fill at bar(start + 7) + 3 falls on each
    // section's last beat, e.g. beat 47 for start 4, so its four quarter-beat steps end exactly at
    // bar 12.
    for (int start : {4, 12, 20, 28}) {
        s.drums(Drum::Kick, bar(start), 8, "X..x..X...x.X...", 0.25, 1.0f);
        s.drums(Drum::Snare, bar(start), 8, "....X.......X...", 0.25, 0.85f);
        s.drums(Drum::HatClosed, bar(start), 8, "x.x.x.x.x.x.x.x.", 0.25, 0.45f);
        s.drums(Drum::Tom, bar(start + 7) + 3, 1, "xXxX", 0.25, 0.8f);
        s.hit(Drum::Crash, bar(start), 0.7f);
    }
    // The closing bars get a straight kick, and the last bar's snare pattern builds to accented
    // hits in its final beat.
    s.drums(Drum::Kick, bar(36), 4, "X...X...X...X...", 0.25, 0.9f);
    s.drums(Drum::Snare, bar(39), 1, "x.x.x.x.xxxxXXXX", 0.25, 0.7f);
    return song;
}

// Martial and tense: taiko, a snare corps, low string ostinato and choir.
Song safeguardToLiberty() {
    // 28 bars: intro 0–3, verse 4–11, middle 12–19, reprise 20–27.
    Song song;
    song.bpm = 100;
    song.bars = 28;
    song.seed = 606;
    song.roomSize = 0.85f;
    song.reverbLevel = 1.0f;
    song.delayBeats = 1.0;
    song.delayFeedback = 0.2f;
    song.drumGain = 0.65f;
    song.drumReverb = 0.3f;
    Score s(song);
    const int low = s.instrument({Patch::Strings, 0.34f, -0.2f, 0.3f, 0.0f});
    const int choir = s.instrument({Patch::Choir, 0.3f, 0.15f, 0.5f, 0.0f});
    const int brass = s.instrument({Patch::Brass, 0.42f, 0.0f, 0.35f, 0.05f});
    const int high = s.instrument({Patch::Strings, 0.3f, 0.3f, 0.4f, 0.0f});
    const int sub = s.instrument({Patch::SubBass, 0.3f, 0.0f, 0.0f, 0.0f});

    const char* intro = "Am Am Bb Am";
    const char* verse = "Am F G Am Am Bb G E";
    const char* middle = "Dm Am Bb F Dm Am E E";
    const char* reprise = "Am F G Am Dm Bb E E";
    // Mostly index 0, stepping to 1 and 2 on the third and seventh of eight steps, for the
    // galloping low strings.
    const std::vector<int> gallop = {0, 0, 1, 0, 0, 0, 2, 0};
    s.arpeggio(low, bar(0), intro, 4, gallop, 0.5, 45, 0.75f, 0.6);
    s.arpeggio(low, bar(4), verse, 4, gallop, 0.5, 45, 0.8f, 0.6);
    s.arpeggio(low, bar(12), middle, 4, gallop, 0.5, 45, 0.8f, 0.6);
    s.arpeggio(low, bar(20), reprise, 4, gallop, 0.5, 45, 0.8f, 0.6);
    s.pads(choir, bar(4), verse, 4, 64, 0.55f);
    s.pads(choir, bar(12), middle, 4, 66, 0.65f);
    s.pads(choir, bar(20), reprise, 4, 64, 0.6f);
    s.bassLine(sub, bar(0), intro, 4, "x-------", 0.5, 33, 0.8f);
    s.bassLine(sub, bar(4), verse, 4, "x---x---", 0.5, 33, 0.85f);
    s.bassLine(sub, bar(12), middle, 4, "x---x---", 0.5, 33, 0.85f);
    s.bassLine(sub, bar(20), reprise, 4, "x---x---", 0.5, 33, 0.85f);

    // The call and each answer run 16 beats, four bars: call at 4 and answer at 8 fill the first
    // verse, call at 20 and answer at 24 fill the reprise; the r:1 entries complete each phrase's
    // last bar.
    const char* call = "A4:1.5 B4:0.5 C5:1 E5:1  F5:2 E5:1 C5:1  D5:1.5 E5:0.5 D5:1 B4:1  A4:3 r:1";
    s.melody(brass, bar(4), call, 0.8f);
    s.melody(brass, bar(8), "E5:1.5 F5:0.5 E5:1 C5:1  D5:1.5 F5:0.5 Bb5:2  B4:1 D5:1 G5:2  G#5:3 r:1", 0.85f);
    // The high strings take the middle section alone, 32 beats from bar 12.
    s.melody(high, bar(12), "F5:2 A5:2  E5:2 C5:2  D5:2 F5:2  A5:2 C6:2  D6:2 A5:2  C6:2 E5:2  B5:2 G#5:2  E5:4", 0.75f);
    s.melody(brass, bar(20), call, 0.85f);
    s.melody(brass, bar(24), "D5:1.5 E5:0.5 F5:1 A5:1  Bb5:2 A5:1 F5:1  G#5:2 B5:2  E5:3 r:1", 0.9f);

    s.drums(Drum::Taiko, bar(0), 4, "X.......X...x.x.", 0.25, 0.8f);
    // Verse, middle and reprise share the taiko and snare corps; the eight quarter-beat low-tom
    // steps at bar(start + 7) + 2 fill each section's last two beats, beats 46 to 48 for start 4.
    for (int start : {4, 12, 20}) {
        s.drums(Drum::Taiko, bar(start), 8, "X...X.x.X...Xxx.", 0.25, 0.9f);
        s.drums(Drum::Snare, bar(start), 8, "x.o.x.ooX.o.xooo", 0.25, 0.35f);
        s.drums(Drum::LowTom, bar(start + 7) + 2, 1, "xxxxXXXX", 0.25, 0.7f);
    }
    // Section starts are marked here by gong, crash and gong rather than inside the loop.
    s.hit(Drum::Gong, bar(4), 0.5f);
    s.hit(Drum::Crash, bar(12), 0.5f);
    s.hit(Drum::Gong, bar(20), 0.5f);
    return song;
}

// Cold and mysterious: a pulsing echoed sequence, metallic ticks, bells.
Song spaceStation() {
    // No separate sections: one chord list drives the sequence, pad and bass from bar 0 to the
    // end.
    Song song;
    song.bpm = 96;
    song.bars = 28;
    song.seed = 707;
    song.roomSize = 0.8f;
    song.delayBeats = 0.75;
    song.delayFeedback = 0.45f;
    song.drumGain = 0.7f;
    song.drumReverb = 0.25f;
    Score s(song);
    const int seq = s.instrument({Patch::Pluck, 0.28f, -0.3f, 0.2f, 0.45f});
    const int pad = s.instrument({Patch::Pad, 0.4f, 0.0f, 0.5f, 0.0f});
    const int bell = s.instrument({Patch::Bell, 0.18f, 0.35f, 0.45f, 0.4f});
    const int sub = s.instrument({Patch::SubBass, 0.32f, 0.0f, 0.0f, 0.0f});

    // Every chord carries its own length of 8 beats, two bars; fourteen chords make 112 beats,
    // exactly the 28 bars set above.
    const char* chords =
        "Bm7:8 E/B:8 Bm7:8 Gmaj7:8 A:8 Em7:8 F#m:8 Bm7:8 "
        "Gmaj7:8 A:8 Bm7:8 E/B:8 Em7:8 F#m:8";
    s.arpeggio(seq, bar(0), chords, 4, {0, 2, 1, 3, 0, 2, 1, 4}, 0.25, 59, 0.6f, 0.7);
    s.pads(pad, bar(0), chords, 4, 62, 0.55f);
    s.bassLine(sub, bar(0), chords, 4, "x..xx..x", 0.5, 35, 0.8f);
    // This bell line totals 40 beats, bars 4–13, with rests inside; the second one at bar 20
    // totals 24 beats, bars 20–25.
    s.melody(bell, bar(4),
             "F#5:1 A5:1 B5:1 D6:1 C#6:2 A5:2  B5:1 D6:1 F#6:2 E6:2 D6:2  C#6:1 E6:1 A5:2 r:4  G5:1 B5:1 D6:2 E6:2 r:2 "
             "C#6:2 A5:2 F#5:4",
             0.7f);
    s.melody(bell, bar(20), "D6:1 C#6:1 B5:2 F#5:4  G#5:2 B5:2 E6:4  G5:2 B5:2 D6:2 E6:2", 0.7f);

    // The hat covers all 28 bars and the rim bars 4–27, while kick plays bars 4–15 and 20–27 and
    // clap 8–15 and 20–27, leaving bars 16–19 without kick or clap.
    s.drums(Drum::HatClosed, bar(0), 28, "xoooxoooxoooxooo", 0.25, 0.35f);
    s.drums(Drum::Rim, bar(4), 24, "....x.......x..o", 0.25, 0.5f);
    s.drums(Drum::Kick, bar(4), 12, "x.........x.....", 0.25, 0.8f);
    s.drums(Drum::Clap, bar(8), 8, "........x.......", 0.25, 0.5f);
    s.drums(Drum::Kick, bar(20), 8, "x.........x.....", 0.25, 0.8f);
    s.drums(Drum::Clap, bar(20), 8, "........x.......", 0.25, 0.5f);
    return song;
}

}  // namespace music
