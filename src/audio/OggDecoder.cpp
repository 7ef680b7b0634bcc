#include "audio/OggDecoder.h"

#include <vorbis/vorbisfile.h>

namespace {

constexpr int kPieceBytes = 32768;     // one ov_read request
constexpr int kMaxHolesInARow = 1024;  // a stream that is only holes is damaged

// Closes the stream on every way out.
struct VorbisFile {
    OggVorbis_File file{};
    bool open = false;
    ~VorbisFile() {
        if (open) ov_clear(&file);
    }
};

}  // namespace

std::optional<PcmSound> decodeOggFile(const std::string& path) {
    VorbisFile vf;
    if (ov_fopen(path.c_str(), &vf.file) != 0) return std::nullopt;
    vf.open = true;

    const vorbis_info* info = ov_info(&vf.file, -1);
    if (info == nullptr || info->channels < 1 || info->channels > 2 || info->rate <= 0) return std::nullopt;

    PcmSound pcm;
    pcm.channels = info->channels;
    pcm.sampleRate = info->rate;

    char piece[kPieceBytes];
    int holes = 0;
    int section = 0;
    for (;;) {
        const long got = ov_read(&vf.file, piece, kPieceBytes, 0 /*little-endian*/, 2 /*16-bit*/, 1 /*signed*/, &section);
        if (got == OV_HOLE) {
            if (++holes > kMaxHolesInARow) break;
            continue;
        }
        if (got <= 0) break;  // end of stream or a hard error
        holes = 0;
        // A chained stream may change its layout; the buffer has one format.
        const vorbis_info* now = ov_info(&vf.file, section);
        if (now == nullptr || now->channels != pcm.channels || now->rate != pcm.sampleRate) break;
        if (pcm.data.size() + static_cast<size_t>(got) > kMaxPcmBytes) break;
        pcm.data.insert(pcm.data.end(), piece, piece + got);
    }

    const size_t frameBytes = 2u * static_cast<size_t>(pcm.channels);
    pcm.data.resize(pcm.data.size() - pcm.data.size() % frameBytes);
    if (pcm.data.empty()) return std::nullopt;
    return pcm;
}
