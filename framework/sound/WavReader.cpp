/*
 * Reads RIFF WAVE bytes into float samples. FindWavChunks walks the chunk list and records where
 * "fmt ", "fact" and "data" lie, keeping every offset and size within the bytes present.
 * ReadFormat takes the encoding from the "fmt " body. DecodeWavFile then converts mono or stereo
 * integer PCM and float itself through Sample, scaled to -1..1 and interleaved as stored, and
 * passes any other encoding to the platform DecodeWav as a copy rebuilt by NormalisedWav.
 */
#include "framework/sound/WavReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/WavDecoder.h"

namespace Fen {
namespace {

// RIFF stores every number little-endian.
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t Le32(const uint8_t* p) { return uint32_t(Le16(p)) | (uint32_t(Le16(p + 2)) << 16); }

void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}

// Four printable characters, as every chunk name is.
bool LooksLikeChunkId(const uint8_t* data, size_t size, size_t pos) {
    // The pos > size test comes first so that size - pos cannot wrap around.
    if (pos > size || size - pos < 4) return false;
    for (size_t i = 0; i < 4; ++i)
        if (data[pos + i] < 0x20 || data[pos + i] > 0x7E) return false;
    return true;
}

// WAVE_FORMAT_EXTENSIBLE names its real encoding by a GUID whose first two bytes are the
// plain format tag and whose other fourteen are always these.
const uint8_t kSubFormatTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                    0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// The WAVE format tags for integer PCM, IEEE float and the extensible header.
enum : uint16_t { kTagPcm = 1, kTagFloat = 3, kTagExtensible = 0xFFFE };

struct Format {
    uint16_t tag = 0;
    int channels = 0;
    uint32_t rate = 0;
    int bits = 0;
};

// Needs at least 16 bytes: the tag, channel count, rate and bits per sample lie at offsets 0, 2, 4
// and 14. An extensible header is unwrapped only when its body reaches 40 bytes and carries the
// expected GUID tail; then the sub-format's first two bytes at offset 24 become the tag.
Format ReadFormat(const uint8_t* f, size_t size) {
    Format format;
    format.tag = Le16(f);
    format.channels = Le16(f + 2);
    format.rate = Le32(f + 4);
    format.bits = Le16(f + 14);
    if (format.tag == kTagExtensible && size >= 40 && std::memcmp(f + 26, kSubFormatTail, 14) == 0)
        format.tag = Le16(f + 24);
    return format;
}

float Sample(const uint8_t* p, const Format& format) {
    // Non-finite values become silence and the rest are clamped to -1..1, since float data may
    // exceed full scale.
    if (format.tag == kTagFloat) {
        double value;
        if (format.bits == 64) {
            std::memcpy(&value, p, 8);
        } else {
            float f;
            std::memcpy(&f, p, 4);
            value = f;
        }
        return std::isfinite(value) ? float(std::clamp(value, -1.0, 1.0)) : 0.0f;
    }
    // Samples narrower than their container are stored in its high bits.
    switch ((format.bits + 7) / 8) {
    // 8-bit data is unsigned with 128 as zero: 0 gives -1.0 and 255 gives about 0.992.
    case 1: return float(int(p[0]) - 128) / 128.0f;
    case 2: return float(int16_t(Le16(p))) / 32768.0f;
    // The three bytes go to the top of a 32-bit integer so the sign comes along: FF FF 7F becomes
    // 0x7FFFFF00, just under 1.0.
    case 3: return float(int32_t((uint32_t(p[0]) << 8) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 24))) /
                   2147483648.0f;
    // Also covers 4-byte containers of 25..32 bits.
    default: return float(int32_t(Le32(p))) / 2147483648.0f;
    }
}

bool DecodeSimple(const uint8_t* data, const WavChunks& chunks, const Format& format, SoundBuffer& out,
                  std::string& error) {
    // Example: 16-bit stereo has 4-byte frames, so a dataSize of 1001 gives 250 frames and the
    // partial frame is left out.
    const size_t frameBytes = size_t((format.bits + 7) / 8) * size_t(format.channels);
    const size_t frames = chunks.dataSize / frameBytes;
    // Also reached when a cut-off "data" chunk holds less than one frame.
    if (frames == 0) {
        error = "no sample data";
        return false;
    }
    out.rate = int(format.rate);
    out.channels = format.channels;
    out.samples.resize(frames * size_t(format.channels));
    const size_t sampleBytes = frameBytes / size_t(format.channels);
    const uint8_t* p = data + chunks.dataOffset;
    for (float& s : out.samples) {
        s = Sample(p, format);
        p += sampleBytes;
    }
    return true;
}

} // namespace

bool FindWavChunks(const uint8_t* data, size_t size, WavChunks& out, std::string& error) {
    // Reset first so that a failure leaves no offsets from an earlier file.
    out = WavChunks();
    if (!data || size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return false;
    }
    // The RIFF size at bytes 4..7 is ignored on purpose: the file's real size bounds the walk.
    size_t pos = 12;
    // Stops once both required chunks are found or fewer than 8 bytes remain for a chunk header.
    while (!(out.hasFmt && out.hasData) && size - pos >= 8) {
        const uint8_t* header = data + pos;
        const uint32_t length = Le32(header + 4);
        const size_t body = pos + 8;
        // A bogus huge length only covers the rest of the file.
        const size_t present = std::min(size_t(length), size - body);
        // Only the first chunk of each kind counts; later duplicates are stepped over.
        if (std::memcmp(header, "fmt ", 4) == 0 && !out.hasFmt) {
            out.hasFmt = true, out.fmtOffset = body, out.fmtSize = present;
        } else if (std::memcmp(header, "fact", 4) == 0 && !out.hasFact) {
            out.hasFact = true, out.factOffset = body, out.factSize = present;
        } else if (std::memcmp(header, "data", 4) == 0 && !out.hasData) {
            out.hasData = true, out.dataOffset = body, out.dataSize = present;
            out.dataCut = present < length;
        }
        if (present < length) break;  // the last chunk, cut off
        size_t next = body + length;
        if (length & 1) {
            // Odd chunks are padded to an even length. Some writers leave the pad byte out:
            // then only the unpadded position holds a chunk name.
            if (LooksLikeChunkId(data, size, next + 1) || !LooksLikeChunkId(data, size, next)) ++next;
        }
        // At exactly the end of the file the loop ends on its own header-size test.
        if (next > size) break;
        pos = next;
    }
    if (!out.hasFmt || !out.hasData) {
        // When both chunks are missing, the error names "fmt ".
        error = !out.hasFmt ? "no \"fmt \" chunk" : "no \"data\" chunk";
        return false;
    }
    return true;
}

std::vector<uint8_t> NormalisedWav(const uint8_t* data, const WavChunks& chunks) {
    size_t dataSize = chunks.dataSize;
    // Block align sits at offset 12 of the "fmt " body; example: 1024-byte blocks cut a 5000-byte
    // data body to 4096.
    if (chunks.fmtSize >= 14) {
        const uint16_t blockAlign = Le16(data + chunks.fmtOffset + 12);
        if (blockAlign > 0) dataSize -= dataSize % blockAlign;
    }
    std::vector<uint8_t> b;
    // A 12-byte header, then per chunk 8 header bytes, its body and at most one pad byte.
    b.reserve(12 + 9 + chunks.fmtSize + (chunks.hasFact ? 9 + chunks.factSize : 0) + 9 + dataSize);
    auto putChunk = [&](const char* id, size_t offset, size_t length) {
        b.insert(b.end(), id, id + 4);
        Put32(b, uint32_t(length));
        b.insert(b.end(), data + offset, data + offset + length);
        // The pad keeps the next chunk on an even offset; the size field keeps the unpadded
        // length.
        if (length & 1) b.push_back(0);
    };
    const uint8_t header[12] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    b.assign(header, header + 12);
    putChunk("fmt ", chunks.fmtOffset, chunks.fmtSize);
    if (chunks.hasFact) putChunk("fact", chunks.factOffset, chunks.factSize);
    putChunk("data", chunks.dataOffset, dataSize);
    // The RIFF size counts everything after its own 8 header bytes, so it is written last, once
    // known.
    const uint32_t riffSize = uint32_t(b.size() - 8);
    for (int i = 0; i < 4; ++i) b[size_t(4 + i)] = uint8_t(riffSize >> (8 * i));
    return b;
}

bool DecodeWavFile(const uint8_t* data, size_t size, SoundBuffer& out, std::string& error) {
    out = SoundBuffer();
    WavChunks chunks;
    if (!FindWavChunks(data, size, chunks, error)) return false;
    // 16 bytes is the smallest body holding every field ReadFormat reads.
    if (chunks.fmtSize < 16) {
        error = "\"fmt \" chunk too short";
        return false;
    }
    const Format format = ReadFormat(data + chunks.fmtOffset, chunks.fmtSize);
    if (format.channels == 0 || format.rate == 0 || format.rate > 384000) {
        error = "bad format (" + std::to_string(format.channels) + " channels at " +
                std::to_string(format.rate) + " Hz)";
        return false;
    }
    // Float of other widths and integers above 32 bits go to the platform loader as well, which
    // rejects what it cannot decode.
    const bool simple = format.channels <= 2 &&
                        ((format.tag == kTagPcm && format.bits >= 1 && format.bits <= 32) ||
                         (format.tag == kTagFloat && (format.bits == 32 || format.bits == 64)));
    if (simple) return DecodeSimple(data, chunks, format, out, error);

    // Compressed encodings and more than two channels: the platform loader, given a copy
    // whose header and sizes it can trust.
    const std::vector<uint8_t> clean = NormalisedWav(data, chunks);
    WavData wav;
    // DecodeWav sets the error itself on failure.
    if (!DecodeWav(clean.data(), clean.size(), wav, error)) return false;
    out.rate = wav.rate;
    out.channels = wav.channels;
    out.samples = std::move(wav.samples);
    return true;
}

} // namespace Fen
