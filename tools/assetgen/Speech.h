#pragma once
// Speech through the espeak-ng program: text in, mono samples out. The
// voice, speed and pitch are fixed by the caller, so the output is the same
// on every run.
#include <string>
#include <vector>

struct SpeechVoice {
    const char* voice;  // espeak-ng voice name, e.g. "en-us+f3"
    int speed;          // words per minute
    int pitch;          // 0..99
};

struct SpeechClip {
    int rate = 0;
    std::vector<float> samples;  // mono, -1..1
};

// A scratch folder for the program's wave files, removed on destruction.
class SpeechSession {
public:
    SpeechSession();
    ~SpeechSession();
    SpeechSession(const SpeechSession&) = delete;
    SpeechSession& operator=(const SpeechSession&) = delete;

    // False, with the reason, when espeak-ng cannot be run.
    bool available(std::string& why) const;
    // False (with a message on stderr) when the program fails or writes
    // something that is not a 16-bit PCM wave file.
    bool speak(const std::string& text, const SpeechVoice& voice, SpeechClip& out) const;

private:
    std::string folder_;
};

// Reads a 16-bit PCM wave file (the first channel of it); false when it is
// not one.
bool readWave(const std::string& path, SpeechClip& out);
