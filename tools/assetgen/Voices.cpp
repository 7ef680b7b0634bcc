// The voice bank: who says each line and what they say. The words follow
// the file names; numbered variants say the same thing in other words.
#include "Voices.h"

#include <cstdio>
#include <filesystem>

#include "OggWriter.h"
#include "Speech.h"
#include "VoiceFx.h"

namespace {

// The quality passed to writeOggVorbis for every line.
constexpr float kQuality = 0.2f;

// Chooses both the base voice in voiceOf and the treatment in treat.
enum class Speaker {
    Commander,  // Commander Kyvra, on the command channel
    Computer,   // the ship's computer
    Wingman,    // the wingman on the radio
    Pilot,      // the player's own voice on foot
};

// Entries fill the fields in order, so giving fall or speed means spelling out pitch too, as the
// death cries do with 0.
struct Line {
    const char* file;  // under Sounds/
    Speaker speaker;
    const char* text;
    int pitch = 0;      // added to the speaker's pitch, for variety
    float fall = 0.0f;  // trailing slow-down of cries (Pilot only)
    int speed = 0;      // added to the speaker's words per minute
};

// Gives each speaker a base voice that writeVoiceLines then offsets per line; the return after the
// switch is reached only for a value outside the four enumerators.
SpeechVoice voiceOf(Speaker speaker) {
    switch (speaker) {
        case Speaker::Commander: return {"en-us+f3", 150, 48};
        case Speaker::Computer: return {"en-us+f4", 160, 62};
        case Speaker::Wingman: return {"en-us+m3", 175, 42};
        case Speaker::Pilot: return {"en-us+m1", 160, 32};
    }
    return {"en-us", 160, 50};
}

// Lines are spoken in table order; serialFor derives both the noise seed and the Ogg serial from
// each file name, so neither depends on the table's order.
const Line kLines[] = {
    // Mission results, from the commander.
    {"kyvra_success1.ogg", Speaker::Commander, "Outstanding work, pilot. Mission accomplished."},
    {"kyvra_success2.ogg", Speaker::Commander, "Objective complete. That was fine flying out there."},
    {"kyvra_success3.ogg", Speaker::Commander, "Well done. The frontier holds another day. Bring her home."},
    {"kyvra_fail1.ogg", Speaker::Commander, "Mission failed. Pull back and regroup, pilot."},
    {"kyvra_fail2.ogg", Speaker::Commander, "We lost this one. Get back to the carrier."},
    {"kyvra_fail3.ogg", Speaker::Commander, "That is a failure, pilot. Command expects better."},
    // The ship's computer.
    {"computer_warning1.ogg", Speaker::Computer, "Warning. Hostile contact detected."},
    {"computer_warning2.ogg", Speaker::Computer, "Warning. Shields depleted."},
    {"computer_warning3.ogg", Speaker::Computer, "Warning. Hull integrity critical."},
    // The wingman: kills.
    {"blewaway1.ogg", Speaker::Wingman, "You blew him away!"},
    {"blewaway2.ogg", Speaker::Wingman, "Blew that one right out of the sky!", 4},
    {"niceshot1.ogg", Speaker::Wingman, "Nice shot!"},
    {"niceshot2.ogg", Speaker::Wingman, "Nice shooting, pilot!", 3},
    {"niceshot3.ogg", Speaker::Wingman, "Nice shot, right on target!", -3},
    {"toast1.ogg", Speaker::Wingman, "He's toast!"},
    {"toast2.ogg", Speaker::Wingman, "That one's toast!", 4},
    {"greatshot1.ogg", Speaker::Wingman, "Great shot!"},
    {"greatshot2.ogg", Speaker::Wingman, "Great shooting!", 3},
    {"greatshot3.ogg", Speaker::Wingman, "Great shot, scratch one!", -3},
    {"greatshot5.ogg", Speaker::Wingman, "Now that was a great shot!", 5},
    {"spacetrash1.ogg", Speaker::Wingman, "Ha! He's space trash now!"},
    {"wasted1.ogg", Speaker::Wingman, "Wasted him!"},
    {"wasted2.ogg", Speaker::Wingman, "He's wasted!", 4},
    {"wasted3.ogg", Speaker::Wingman, "Target wasted. Good kill.", -3},
    // The wingman: call-outs.
    {"enemyahead1.ogg", Speaker::Wingman, "Enemy ahead!"},
    {"enemyahead2.ogg", Speaker::Wingman, "Bandits dead ahead!", 4},
    {"upahead1.ogg", Speaker::Wingman, "Contacts up ahead. Look sharp."},
    {"upahead2.ogg", Speaker::Wingman, "Hostiles up ahead!", 4},
    {"upahead3.ogg", Speaker::Wingman, "Heads up, targets up ahead.", -3},
    {"inrange1.ogg", Speaker::Wingman, "Target in range."},
    {"inrange2.ogg", Speaker::Wingman, "You're in range. Fire!", 3},
    {"onsix.ogg", Speaker::Wingman, "Bandit on your six!"},
    {"ontail.ogg", Speaker::Wingman, "He's right on your tail! Shake him!", 4},
    {"onleft1.ogg", Speaker::Wingman, "Enemy on your left!"},
    {"onleft2.ogg", Speaker::Wingman, "Bandit, left side!", 4},
    {"onleft3.ogg", Speaker::Wingman, "Watch your left!", -3},
    {"onleft4.ogg", Speaker::Wingman, "Hostile coming in from the left!", 2},
    {"onright1.ogg", Speaker::Wingman, "Enemy on your right!"},
    {"onright2.ogg", Speaker::Wingman, "Bandit, right side!", 4},
    {"onright3.ogg", Speaker::Wingman, "Watch your right!", -3},
    {"itmissed1.ogg", Speaker::Wingman, "It missed!"},
    {"itmissed2.ogg", Speaker::Wingman, "Damn, it missed!", 4},
    {"missilemiss1.ogg", Speaker::Wingman, "Missile lost its lock."},
    {"missilemiss2.ogg", Speaker::Wingman, "Your missile went wide!", 4},
    // The pilot on foot: death cries, jump efforts and pain grunts.
    {"DEATH1.ogg", Speaker::Pilot, "Aaaargh!", 0, 0.45f, -40},
    {"DEATH2.ogg", Speaker::Pilot, "Noooo!", 6, 0.4f, -40},
    {"DEATH3.ogg", Speaker::Pilot, "Aaaaaah!", 10, 0.5f, -40},
    {"DEATH4.ogg", Speaker::Pilot, "Ugh... I'm done...", -4, 0.3f, -30},
    {"jump1.ogg", Speaker::Pilot, "Hup!"},
    {"jump2.ogg", Speaker::Pilot, "Hah!", 6},
    {"jump3.ogg", Speaker::Pilot, "Hyah!", -4},
    {"jump4.ogg", Speaker::Pilot, "Hup!", 10},
    {"PAIN1.ogg", Speaker::Pilot, "Ugh!"},
    {"PAIN2.ogg", Speaker::Pilot, "Argh!", 6},
    {"PAIN3.ogg", Speaker::Pilot, "Oof!", -4},
    {"PAIN4.ogg", Speaker::Pilot, "Agh!", 10},
    {"PAIN5.ogg", Speaker::Pilot, "Ow!", 3},
    {"PAIN6.ogg", Speaker::Pilot, "Gah!", -6},
    // Mission voices named by the level files: the commander's orders.
    {"commander_intro.ogg", Speaker::Commander,
     "Pilot, this is Commander Kyvra aboard the Valkor One. The frontier is burning, and we need every pilot who can "
     "still hold a stick. Read your orders, then report to the campaign map. Kyvra out."},
};

// Trimming comes first so that the squelch tail, alert tones and reverb padding added next are not
// cut away; finish comes last so every speaker ends at a common peak after its own treatment.
void treat(const Line& line, voicefx::Mono& samples, int rate, unsigned seed) {
    voicefx::trimSilence(samples, rate);
    switch (line.speaker) {
        case Speaker::Commander: voicefx::commandChannel(samples, rate); break;
        case Speaker::Computer: voicefx::computer(samples, rate); break;
        case Speaker::Wingman: voicefx::radio(samples, rate, seed); break;
        // Only Pilot lines pass fall; the other treatments take no per-line setting.
        case Speaker::Pilot: voicefx::breath(samples, rate, line.fall); break;
    }
    // Grunts sit a little below the spoken lines.
    voicefx::finish(samples, rate, line.speaker == Speaker::Pilot ? 0.75f : 0.9f);
}

}  // namespace

// Availability is checked before any folder is made, so a missing speech engine creates nothing
// and prints its reason.
bool writeVoiceLines(const std::string& root) {
    SpeechSession speech;
    std::string why;
    if (!speech.available(why)) {
        std::fprintf(stderr, "assetgen: cannot speak the voice lines: %s\n", why.c_str());
        return false;
    }
    const std::string folder = root + "/Sounds";
    std::filesystem::create_directories(folder);
    bool ok = true;
    // A line that fails to speak is marked and skipped, so the remaining lines are still written.
    for (const Line& line : kLines) {
        SpeechVoice voice = voiceOf(line.speaker);
        // Line offsets add to the speaker's base, e.g. the death cries speak 40 or 30 below the
        // Pilot's base speed.
        voice.pitch += line.pitch;
        voice.speed += line.speed;
        SpeechClip clip;
        if (!speech.speak(line.text, voice, clip)) {
            ok = false;
            continue;
        }
        // The same serialFor value seeds the radio hiss and stamps the Ogg stream, tying both to
        // the file name.
        treat(line, clip.samples, clip.rate, serialFor(line.file));
        PcmBuffer pcm;
        pcm.channels = 1;
        pcm.rate = clip.rate;
        pcm.samples = std::move(clip.samples);
        // The write comes before && ok, so short-circuiting never skips it after an earlier
        // failure.
        ok = writeOggVorbis(folder + "/" + line.file, pcm, kQuality, serialFor(line.file)) && ok;
    }
    return ok;
}
