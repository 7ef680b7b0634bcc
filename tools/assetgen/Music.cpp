// Renders the tracks on two threads (the encoder takes about half the time)
// and writes them as stereo Ogg Vorbis loops.
#include "Music.h"

#include <cstdio>
#include <filesystem>

#include "OggWriter.h"
#include "Tracks.h"

namespace {

// Low quality keeps the encoder fast; the synth tracks have little fine detail to lose.
constexpr float kQuality = 0.0f;
constexpr int kWorkers = 2;

struct Track {
    const char* file;  // under Music/
    music::Song (*compose)();
};

constexpr Track kTracks[] = {
    {"Space Journey.ogg", music::spaceJourney},
    {"overworld.ogg", music::overworld},
    {"Soar Among The Stars.ogg", music::soarAmongTheStars},
    {"Interstellar Conflict.ogg", music::interstellarConflict},
    {"Safeguard to Liberty.ogg", music::safeguardToLiberty},
    {"Space Station.ogg", music::spaceStation},
    {"The Odyssey.ogg", music::theOdyssey},
};

}  // namespace

MusicJob::MusicJob(std::string root) : folder_(std::move(root) + "/Music") {}

MusicJob::~MusicJob() { finish(); }

void MusicJob::start() {
    std::filesystem::create_directories(folder_);
    for (int w = 0; w < kWorkers; ++w) workers_.emplace_back([this] { work(); });
}

bool MusicJob::finish() {
    for (std::thread& t : workers_) t.join();
    workers_.clear();
    return ok_;
}

void MusicJob::work() {
    for (size_t i = next_++; i < std::size(kTracks); i = next_++) {
        const music::Song song = kTracks[i].compose();
        if (song.scoreErrors > 0) {
            std::fprintf(stderr, "assetgen: %s: the score has %d errors\n", kTracks[i].file, song.scoreErrors);
            ok_ = false;
            continue;
        }
        const PcmBuffer pcm = music::renderSong(song);
        if (!writeOggVorbis(folder_ + "/" + kTracks[i].file, pcm, kQuality, serialFor(kTracks[i].file))) ok_ = false;
    }
}
