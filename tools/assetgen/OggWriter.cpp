/*
 * Encodes an interleaved float PCM buffer into an Ogg Vorbis file with libvorbis and libogg.
 * writeOggVorbis checks the format and builds an Encoder. It writes the three header packets on
 * their own pages, then feeds audio in fixed chunks, draining finished packets into pages after
 * each chunk. serialFor derives the stream serial from a name only, so repeated runs give
 * identical bytes.
 */
#include "OggWriter.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vorbis/vorbisenc.h>

namespace {

constexpr int kChunkFrames = 4096;

// Owns the libvorbis and libogg state of one encoding run.
struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // These flags are set only after vorbis_analysis_init and ogg_stream_init have run, so the
    // destructor never clears dsp, block or stream state that was never initialised.
    bool analysisReady = false;
    bool streamReady = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (streamReady) ogg_stream_clear(&stream);
        if (analysisReady) {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
};

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

// With flush true, pages are forced out even when partly filled; otherwise only full pages leave
// the stream. Returns false on the first short write.
bool writePages(ogg_stream_state& stream, FILE* out, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        if (std::fwrite(page.header, 1, size_t(page.header_len), out) != size_t(page.header_len)) return false;
        if (std::fwrite(page.body, 1, size_t(page.body_len), out) != size_t(page.body_len)) return false;
    }
    return true;
}

// Pulls every finished packet out of the analysis and into the stream.
bool drain(Encoder& e, FILE* out) {
    ogg_packet packet;
    while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
        vorbis_analysis(&e.block, nullptr);
        vorbis_bitrate_addblock(&e.block);
        while (vorbis_bitrate_flushpacket(&e.dsp, &packet)) {
            ogg_stream_packetin(&e.stream, &packet);
            if (!writePages(e.stream, out, false)) return false;
        }
    }
    return true;
}

}  // namespace

uint32_t serialFor(const std::string& name) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    // Clearing the top bit keeps the serial non-negative after the int conversion in
    // ogg_stream_init.
    return h & 0x7fffffffu;
}

bool writeOggVorbis(const std::string& path, const PcmBuffer& pcm, float quality, uint32_t serial) {
    if (pcm.channels < 1 || pcm.channels > 2 || pcm.rate <= 0) {
        std::fprintf(stderr, "assetgen: %s: unsupported channel count or rate\n", path.c_str());
        return false;
    }
    Encoder e;
    if (vorbis_encode_init_vbr(&e.info, pcm.channels, pcm.rate, quality) != 0) {
        std::fprintf(stderr, "assetgen: %s: the Vorbis encoder refused %d channels at %d Hz\n", path.c_str(), pcm.channels,
                     pcm.rate);
        return false;
    }
    std::unique_ptr<FILE, FileCloser> out(std::fopen(path.c_str(), "wb"));
    if (!out) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    vorbis_comment_add_tag(&e.comment, "ENCODER", "valkor assetgen");
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    e.analysisReady = true;
    ogg_stream_init(&e.stream, int(serial));
    e.streamReady = true;

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&e.stream, &header);
    ogg_stream_packetin(&e.stream, &headerComment);
    ogg_stream_packetin(&e.stream, &headerCode);
    // The flush after the headers lets the audio packets begin on a fresh page, as Ogg Vorbis
    // expects.
    bool ok = writePages(e.stream, out.get(), true);

    const size_t frames = pcm.frames();
    for (size_t start = 0; ok && start < frames; start += kChunkFrames) {
        const int count = int(std::min<size_t>(kChunkFrames, frames - start));
        float** buffer = vorbis_analysis_buffer(&e.dsp, count);
        // Deinterleaves into per-channel buffers: in stereo with start 4096, i 0 and ch 1, the
        // source index is 4096*2+1 = 8193.
        for (int ch = 0; ch < pcm.channels; ++ch)
            for (int i = 0; i < count; ++i)
                buffer[ch][i] = std::clamp(pcm.samples[(start + size_t(i)) * size_t(pcm.channels) + size_t(ch)], -1.0f, 1.0f);
        vorbis_analysis_wrote(&e.dsp, count);
        ok = drain(e, out.get());
    }
    vorbis_analysis_wrote(&e.dsp, 0);  // end of stream
    // The drain after zero frames turns the last partial block into packets, and the final flush
    // writes the last partial page.
    ok = ok && drain(e, out.get()) && writePages(e.stream, out.get(), true);
    // fflush surfaces buffered write errors that fwrite did not report; FileCloser closes the file
    // on every return.
    if (std::fflush(out.get()) != 0) ok = false;
    if (!ok) std::fprintf(stderr, "assetgen: writing %s failed\n", path.c_str());
    return ok;
}
