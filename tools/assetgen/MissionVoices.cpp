// The commander's spoken orders for the campaign's missions, one per mission
// file, named by its "commanderVoice:" line.
#include "MissionVoices.h"

#include <cstdio>
#include <filesystem>

#include "OggWriter.h"
#include "Speech.h"
#include "VoiceFx.h"

namespace {

// Quality value passed to writeOggVorbis.
constexpr float kQuality = 0.2f;
// Peak level passed to voicefx::finish.
constexpr float kPeak = 0.9f;
const SpeechVoice kCommander{"en-us+f3", 150, 48};  // the same voice as her other lines

// Pairs an output file name with the sentence that is spoken into it.
struct Order {
    const char* file;  // under Sounds/
    const char* text;
};

const Order kOrders[] = {
    {"commander_m1.ogg",
     "Pilot, pirates are shadowing the relay beacon. Launch, follow the beacon line and destroy every raider you find."},
    {"commander_m2.ogg",
     "That shielded raider shrugs off lasers. Arm your missiles, hold the lock, and fire. Watch the rocks for more."},
    {"commander_m3.ogg",
     "A survey crew is trapped in the ice field, and the field is rigged to blow. Hold off the raiders, then get out "
     "before the charges go."},
    {"commander_m4.ogg",
     "We have found their stronghold. Silence the four turrets and destroy every fighter that flies from it."},
    {"commander_m5.ogg",
     "The old station at Mirren is transmitting again, and something is parked beside it. Go and take a look, pilot."},
    {"commander_m6.ogg",
     "This is it. Break their screen and take that fortress apart. End this, and the frontier is quiet again."},
    {"commander_m7.ogg",
     "Pilot, I want a report on the bridge. Leave your fighter, climb to the bridge and read the log. Then take the "
     "spare fighter out. We are not alone out here."},
    {"commander_m8.ogg",
     "Pilot, raiders have taken the old relay station Kestrel-9. Dock in its open bay and go in on foot. Find the "
     "store room key, arm yourself, clear the control room and set a charge on the reactor. Then get clear."},
};

}  // namespace

bool writeMissionVoices(const std::string& root) {
    SpeechSession speech;
    std::string why;
    // If speech is unavailable, nothing is written and the reason is printed.
    if (!speech.available(why)) {
        std::fprintf(stderr, "assetgen: cannot speak the mission orders: %s\n", why.c_str());
        return false;
    }
    const std::string folder = root + "/Sounds";
    std::filesystem::create_directories(folder);
    bool ok = true;
    for (const Order& order : kOrders) {
        SpeechClip clip;
        // A failed line marks the result false but the loop goes on, so the other orders are still
        // written.
        if (!speech.speak(order.text, kCommander, clip)) {
            ok = false;
            continue;
        }
        // Processing runs in order: silence trimming, the channel effect, then finish at kPeak.
        voicefx::trimSilence(clip.samples, clip.rate);
        voicefx::commandChannel(clip.samples, clip.rate);
        voicefx::finish(clip.samples, clip.rate, kPeak);
        PcmBuffer pcm;
        pcm.channels = 1;
        pcm.rate = clip.rate;
        pcm.samples = std::move(clip.samples);
        // The write comes before && ok so that it runs even after an earlier failure; putting ok
        // first would short-circuit and skip every later file. The stream serial comes from
        // serialFor on the file name.
        ok = writeOggVorbis(folder + "/" + order.file, pcm, kQuality, serialFor(order.file)) && ok;
    }
    return ok;
}
