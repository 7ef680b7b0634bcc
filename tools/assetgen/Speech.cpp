/*
 * Turns text into speech by running espeak-ng as a child process that writes a wave file into a
 * private temporary folder, then parses that file into float samples. SpeechSession's constructor
 * creates the folder with mkdtemp, and its destructor deletes it with everything inside. available
 * checks that the folder exists and that the program starts. speak runs the program, writing to
 * line.wav in that folder, and reads the result back through readWave. Every speak call writes the
 * same file name, so concurrent calls on one session would share one file.
 */
#include "Speech.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr const char* kProgram = "espeak-ng";
// The child exits with this status when execvp fails, so the caller can tell a missing program
// from a failing one. An installed program that itself exits with this status is read the same
// way.
constexpr int kNotFound = 127;

// Runs the program with the given arguments and its output discarded;
// returns its exit status (kNotFound when it could not be started).
int run(std::vector<std::string> args) {
    // The pointers point into args, which is held by value for the whole call, so they stay valid
    // until execvp copies them.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        // If /dev/null cannot be opened, the child keeps the inherited stdout and stderr and the
        // program's output goes through.
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) {
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
        }
        execvp(argv[0], argv.data());
        // _exit skips atexit handlers and stdio flushing, so buffers copied from the parent are
        // not written twice.
        _exit(kNotFound);
    }
    int status = 0;
    // A wait interrupted by a signal is retried; any other error, or a child killed by a signal,
    // yields -1.
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The top byte is widened before shifting, because shifting an int by 24 with a byte of 128 or
// more would reach the sign bit.
uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t le16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }

}  // namespace

bool readWave(const std::string& path, SpeechClip& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return false;
    int channels = 0, bits = 0, rate = 0;
    size_t pos = 12;
    // Each chunk is an 8-byte header (tag, little-endian length) followed by its body.
    while (pos + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + pos;
        // Writers that stream may leave a placeholder size: take what is there.
        const size_t size = std::min<size_t>(le32(chunk + 4), bytes.size() - pos - 8);
        // Offsets are measured from the chunk tag: format code at +8, channel count at +10, sample
        // rate at +12, and bits per sample at +22.
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            if (le16(chunk + 8) != 1) return false;  // PCM only
            channels = le16(chunk + 10);
            rate = int(le32(chunk + 12));
            bits = le16(chunk + 22);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // A data chunk that comes before any fmt chunk fails here, because channels is still
            // 0.
            if (channels < 1 || bits != 16 || rate <= 0) return false;
            // Only the first channel of each frame is kept, and a trailing partial frame is
            // dropped. For example, stereo gives 4-byte frames, so 1002 bytes yield 250 samples.
            const size_t frameBytes = size_t(channels) * 2, frames = size / frameBytes;
            out.rate = rate;
            out.samples.resize(frames);
            for (size_t i = 0; i < frames; ++i)
                out.samples[i] = float(int16_t(le16(chunk + 8 + i * frameBytes))) / 32768.0f;
            return true;
        }
        // Chunk bodies are padded to an even length, so an odd size skips one extra byte.
        pos += 8 + size + (size & 1);
    }
    return false;
}

SpeechSession::SpeechSession() {
    std::string pattern = (std::filesystem::temp_directory_path() / "assetgen-speech-XXXXXX").string();
    // If the folder cannot be made, folder_ stays empty, and available reports that.
    if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
}

SpeechSession::~SpeechSession() {
    if (folder_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

bool SpeechSession::available(std::string& why) const {
    if (folder_.empty()) {
        why = "cannot make a temporary folder for speech";
        return false;
    }
    const int status = run({kProgram, "--version"});
    if (status == 0) return true;
    why = status == kNotFound ? "the program espeak-ng was not found (install the Debian package espeak-ng)"
                              : "espeak-ng --version failed";
    return false;
}

bool SpeechSession::speak(const std::string& text, const SpeechVoice& voice, SpeechClip& out) const {
    const std::string wav = folder_ + "/line.wav";
    // "--" ends the option list, so text beginning with a dash is spoken rather than parsed as an
    // option.
    const int status = run({kProgram, "-v", voice.voice, "-s", std::to_string(voice.speed), "-p", std::to_string(voice.pitch),
                            "-w", wav, "--", text});
    // A wave file with no samples counts as a failure too.
    if (status != 0 || !readWave(wav, out) || out.samples.empty()) {
        std::fprintf(stderr, "assetgen: espeak-ng could not speak \"%s\" (status %d)\n", text.c_str(), status);
        return false;
    }
    return true;
}
