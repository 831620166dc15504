/*
 * Decodes Ogg Vorbis from shared memory through vorbisfile. OggPagesComplete walks the page
 * headers first to refuse truncated files. Open then hands vorbisfile a Cursor with read, seek and
 * tell callbacks and checks the stream parameters. Read folds each decoded block down to at most
 * two channels.
 */
#include "framework/sound/OggSource.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace Fen {
namespace {

size_t ReadBytes(void* ptr, size_t size, size_t count, void* source) {
    auto* c = static_cast<OggSource::Cursor*>(source);
    if (size == 0) return 0;
    const size_t left = c->bytes->size() - c->pos;
    // vorbisfile asks for items of `size` bytes, and only whole items are copied. The result is an
    // item count, with 0 at the end.
    const size_t n = std::min(count, left / size);
    std::memcpy(ptr, c->bytes->data() + c->pos, n * size);
    c->pos += n * size;
    return n;
}

int SeekBytes(void* source, ogg_int64_t offset, int whence) {
    auto* c = static_cast<OggSource::Cursor*>(source);
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(c->pos)
                                                                  : ogg_int64_t(c->bytes->size());
    ogg_int64_t target = base + offset;
    if (target < 0 || target > ogg_int64_t(c->bytes->size())) return -1;
    c->pos = size_t(target);
    // vorbisfile expects 0 for success here, not the new position.
    return 0;
}

long TellBytes(void* source) { return long(static_cast<OggSource::Cursor*>(source)->pos); }

const char* VorbisError(int code) {
    switch (code) {
    case OV_EREAD: return "read error";
    case OV_ENOTVORBIS: return "not Vorbis data";
    case OV_EVERSION: return "unsupported Vorbis version";
    case OV_EBADHEADER: return "bad Vorbis header";
    case OV_EFAULT: return "decoder fault";
    default: return "broken Ogg Vorbis data";
    }
}

OggVorbis_File* File(void* f) { return static_cast<OggVorbis_File*>(f); }

} // namespace

bool OggPagesComplete(const uint8_t* data, size_t size, std::string& error) {
    size_t pos = 0;
    bool lastEnds = false;
    while (pos < size) {
        if (size - pos < 27 || std::memcmp(data + pos, "OggS", 4) != 0) {
            // A page header is 27 bytes long and starts with "OggS". Leftover bytes shorter than a
            // header count as truncation.
            error = size - pos < 27 ? "truncated Ogg page" : "not an Ogg page";
            return false;
        }
        const uint8_t* page = data + pos;
        const size_t segments = page[26];
        if (size - pos < 27 + segments) {
            error = "truncated Ogg page";
            return false;
        }
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i) body += page[27 + i];
        // Byte 26 gives the number of lacing values, and their sum is the body length. For
        // example, values 255,255,10 make 27+3+520 = 550 bytes.
        const size_t pageSize = 27 + segments + body;
        if (size - pos < pageSize) {
            error = "truncated Ogg page";
            return false;
        }
        // Only the last page's end-of-stream flag (0x04 in byte 5) decides the result, because
        // each page overwrites it.
        lastEnds = (page[5] & 4) != 0;
        pos += pageSize;
    }
    // pos stays 0 only when size is 0.
    if (pos == 0 || !lastEnds) {
        error = pos == 0 ? "empty file" : "Ogg stream has no end (truncated)";
        return false;
    }
    return true;
}

std::unique_ptr<OggSource> OggSource::Open(std::shared_ptr<const std::vector<uint8_t>> bytes,
                                           std::string& error) {
    if (!bytes || !OggPagesComplete(bytes->data(), bytes->size(), error)) return nullptr;
    std::unique_ptr<OggSource> s(new OggSource());
    s->mCursor.bytes = std::move(bytes);
    auto* vf = new OggVorbis_File();
    // No close callback is given, because the shared_ptr owns the bytes.
    ov_callbacks callbacks{ReadBytes, SeekBytes, nullptr, TellBytes};
    // If opening fails, the OggVorbis_File has not been stored yet, so it is deleted here rather
    // than by the destructor.
    int rc = ov_open_callbacks(&s->mCursor, vf, nullptr, 0, callbacks);
    if (rc != 0) {
        delete vf;
        error = VorbisError(rc);
        return nullptr;
    }
    s->mFile = vf;
    vorbis_info* info = ov_info(vf, -1);
    if (!info || info->rate <= 0 || info->rate > 384000 || info->channels <= 0) {
        error = "bad Vorbis stream parameters";
        return nullptr;
    }
    s->mRate = int(info->rate);
    // Streams with more than two channels are reduced to stereo in Read.
    s->mChannels = info->channels >= 2 ? 2 : 1;
    ogg_int64_t total = ov_pcm_total(vf, -1);
    s->mTotal = total >= 0 ? int64_t(total) : -1;
    return s;
}

OggSource::~OggSource() {
    if (mFile) {
        ov_clear(File(mFile));
        delete File(mFile);
    }
}

int OggSource::Read(float* out, int frames) {
    int done = 0;
    int holes = 0;
    while (done < frames) {
        float** pcm = nullptr;
        int link = 0;
        long n = ov_read_float(File(mFile), &pcm, frames - done, &link);
        // After 8 holes the loop falls through to the break below, because OV_HOLE is negative.
        if (n == OV_HOLE && ++holes < 8) continue;  // a gap in the data: decoding goes on after it
        if (n <= 0) break;
        // Each link of a chained stream can have its own channel count, so the layout is read per
        // block.
        vorbis_info* info = ov_info(File(mFile), link);
        const int inChannels = info ? info->channels : 1;
        // Vorbis orders 3, 5 and 6 channels as left, centre, right, ...
        const int right = inChannels == 1 ? 0 : (inChannels == 3 || inChannels >= 5) ? 2 : 1;
        float* dst = out + size_t(done) * mChannels;
        if (mChannels == 1) {
            std::memcpy(dst, pcm[0], size_t(n) * sizeof(float));
        } else {
            for (long i = 0; i < n; ++i) {
                dst[2 * i] = pcm[0][i];
                dst[2 * i + 1] = pcm[right][i];
            }
        }
        done += int(n);
    }
    return done;
}

bool OggSource::Seek(double seconds) {
    ogg_int64_t frame = ogg_int64_t(std::max(0.0, seconds) * mRate);
    // The target is clamped to the known length, so seeking past the end lands at the end.
    if (mTotal >= 0) frame = std::min<ogg_int64_t>(frame, mTotal);
    return ov_pcm_seek(File(mFile), frame) == 0;
}

} // namespace Fen
