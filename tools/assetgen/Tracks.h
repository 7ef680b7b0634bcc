#pragma once
// The game's music, one song per track. Each keeps its own key, tempo,
// instruments and mood: the title theme is broad and heroic, the map theme
// calm, the battle themes driving, the station theme cold and pulsing.
#include "Sequencer.h"

namespace music {

// The beat bar n starts on; every track is in 4/4.
constexpr double bar(int n) { return 4.0 * n; }

Song spaceJourney();           // title, D major, 84 BPM
Song overworld();              // campaign map, F Lydian, 72 BPM
Song theOdyssey();             // quiet flight, G Mixolydian, 66 BPM
Song soarAmongTheStars();      // missions, E major, 124 BPM
Song interstellarConflict();   // battle, C minor, 144 BPM
Song safeguardToLiberty();     // battle, A minor and martial, 100 BPM
Song spaceStation();           // missions near stations, B Dorian, 96 BPM

}  // namespace music
