// WAV files as they come from other tools: RIFF sizes that lie, chunks the game does not
// use, odd chunks with and without their pad byte, a "data" chunk cut off by the end of the
// file; every sample encoding read at the right value; really broken files refused.
#include <gtest/gtest.h>

#include <cstring>

#include "framework/sound/SoundDecoder.h"
#include "tests/sound/SoundTestSupport.h"

namespace Fen {
namespace {

using namespace SoundTest;

constexpr int kFrames = 1000;

// 16-bit mono samples that differ from their neighbours: a walk that lands a byte off
// reads other values.
int16_t Ramp(int i) { return int16_t((i * 37 % 2000 - 1000) * 16); }

Bytes RampBytes(int frames = kFrames) {
    Bytes b;
    for (int i = 0; i < frames; ++i) Put16(b, uint16_t(Ramp(i)));
    return b;
}

std::shared_ptr<SoundBuffer> Decode(const Bytes& bytes, std::string& error) {
    return DecodeSound(SoundFormat::Wav, Shared(bytes), error);
}

TEST(WavFile, ChunksAreWalkedByTheirOwnSizes) {
    const Chunk fmt = FmtChunk(1, 1, 22050, 16);
    const Chunk data{"data", RampBytes()};
    const Chunk list{"LIST", {'I', 'N', 'F', 'O', 'I', 'S', 'F', 'T', 5, 0, 0, 0, 'f'}};  // odd: 13 bytes
    const Chunk odd{"junk", {1, 2, 3}};
    Chunk unpadded = list;
    unpadded.pad = false;
    Bytes cutBody = RampBytes();
    cutBody.push_back(0x7F);  // half a frame after the last whole one
    const size_t trueSize = MakeRiff({fmt, data}).size() - 8;
    struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"true sizes", MakeRiff({fmt, data})},
        {"RIFF size 0", MakeRiff({fmt, data}, 0)},
        {"RIFF size 0xFFFFFFFF", MakeRiff({fmt, data}, 0xFFFFFFFF)},
        {"RIFF size beyond the file", MakeRiff({fmt, data}, int64_t(trueSize) + 5000)},
        {"RIFF size covering only \"WAVE\"", MakeRiff({fmt, data}, 4)},
        {"LIST and an odd chunk before fmt and data", MakeRiff({list, odd, fmt, data}, 0)},
        {"odd chunk between fmt and data", MakeRiff({fmt, odd, data})},
        {"odd chunk without its pad byte", MakeRiff({unpadded, fmt, data})},
        {"data chunk cut off by the end of the file", MakeRiff({fmt, {"data", cutBody, 4 * kFrames, false}})},
        {"data size 0xFFFFFFFF (a recording never finished)", MakeRiff({fmt, {"data", RampBytes(), 0xFFFFFFFF}})},
        {"data before fmt", MakeRiff({data, fmt}, 0)},
    };
    for (const Case& c : cases) {
        std::string error;
        auto sound = Decode(c.bytes, error);
        ASSERT_TRUE(sound) << c.name << ": " << error;
        EXPECT_EQ(sound->channels, 1) << c.name;
        EXPECT_EQ(sound->rate, 22050) << c.name;
        ASSERT_EQ(sound->Frames(), size_t(kFrames)) << c.name;
        for (int i : {0, 1, kFrames / 2, kFrames - 1})
            EXPECT_FLOAT_EQ(sound->samples[size_t(i)], Ramp(i) / 32768.0f) << c.name << ", frame " << i;
    }
}

TEST(WavFile, EverySampleEncodingReadsAtItsValue) {
    // Each file holds one frame of +0.5 then -0.5 (or the encoding's nearest values).
    Bytes extensible;
    Put16(extensible, 22);                 // size of the extension
    Put16(extensible, 24);                 // valid bits
    Put32(extensible, 3);                  // front left and right
    Put16(extensible, 1);                  // PCM ...
    for (uint8_t b : {0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71}) extensible.push_back(b);
    Bytes f32, f64;
    for (float f : {0.5f, -0.5f}) {
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        Put32(f32, bits);
        uint64_t wide;
        const double d = f;
        std::memcpy(&wide, &d, 8);
        Put32(f64, uint32_t(wide)), Put32(f64, uint32_t(wide >> 32));
    }
    // IMA ADPCM, 256-byte blocks of 505 samples: every block starts at 0.5 and holds still.
    Bytes imaExtra;
    Put16(imaExtra, 2);
    Put16(imaExtra, 505);
    Bytes ima;
    for (int block = 0; block < 2; ++block) {
        Put16(ima, 16384);
        Bytes rest(254, 0);
        ima.insert(ima.end(), rest.begin(), rest.end());
    }
    ima.insert(ima.end(), 100, 0);  // a third block cut off
    const Chunk list{"LIST", Bytes(7, 'x')};
    struct Case {
        const char* name;
        Bytes bytes;
        int channels;
        size_t frames;
        float tolerance;
    } cases[] = {
        {"8-bit", MakeRiff({FmtChunk(1, 1, 8000, 8), {"data", {0xC0, 0x40}}}), 1, 2, 0},
        {"16-bit stereo", MakeRiff({FmtChunk(1, 2, 8000, 16), {"data", {0, 0x40, 0, 0xC0}}}), 2, 1, 0},
        {"24-bit", MakeRiff({FmtChunk(1, 1, 8000, 24), {"data", {0, 0, 0x40, 0, 0, 0xC0}}}), 1, 2, 0},
        {"32-bit", MakeRiff({FmtChunk(1, 1, 8000, 32), {"data", {0, 0, 0, 0x40, 0, 0, 0, 0xC0}}}), 1, 2, 0},
        {"20 bits in 24", MakeRiff({FmtChunk(1, 1, 8000, 20, 3), {"data", {0, 0, 0x40, 0, 0, 0xC0}}}), 1, 2, 0},
        {"float", MakeRiff({FmtChunk(3, 2, 8000, 32), {"data", f32}}), 2, 1, 0},
        {"double", MakeRiff({FmtChunk(3, 1, 8000, 64), {"data", f64}}), 1, 2, 0},
        {"extensible 24-bit stereo",
         MakeRiff({FmtChunk(0xFFFE, 2, 8000, 24, 6, extensible), {"data", {0, 0, 0x40, 0, 0, 0xC0}}}), 2, 1, 0},
        // Encodings the platform loader decodes, given a header it can trust.
        {"mu-law, RIFF size too small", MakeRiff({FmtChunk(7, 1, 8000, 8), list, {"data", {0x90, 0x10}}}, 4), 1, 2, 0.02f},
        {"IMA ADPCM, RIFF size 0, last block cut",
         MakeRiff({list, FmtChunk(0x11, 1, 8000, 4, 256, imaExtra), {"data", ima, 3 * 256}}, 0), 1, 1010, 0.01f},
    };
    for (const Case& c : cases) {
        std::string error;
        auto sound = Decode(c.bytes, error);
        ASSERT_TRUE(sound) << c.name << ": " << error;
        EXPECT_EQ(sound->rate, 8000) << c.name;
        EXPECT_EQ(sound->channels, c.channels) << c.name;
        EXPECT_EQ(sound->Frames(), c.frames) << c.name;
        const bool still = c.frames > 2;  // the ADPCM file holds one level throughout
        EXPECT_NEAR(sound->samples.front(), 0.5f, c.tolerance + 1e-6f) << c.name;
        EXPECT_NEAR(sound->samples.back(), still ? 0.5f : -0.5f, c.tolerance + 1e-6f) << c.name;
    }
}

TEST(WavFile, BrokenFilesAreRefusedWithAReason) {
    const Chunk fmt = FmtChunk(1, 1, 22050, 16);
    const Chunk data{"data", RampBytes(10)};
    Bytes text;
    PutText(text, "RIFX and then nothing a WAV file should hold");
    struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"no RIFF WAVE header", text},
        {"no fmt chunk", MakeRiff({{"LIST", Bytes(8, 'x')}, data})},
        {"no data chunk", MakeRiff({fmt, {"LIST", Bytes(9, 'x')}})},
        {"fmt chunk too short", MakeRiff({{"fmt ", Bytes(8, 1)}, data})},
        {"fmt chunk cut off by the end of the file", MakeRiff({{"fmt ", Bytes(10, 1), 16}})},
        {"no channels", MakeRiff({FmtChunk(1, 0, 22050, 16), data})},
        {"rate 0", MakeRiff({FmtChunk(1, 1, 0, 16), data})},
        {"not one whole frame", MakeRiff({FmtChunk(1, 2, 22050, 16), {"data", {1, 2, 3}}})},
        {"unsupported encoding", MakeRiff({FmtChunk(0x55, 1, 22050, 0, 1), data})},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Decode(c.bytes, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }

    // Cut anywhere, a file with every kind of chunk decodes what it still holds or is
    // refused; its chunk lengths never lead a read past the end.
    const Bytes full = MakeRiff({{"LIST", Bytes(13, 'x')}, fmt, {"junk", {1}}, data}, 0);
    for (size_t keep = 0; keep < full.size(); ++keep) {
        std::string error;
        auto sound = Decode(Bytes(full.begin(), full.begin() + ptrdiff_t(keep)), error);
        if (sound) {
            EXPECT_LT(sound->Frames(), 10u) << keep;
        } else {
            EXPECT_FALSE(error.empty()) << keep;
        }
    }
}

} // namespace
} // namespace Fen
