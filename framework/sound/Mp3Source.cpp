/*
 * Decodes MP3 from shared memory through mpg123 and checks MPEG frame structure on the raw bytes.
 * FrameLength reads one 4-byte header. Mp3FramesComplete walks the frames from the first one to
 * the end to find a cut-off last frame, and Mp3StartsWithFrames tells an untagged MP3 apart from
 * other data. Open runs the frame walk, then sets up a handle that reads the bytes through a
 * Cursor and the two callbacks, and scans the whole stream for an exact length. Read and Seek then
 * work on that handle.
 */
#include "framework/sound/Mp3Source.h"

#include <mpg123.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace Fen {
namespace {

mpg123_ssize_t ReadBytes(void* source, void* buffer, size_t count) {
    auto* c = static_cast<Mp3Source::Cursor*>(source);
    // The count is clamped to the bytes left, so a read at the end returns 0, which mpg123 takes
    // as end of data.
    const size_t n = std::min(count, c->bytes->size() - c->pos);
    std::memcpy(buffer, c->bytes->data() + c->pos, n);
    c->pos += n;
    return mpg123_ssize_t(n);
}

off_t SeekBytes(void* source, off_t offset, int whence) {
    auto* c = static_cast<Mp3Source::Cursor*>(source);
    off_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? off_t(c->pos) : off_t(c->bytes->size());
    off_t target = base + offset;
    // A target outside 0..size is refused with -1 and the cursor stays where it was. A target
    // exactly at the end is allowed.
    if (target < 0 || target > off_t(c->bytes->size())) return -1;
    c->pos = size_t(target);
    return target;
}

mpg123_handle* Handle(void* h) { return static_cast<mpg123_handle*>(h); }

// Length in bytes of the MPEG audio frame whose header starts at `h`, 0 when the bytes are
// no frame header, -1 for a free-format frame whose length the header does not tell.
int FrameLength(const uint8_t* h) {
    static const int kBitrates[2][3][15] = {
        {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
         {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
        {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
    static const int kRates[3] = {44100, 48000, 32000};
    // All 11 sync bits must be set, or the bytes are not a frame header.
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return 0;
    const int version = (h[1] >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
    const int layer = (h[1] >> 1) & 3;    // 1: III, 2: II, 3: I
    const int bitrateIndex = h[2] >> 4;
    const int rateIndex = (h[2] >> 2) & 3;
    // The reserved version value, layer 0, bitrate index 15 and rate index 3 are invalid, so they
    // count as no header.
    if (version == 1 || layer == 0 || bitrateIndex == 15 || rateIndex == 3) return 0;
    const int padding = (h[2] >> 1) & 1;
    const bool mpeg1 = version == 3;
    // MPEG-2 halves the base sampling rate and MPEG-2.5 quarters it.
    const int rate = kRates[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    const int kbps = kBitrates[mpeg1 ? 0 : 1][3 - layer][bitrateIndex];
    // Bitrate index 0 is free format, where the header gives no length.
    if (kbps == 0) return -1;
    const int bitrate = kbps * 1000;
    if (layer == 3) return (12 * bitrate / rate + padding) * 4;
    // Layer III frames of MPEG-2 and MPEG-2.5 hold half as many samples, hence 72 rather than 144.
    if (layer == 1 && !mpeg1) return 72 * bitrate / rate + padding;
    // At 128 kbps and 44100 Hz this gives 144*128000/44100 = 417 bytes, or 418 with padding.
    return 144 * bitrate / rate + padding;
}

} // namespace

bool Mp3FramesComplete(const uint8_t* data, size_t size, std::string& error) {
    size_t pos = 0;
    if (size >= 10 && std::memcmp(data, "ID3", 3) == 0) {
        // The ID3v2 size is stored in four 7-bit bytes. For example, size bytes 0,0,2,1 give
        // 2<<7|1 = 257, so the first frame is searched from byte 267.
        const size_t tag = (size_t(data[6] & 0x7F) << 21) | (size_t(data[7] & 0x7F) << 14) |
                           (size_t(data[8] & 0x7F) << 7) | size_t(data[9] & 0x7F);
        // Flag bit 0x10 marks a 10-byte footer after the tag.
        pos = 10 + tag + ((data[5] & 0x10) ? 10 : 0);
    }
    // A little junk may stand before the first frame, as the decoder allows.
    const size_t searchEnd = std::min(size, pos + 2048);
    while (pos + 4 <= searchEnd && FrameLength(data + pos) <= 0) ++pos;
    // The search stops 2048 bytes past the tag, the same resync limit Open gives the decoder, so a
    // file this refuses would not decode either.
    if (pos + 4 > size || FrameLength(data + pos) <= 0) {
        error = "no MPEG audio frame found";
        return false;
    }
    while (pos < size) {
        if (size - pos < 4) {
            // Fewer than 4 bytes left cannot hold a header. A leading 0xFF is taken as the start
            // of a cut-off frame, and anything else as trailing data.
            if (data[pos] == 0xFF) {
                error = "last MPEG frame is cut off (truncated)";
                return false;
            }
            return true;
        }
        const int length = FrameLength(data + pos);
        if (length < 0) return true;   // free format: nothing more to check
        if (length == 0) return true;  // tags or other trailing data after the last frame
        // A frame whose stated length runs past the last byte is the truncated case this walk is
        // for.
        if (size_t(length) > size - pos) {
            error = "last MPEG frame is cut off (truncated)";
            return false;
        }
        pos += size_t(length);
    }
    return true;
}

bool Mp3StartsWithFrames(const uint8_t* data, size_t size) {
    if (size < 4) return false;
    const int length = FrameLength(data);
    if (length <= 0 || size_t(length) > size) return false;
    if (size_t(length) == size) return true;
    // Between 1 and 3 bytes after the first frame is too little for a second header, so the check
    // fails.
    if (size - size_t(length) < 4) return false;
    const uint8_t* next = data + length;
    // Version, layer and sampling rate stay the same from frame to frame.
    return FrameLength(next) > 0 && (next[1] & 0xFE) == (data[1] & 0xFE) &&
           (next[2] & 0x0C) == (data[2] & 0x0C);
}

std::unique_ptr<Mp3Source> Mp3Source::Open(std::shared_ptr<const std::vector<uint8_t>> bytes,
                                           std::string& error) {
    static std::once_flag once;
    // call_once makes sure the library is set up once, even when several sources open at the same
    // time.
    std::call_once(once, [] { mpg123_init(); });
    if (!bytes || bytes->empty()) {
        error = "empty file";
        return nullptr;
    }
    // The frame walk runs before any decoder exists, so a truncated file is refused with its own
    // reason.
    if (!Mp3FramesComplete(bytes->data(), bytes->size(), error)) return nullptr;
    std::unique_ptr<Mp3Source> s(new Mp3Source());
    // The cursor shares ownership of the bytes, so they live as long as the handle reads them.
    s->mCursor.bytes = std::move(bytes);
    int rc = MPG123_OK;
    mpg123_handle* mh = mpg123_new(nullptr, &rc);
    if (!mh) {
        error = mpg123_plain_strerror(rc);
        return nullptr;
    }
    // The handle is stored before any later failure, so the destructor closes and frees it on
    // every early return below.
    s->mHandle = mh;
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    // Do not wander far through junk looking for a frame: garbage is not music.
    mpg123_param(mh, MPG123_RESYNC_LIMIT, 2048, 0.0);
    mpg123_format_none(mh);
    const long* rates = nullptr;
    size_t count = 0;
    mpg123_rates(&rates, &count);
    for (size_t i = 0; i < count; ++i)
        mpg123_format(mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    if (mpg123_replace_reader_handle(mh, ReadBytes, SeekBytes, nullptr) != MPG123_OK ||
        mpg123_open_handle(mh, &s->mCursor) != MPG123_OK) {
        error = mpg123_strerror(mh);
        return nullptr;
    }
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(mh, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 ||
        encoding != MPG123_ENC_FLOAT_32) {
        error = "no MPEG audio frame found";
        return nullptr;
    }
    s->mRate = int(rate);
    s->mChannels = channels == MPG123_STEREO ? 2 : 1;
    // The scan walks every frame once so that the length is exact and seeking is sure.
    if (mpg123_scan(mh) != MPG123_OK) {
        error = mpg123_strerror(mh);
        return nullptr;
    }
    off_t total = mpg123_length(mh);
    // After the scan, the length counts samples per channel, which is frames.
    s->mTotal = total >= 0 ? int64_t(total) : -1;
    return s;
}

Mp3Source::~Mp3Source() {
    if (mHandle) {
        mpg123_close(Handle(mHandle));
        mpg123_delete(Handle(mHandle));
    }
}

int Mp3Source::Read(float* out, int frames) {
    const size_t frameBytes = sizeof(float) * size_t(mChannels);
    size_t done = 0;
    // The loop counts bytes because mpg123_read works in bytes. For stereo, 4096 frames is 4096*8
    // = 32768 bytes.
    const size_t want = size_t(frames) * frameBytes;
    auto* dst = reinterpret_cast<unsigned char*>(out);
    int errors = 0;
    while (done < want) {
        size_t got = 0;
        int rc = mpg123_read(Handle(mHandle), dst + done, want - done, &got);
        done += got;
        if (rc == MPG123_DONE) break;
        if (rc == MPG123_NEW_FORMAT) {
            // A later frame at another rate or channel count: the stream cannot follow.
            long rate = 0;
            int channels = 0, encoding = 0;
            mpg123_getformat(Handle(mHandle), &rate, &channels, &encoding);
            if (rate != mRate || (channels == MPG123_STEREO ? 2 : 1) != mChannels) break;
            continue;
        }
        // Error codes are tolerated up to 4 times, and OK reads that return nothing up to 64
        // times, so the loop cannot spin forever.
        if (rc != MPG123_OK && ++errors > 4) break;
        if (got == 0 && rc == MPG123_OK && ++errors > 64) break;
    }
    return int(done / frameBytes);
}

bool Mp3Source::Seek(double seconds) {
    off_t frame = off_t(std::max(0.0, seconds) * mRate);
    // The target is in frames at the file's rate, so 1.5 s at 44100 Hz is frame 66150. A negative
    // result means failure.
    return mpg123_seek(Handle(mHandle), frame, SEEK_SET) >= 0;
}

} // namespace Fen
