/*
 * Encodes 16-bit PCM into an Ogg Vorbis file with libvorbisenc and libogg. writeOgg sets up a VBR
 * encoder, writes the three header packets on pages of their own, then feeds the samples in chunks
 * of 4096 frames. Each finished block becomes packets and then pages, which go straight to the
 * file. writeToneOgg builds the samples with toneSamples from a ToneSpec and passes them on. A
 * failed write only clears a flag, so the encoder and stream state are still cleared and the file
 * closed before false is returned.
 */
#include "ToneOgg.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "support/AudioFixture.h"

namespace {

// A page is written as its header followed by its body; the result is true only when both writes
// are complete.
bool writePage(std::FILE* f, const ogg_page& page) {
    const auto h = static_cast<size_t>(page.header_len);
    const auto b = static_cast<size_t>(page.body_len);
    return std::fwrite(page.header, 1, h, f) == h && std::fwrite(page.body, 1, b, f) == b;
}

}  // namespace

bool writeOgg(const std::string& path, const std::vector<short>& samples, int channels, int sampleRate) {
    const std::filesystem::path p(path);
    std::error_code ec;
    // The error_code form does not throw; if the folders cannot be made, fopen fails and false is
    // returned.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;

    vorbis_info vi;
    vorbis_info_init(&vi);
    // VBR quality 0.4 lies on libvorbis's scale from -0.1 to 1.0; a nonzero return means the
    // channel count or rate is not accepted.
    if (vorbis_encode_init_vbr(&vi, channels, sampleRate, 0.4f) != 0) {
        vorbis_info_clear(&vi);
        std::fclose(f);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);

    bool ok = true;
    ogg_packet header, comments, codes;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codes);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codes);
    ogg_page page;
    while (ogg_stream_flush(&os, &page) != 0) ok = writePage(f, page) && ok;

    // Trailing samples that do not fill a frame are dropped. For example, 0.2 s mono at 22050 Hz
    // is 4410 frames: a chunk of 4096, one of 314, then a pass with n = 0 that ends the stream.
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    constexpr size_t kChunk = 4096;
    size_t done = 0;
    bool end = false;
    while (!end) {
        const size_t n = std::min(kChunk, frames - done);
        if (n > 0) {
            float** in = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            // Interleaved samples become the encoder's per-channel float arrays, scaled so -32768
            // maps to -1.0.
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c)
                    in[c][i] = samples[(done + i) * static_cast<size_t>(channels) + static_cast<size_t>(c)] / 32768.0f;
        }
        vorbis_analysis_wrote(&vd, static_cast<int>(n));  // 0 marks the end of the stream
        done += n;
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet) != 0) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page) != 0) {
                    ok = writePage(f, page) && ok;
                    // The page flagged end-of-stream is the last one, so the loop stops after
                    // writing it.
                    if (ogg_page_eos(&page)) end = true;
                }
            }
        }
        // After the n = 0 pass every remaining block has been drained, so the loop ends even if no
        // end-of-stream page appeared.
        if (n == 0) end = true;
    }

    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    // fclose's result counts too, so data that fails to reach the file at close still returns
    // false.
    return std::fclose(f) == 0 && ok;
}

bool writeToneOgg(const std::string& path, const ToneSpec& tone) {
    return writeOgg(path,
                    toneSamples(tone.frequency, tone.seconds, tone.sampleRate, tone.amplitude, tone.channels,
                                tone.rightAmplitude),
                    tone.channels, tone.sampleRate);
}
