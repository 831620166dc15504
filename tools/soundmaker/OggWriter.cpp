/*
 * Encodes a stereo buffer to Ogg Vorbis with libvorbis and libogg. The three header packets are
 * flushed to pages of their own first. Audio is then fed in 1024-frame chunks, and each chunk is
 * drained through analysis and bitrate management into pages that are written as they fill. A
 * final zero-length write ends the stream before a last flush.
 */
#include "tools/soundmaker/OggWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <vorbis/vorbisenc.h>

namespace Fen {

namespace {

// FNV-1a of the file's own name (not its folder), so moving the build tree keeps the bytes.
int SerialFor(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    uint32_t hash = 2166136261u;
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    // Masking to 31 bits keeps the int serial non-negative.
    return int(hash & 0x7FFFFFFF);
}

bool WritePages(std::FILE* file, ogg_stream_state& stream, bool flush)
{
    ogg_page page;
    // Flush forces out a partly filled page, while pageout returns only full ones; a failed fwrite
    // of either part stops with false.
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        if (std::fwrite(page.header, 1, size_t(page.header_len), file) != size_t(page.header_len) ||
            std::fwrite(page.body, 1, size_t(page.body_len), file) != size_t(page.body_len))
            return false;
    }
    return true;
}

} // namespace

bool WriteOggVorbis(const std::string& path, const StereoBuffer& buffer, float quality)
{
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 2, kSampleRate, quality) != 0) {
        std::fprintf(stderr, "soundmaker: the Vorbis encoder refused quality %.2f\n", quality);
        vorbis_info_clear(&info);
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::fprintf(stderr, "soundmaker: can't write \"%s\": %s\n", path.c_str(), std::strerror(errno));
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "soundmaker");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, SerialFor(path));

    bool ok = true;
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // Flushing here puts the headers on pages of their own, before any audio page.
    ok = WritePages(file, stream, true);

    const size_t chunk = 1024;
    size_t pos = 0;
    bool done = false;
    while (ok && !done) {
        // Once pos reaches the end, n is 0, and writing 0 frames marks the end of the stream; the
        // blocks this frees are still drained below before the loop stops. An empty buffer goes
        // straight to this case.
        size_t n = std::min(chunk, buffer.Frames() - pos);
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** channels = vorbis_analysis_buffer(&dsp, int(n));
            for (size_t i = 0; i < n; ++i) {
                channels[0][i] = buffer.mLeft[pos + i];
                channels[1][i] = buffer.mRight[pos + i];
            }
            vorbis_analysis_wrote(&dsp, int(n));
            pos += n;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                // After a failed write, packets are still taken but nothing more is written.
                ok = ok && WritePages(file, stream, false);
            }
        }
        if (n == 0)
            done = true;
    }
    // Writes the last, partial page.
    ok = ok && WritePages(file, stream, true);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    // A failed close also makes the result false.
    if (std::fclose(file) != 0)
        ok = false;
    if (!ok)
        std::fprintf(stderr, "soundmaker: writing \"%s\" failed\n", path.c_str());
    return ok;
}

} // namespace Fen
