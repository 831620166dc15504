/*
 * Decodes AU sound data. A 24-byte big-endian header gives the data offset, data size, encoding,
 * sample rate and channel count, and each sample is converted to a float of roughly -1..1.
 * DecodeAu checks the header, works out how many whole frames the data holds, and fills a mono or
 * stereo SoundBuffer through SampleAt, which picks the conversion for the encoding.
 */
#include "framework/sound/AuDecoder.h"

#include <cstring>

namespace Fen {
namespace {

uint32_t BigEndian32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// A-law decoding flips the even bits, then rebuilds the magnitude from the 4-bit mantissa and the
// 3-bit segment. For example, 0xD5 becomes 0x80, which is segment 0 with t = 8, and the set sign
// bit makes the result +8/32768.
float ALawToFloat(uint8_t value) {
    value ^= 0x55;
    int t = (value & 0x0F) << 4;
    const int segment = (value & 0x70) >> 4;
    if (segment == 0) {
        t += 8;
    } else {
        t += 0x108;
        if (segment > 1) t <<= segment - 1;
    }
    return float((value & 0x80) ? t : -t) / 32768.0f;
}

enum Encoding : uint32_t {
    kMuLaw = 1, kLinear8 = 2, kLinear16 = 3, kLinear24 = 4, kLinear32 = 5, kFloat32 = 6, kALaw = 27
};

int BytesPerSample(uint32_t encoding) {
    switch (encoding) {
    case kMuLaw: case kLinear8: case kALaw: return 1;
    case kLinear16: return 2;
    case kLinear24: return 3;
    case kLinear32: case kFloat32: return 4;
    default: return 0;
    }
}

float SampleAt(const uint8_t* p, uint32_t encoding) {
    switch (encoding) {
    case kMuLaw: return MuLawToFloat(p[0]);
    case kALaw: return ALawToFloat(p[0]);
    case kLinear8: return float(int8_t(p[0])) / 128.0f;
    case kLinear16: return float(int16_t(uint16_t((p[0] << 8) | p[1]))) / 32768.0f;
    case kLinear24:  // three bytes: the last sample of a file has no fourth one after it
        return float(int32_t((uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8))) /
               2147483648.0f;
    case kLinear32: return float(int32_t(BigEndian32(p))) / 2147483648.0f;
    case kFloat32: {
        uint32_t bits = BigEndian32(p);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        // A NaN sample, the only value not equal to itself, becomes silence.
        return f == f ? f : 0.0f;
    }
    default: return 0.0f;
    }
}

} // namespace

// Mu-law decoding inverts the byte, then builds the magnitude from the exponent and mantissa and
// removes the 0x84 bias. 0x00 inverts to 0xFF, giving (((15 << 3) + 0x84) << 7) - 0x84 = 32124,
// negated to about -0.98; 0xFF decodes to 0.
float MuLawToFloat(uint8_t value) {
    value = uint8_t(~value);
    const int exponent = (value >> 4) & 7;
    const int mantissa = value & 0x0F;
    int sample = (((mantissa << 3) + 0x84) << exponent) - 0x84;
    return float((value & 0x80) ? -sample : sample) / 32768.0f;
}

bool DecodeAu(const uint8_t* data, size_t size, SoundBuffer& out, std::string& error) {
    out = SoundBuffer();
    if (size < 24 || std::memcmp(data, ".snd", 4) != 0) {
        // The header is 24 bytes, and a short input that still starts with the magic counts as
        // truncated rather than foreign.
        error = size < 24 && size >= 4 && std::memcmp(data, ".snd", 4) == 0 ? "truncated header"
                                                                          : "not an AU file";
        return false;
    }
    const uint32_t offset = BigEndian32(data + 4);
    const uint32_t dataSize = BigEndian32(data + 8);
    const uint32_t encoding = BigEndian32(data + 12);
    const uint32_t rate = BigEndian32(data + 16);
    const uint32_t channels = BigEndian32(data + 20);
    const int bytes = BytesPerSample(encoding);
    if (bytes == 0) {
        error = "unsupported AU encoding " + std::to_string(encoding);
        return false;
    }
    if (rate == 0 || rate > 384000 || channels == 0 || channels > 16 || offset < 24) {
        error = "bad AU header";
        return false;
    }
    if (offset > size) {
        error = "truncated header";
        return false;
    }
    size_t available = size - offset;
    // A data size of all ones means the size is unknown, and the data runs to the end of the
    // input.
    if (dataSize != 0xFFFFFFFFu) {
        if (dataSize > available) {
            error = "truncated sample data";
            return false;
        }
        available = dataSize;
    }
    const size_t frameBytes = size_t(bytes) * channels;
    // A partial frame at the end is dropped: 16-bit stereo has 4-byte frames, so 1003 bytes give
    // 250 frames.
    const size_t frames = available / frameBytes;
    if (frames == 0) {
        error = "no sample data";
        return false;
    }
    out.rate = int(rate);
    // With more than two channels, only the first two of each frame are kept, because the loop
    // reads out.channels samples and then steps a whole frameBytes.
    out.channels = channels >= 2 ? 2 : 1;
    out.samples.resize(frames * size_t(out.channels));
    const uint8_t* p = data + offset;
    for (size_t f = 0; f < frames; ++f, p += frameBytes) {
        for (int c = 0; c < out.channels; ++c)
            out.samples[f * size_t(out.channels) + size_t(c)] = SampleAt(p + size_t(c) * bytes, encoding);
    }
    return true;
}

} // namespace Fen
